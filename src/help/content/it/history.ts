// Italian help for the history area: each feature as a task, where to find it and what to watch for.
import type { HelpAreaContent } from '../../catalogue';

const content: HelpAreaContent = {
  title: 'Cronologia',
  intro: 'Chi ha cambiato cosa e quando, la fase del progetto, le revisioni da confrontare e ripristinare, e i salvataggi e le versioni del progetto nel cloud.',
  features: {
    'history.audit-log': {
      title: 'Vedere cosa è cambiato nel progetto',
      where: 'Progetto › “Cronologia” › “Cronologia”',
      text: 'Ogni modifica registrata compare come una riga con data, ambito, autore e descrizione, dalla più recente.',
      keywords: ['cronologia', 'registro', 'modifiche', 'audit', 'log attività', 'chi ha modificato'],
    },
    'history.audit-filters': {
      title: 'Trovare una modifica nella cronologia',
      where: 'Cronologia › “Cerca nella cronologia…”',
      text: 'Cerca nel testo degli eventi e restringi per ambito, per autore e per intervallo di date. I filtri si sommano.',
      keywords: ['cerca', 'filtra', 'autore', 'ambito', 'date', 'periodo'],
    },
    'history.audit-provenance': {
      title: 'Capire chi ha fatto una modifica',
      where: 'Cronologia › colonna “Autore”',
      text: 'L’autore è la persona che ha agito, o chi ha approvato una proposta. In un progetto locale senza accesso non c’è un utente autenticato. “Vai →” porta all’oggetto modificato, se esiste ancora.',
      keywords: ['autore', 'chi', 'provenienza', 'utente', 'approvato da', 'responsabile', 'chi ha', 'cancellato', 'chi ha modificato'],
    },
    'history.audit-cloud': {
      title: 'Caricare gli eventi più vecchi dal cloud',
      where: 'Cronologia › “Carica eventi più vecchi dal cloud”',
      text: 'Per un progetto nel cloud la cronologia riunisce gli eventi di questo dispositivo e quelli registrati sul server; i più vecchi si caricano a blocchi.',
      keywords: ['cloud', 'eventi vecchi', 'carica altri', 'server', 'storico completo'],
    },
    'history.lifecycle': {
      title: 'Cambiare la fase del progetto',
      where: 'Cronologia › “Fase del progetto” › “Cambia fase…”',
      text: 'Le cinque fasi vanno dalla bozza all’as built, passando per progettazione, installazione e commissioning. Saltare una fase o tornare indietro chiede conferma e un motivo consigliato; prima del cambio si può creare una revisione.',
      keywords: ['fase', 'ciclo di vita', 'stato progetto', 'consegna', 'avanzamento fase', 'riapri'],
    },
    'history.revision-create': {
      title: 'Fissare uno stato del progetto come revisione',
      where: 'Cronologia › “Revisioni” › “Nuova revisione”',
      text: 'Una revisione è un’istantanea immutabile del progetto, con numero, nome e nota: per esempio l’emissione per una gara. Non è un secondo progetto da modificare.',
      keywords: ['revisione', 'istantanea', 'emissione', 'versione', 'congela', 'rev', 'congelare', 'consegna', 'fotografia del progetto', 'stato attuale'],
    },
    'history.revision-compare': {
      title: 'Confrontare due revisioni',
      where: 'Cronologia › “Revisioni” › “Confronta”',
      text: 'Scegli la revisione A e la B, o lo stato attuale: il confronto elenca i dispositivi e i cavi aggiunti, modificati e rimossi, campo per campo.',
      keywords: ['confronta', 'differenze', 'diff', 'revisioni', 'cosa è cambiato', 'aggiunti rimossi', 'confronto', 'r1', 'r2', 'cosa è cambiato tra'],
    },
    'history.revision-restore': {
      title: 'Tornare a una revisione',
      where: 'Cronologia › “Revisioni” › “Ripristina…”',
      text: 'Il progetto riprende i dati della revisione; lo stato attuale viene prima salvato come revisione automatica. La fase e l’elenco revisioni restano, la cronologia Annulla/Ripeti si azzera.',
      keywords: ['ripristina', 'torna indietro', 'recupera', 'revisione precedente', 'annulla modifiche', 'ripristinare', 'versione precedente', 'tornare indietro', 'settimana scorsa'],
    },
    'history.revision-share': {
      title: 'Condividere una revisione con il team',
      where: 'Cronologia › “Revisioni” › “Condividi”',
      text: 'Carica nel cloud l’istantanea di una revisione fatta su questo dispositivo, perché chi lavora al progetto possa consultarla e confrontarla.',
      keywords: ['condividi revisione', 'carica', 'cloud', 'team', 'istantanea'],
    },
    'history.cloud-saves': {
      title: 'Vedere i salvataggi nel cloud',
      where: 'Cronologia › “Salvataggi cloud”',
      text: 'Elenca i salvataggi del progetto arrivati al server, con chi li ha fatti e quando, anche da altri dispositivi.',
      keywords: ['salvataggi', 'sincronizzazione', 'cloud', 'attività', 'dispositivi'],
    },
    'history.cloud-versions': {
      title: 'Creare e ripristinare versioni nel cloud',
      where: 'Cronologia › “Versioni cloud” › “+ Crea versione”',
      text: 'Una versione cloud conserva sul server lo stato sincronizzato del progetto con un nome. Sincronizza prima di crearla; il ripristino avvisa che cambia il progetto per tutti.',
      keywords: ['versione cloud', 'salva versione', 'ripristina versione', 'server', 'punto di ripristino'],
    },
    'history.conflict-compare': {
      title: 'Risolvere un conflitto fra questo dispositivo e il cloud',
      where: 'Stato sincronizzazione › “Confronta versione locale e cloud”',
      text: 'Quando il progetto è cambiato qui e nel cloud, il confronto mostra le differenze fra le due versioni prima di scegliere quale tenere.',
      keywords: ['conflitto', 'sincronizzazione', 'confronta', 'locale', 'cloud', 'differenze', 'offline', 'versione diversa', 'modifiche contrastanti'],
    },
    'history.revision-before-stage': {
      title: 'Fissare una revisione prima di cambiare fase',
      where: 'Cronologia › “Fase del progetto” › “Cambia fase…” › “Crea una revisione dello stato attuale prima del cambio”',
      text: 'Con l’opzione spuntata, Quorl salva lo stato attuale come revisione prima di cambiare fase: si chiama “Fine” seguito dalla fase che si chiude e ha come nota la fase di destinazione. In un progetto cloud la revisione è caricata prima del cambio. L’opzione compare solo a chi può sia cambiare fase sia creare revisioni.',
      keywords: ['revisione', 'fine fase', 'cambio fase', 'consegna', 'istantanea', 'passaggio di fase', 'congelare', 'chiusura fase'],
    },
  },
};

export default content;

// Italian help for the projects area: each feature as a task, where to find it and what to watch for.
import type { HelpAreaContent } from '../../catalogue';

const content: HelpAreaContent = {
  title: 'Progetti',
  intro: 'L’elenco dei progetti su questo dispositivo e nel cloud: crearli, aprirli, importarli, copiarli e spostarli.',
  features: {
    'projects.list-open': {
      title: 'Aprire un progetto dall’elenco',
      where: 'Pagina iniziale › “Progetti” › “Locali” / “Cloud”',
      text: 'L’elenco mostra i progetti salvati su questo dispositivo e, se hai un account, quelli nel cloud. Clicca un progetto per aprirlo nell’area di lavoro; la data indica l’ultima modifica.',
      keywords: ['apri progetto', 'elenco progetti', 'progetti locali', 'progetti cloud', 'lista', 'lavori'],
    },
    'projects.new': {
      title: 'Creare un nuovo progetto',
      where: 'Pagina iniziale › “Progetti” › “+ Nuovo progetto”',
      text: 'Dai un nome al progetto e premi Crea: nasce vuoto su questo dispositivo e si apre in Project Overview. Il nome si può cambiare in seguito; se vuoi partire da una struttura già pronta usa un modello.',
      keywords: ['nuovo progetto', 'crea', 'inizia', 'progetto vuoto', 'commessa', 'nuovo lavoro'],
    },
    'projects.favorites': {
      title: 'Tenere in cima i progetti che usi di più',
      where: 'Pagina iniziale › “Progetti” › “Aggiungi ai preferiti”',
      text: 'La stella su un progetto lo mette fra i preferiti: compare per primo nell’elenco e nella ricerca. Toglila con “Rimuovi dai preferiti”.',
      keywords: ['preferiti', 'stella', 'in cima', 'progetti frequenti', 'segnalibro', 'fissa'],
    },
    'projects.backup': {
      title: 'Salvare una copia di sicurezza di un progetto',
      where: 'Pagina iniziale › “Progetti” › “Backup”',
      text: 'Scarica un file .quorl con il progetto, le sue revisioni e gli allegati presenti su questo dispositivo. Conservalo fuori dal computer: con “Importa progetto” lo ripristini qui o su un’altra macchina.',
      keywords: ['backup', 'copia di sicurezza', 'salva file', '.quorl', 'archivio', 'esporta progetto'],
    },
    'projects.import': {
      title: 'Importare un progetto da un file',
      where: 'Pagina iniziale › “Progetti” › “Importa progetto”',
      text: 'Apre un file .quorl o .json come nuovo progetto su questo dispositivo; puoi anche trascinare il file sull’elenco. Il progetto originale non viene modificato.',
      keywords: ['importa', 'apri file', 'ripristina backup', '.quorl', '.json', 'carica progetto'],
    },
    'projects.duplicate': {
      title: 'Duplicare un progetto',
      where: 'Pagina iniziale › “Progetti” › “Duplica”',
      text: 'Crea una copia indipendente del progetto su questo dispositivo, utile per una variante o per un impianto simile. Le modifiche alla copia non toccano l’originale.',
      keywords: ['duplica', 'copia', 'clona', 'variante', 'progetto simile'],
    },
    'projects.move': {
      title: 'Spostare un progetto in un’organizzazione',
      where: 'Pagina iniziale › “Progetti” › “Sposta…”',
      text: 'Sposta un progetto cloud fra il tuo spazio personale e le organizzazioni di cui sei proprietario o amministratore. Prima di confermare la finestra dice cosa cambia: chi ha accesso, il cliente collegato e la libreria dispositivi usata.',
      keywords: ['sposta', 'organizzazione', 'trasferisci', 'proprietario', 'condividi', 'team'],
    },
    'projects.rename': {
      title: 'Rinominare un progetto',
      where: 'Pagina iniziale › “Progetti” › “Rinomina”',
      text: 'Cambia il nome con cui il progetto compare nell’elenco e nel cartiglio, senza toccarne il contenuto.',
      keywords: ['rinomina', 'nome progetto', 'cambia nome', 'titolo', 'modifica nome'],
    },
    'projects.delete': {
      title: 'Eliminare un progetto da questo dispositivo',
      where: 'Pagina iniziale › “Progetti” › “Elimina”',
      text: 'Cancella il progetto da questo dispositivo dopo una conferma; l’operazione non è reversibile. Se non sei sicuro, scarica prima un backup.',
      keywords: ['elimina', 'cancella', 'rimuovi progetto', 'pulizia', 'cestino'],
    },
    'projects.from-template': {
      title: 'Iniziare un progetto da un modello',
      where: 'Pagina iniziale › “Progetti” › “Nuovo da modello…”',
      text: 'Parte da un modello salvato con zone, tipi di cavo e impostazioni già pronti, così ogni nuovo lavoro segue gli stessi standard.',
      keywords: ['modello', 'template', 'standard', 'nuovo progetto', 'struttura', 'riuso'],
    },
    'projects.import-excel': {
      title: 'Creare un progetto da un foglio Excel',
      where: 'Pagina iniziale › “Progetti” › “Importa da Excel”',
      text: 'Legge un elenco di dispositivi da un file Excel, ne mostra l’anteprima e crea il progetto con i tipi trovati in libreria. Niente viene creato finché non confermi.',
      keywords: ['excel', 'xlsx', 'importa', 'foglio di calcolo', 'elenco materiali', 'offerta'],
    },
    'projects.save-to-cloud': {
      title: 'Portare un progetto locale nel cloud',
      where: 'Pagina iniziale › “Progetti” › “☁ Salva nel cloud”',
      text: 'Carica il progetto nel tuo account, così lo ritrovi su altri dispositivi e puoi condividerlo. La copia locale resta e si sincronizza.',
      keywords: ['cloud', 'carica', 'sincronizza', 'condividi', 'online', 'altri dispositivi'],
    },
    'projects.save-as-template': {
      title: 'Trasformare un progetto in un modello',
      where: 'Pagina iniziale › “Progetti” › “Modello…” › “Incluso nel modello” / “Dove salvarlo”',
      text: 'Scegli cosa copiare (zone e rack, planimetrie, dispositivi e cavi, rete, convenzioni, aree di stampa, cartiglio) e se tenere il modello su questo dispositivo o nell’organizzazione. Cronologia, issue, allegati e dati di cantiere non entrano mai; il modello è una copia e non segue le modifiche future.',
      keywords: ['modello', 'template', 'salva come modello', 'riusa', 'progetto tipo', 'standard', 'organizzazione'],
    },
    'projects.download-cloud': {
      title: 'Scaricare un progetto cloud senza aprirlo',
      where: 'Pagina iniziale › “Progetti” › “Cloud” › “Scarica localmente”',
      text: 'Prepara su questo computer una copia locale di un progetto cloud, senza aprirlo subito: utile prima di andare in cantiere senza rete. La copia resta collegata al cloud e le modifiche si sincronizzano quando torni online.',
      keywords: ['scarica', 'copia locale', 'offline', 'cantiere', 'cloud', 'senza rete', 'sincronizza'],
    },
    'projects.newer-cloud-version': {
      title: 'Aprire un progetto aggiornato da un collega',
      where: 'Pagina iniziale › “Progetti” › apri › “Versione cloud più recente”',
      text: 'Se qualcuno ha salvato nel cloud una versione più nuova della tua copia locale, prima di aprirla Quorl chiede se scaricare la versione cloud o aprire comunque quella locale. Di solito conviene scaricare, per non lavorare su dati vecchi.',
      keywords: ['versione cloud', 'aggiornato', 'collega', 'sincronizza', 'copia locale', 'più recente'],
    },
    'projects.cloud-conflict': {
      title: 'Risolvere un conflitto con la versione cloud',
      where: 'Pagina iniziale › “Progetti” › “Conflitto” › “Scarica versione cloud” / “Sovrascrivi cloud con la versione locale”',
      text: 'Quando salvi nel cloud un progetto che nel frattempo un altro client ha modificato, Quorl si ferma e mostra revisione e data della versione cloud. Scaricarla scarta le tue modifiche locali; sovrascrivere scarta quelle dell’altro: scegli sapendo chi ha lavorato su cosa.',
      keywords: ['conflitto', 'sovrascrivi', 'sincronizzazione', 'versione cloud', 'modifiche perse', 'collega'],
    },
  },
};

export default content;

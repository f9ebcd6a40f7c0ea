// Italian help for the overview area: each feature as a task, where to find it and what to watch for.
import type { HelpAreaContent } from '../../catalogue';

const content: HelpAreaContent = {
  title: 'Project Overview',
  intro: 'Il quadro del progetto: numeri, fase, problemi da sistemare, dati del cartiglio, piani e zone.',
  features: {
    'overview.project-summary': {
      title: 'Leggere il riepilogo del progetto',
      where: 'Project Overview › riquadri “Dispositivi”, “Cavi” e seguenti',
      text: 'Ogni riquadro conta una parte del progetto: dispositivi, cavi, planimetrie, posizionamenti, rack, quadri, lunghezze registrate. Un riquadro evidenziato segnala qualcosa di incompleto; cliccandolo apri la vista che lo riguarda.',
      keywords: ['riepilogo', 'statistiche', 'conteggi', 'quanti dispositivi', 'quanti cavi', 'stato progetto', 'cruscotto'],
    },
    'overview.lifecycle-summary': {
      title: 'Vedere fase, ultima revisione e ultima modifica',
      where: 'Project Overview › fase del progetto › “Apri Cronologia →”',
      text: 'Il riquadro dice in che fase è il progetto (bozza, progettazione, installazione, collaudo, as-built), quante segnalazioni restano aperte, l’ultima revisione e l’ultima modifica registrata con autore e data.',
      keywords: ['fase', 'ciclo di vita', 'revisione', 'ultima modifica', 'as built', 'stato avanzamento'],
    },
    'overview.project-integrity': {
      title: 'Trovare i cavi con estremità sbagliate',
      where: 'Project Overview › “Integrità progetto”',
      text: 'Segnala i cavi che puntano a un dispositivo non più presente e le porte collegate da più cavi. Da ogni riga puoi ricollegare il cavo a una porta libera o aprire la vista in cui correggerlo.',
      keywords: ['integrità', 'errori', 'cavi orfani', 'porta doppia', 'verifica progetto', 'controllo', 'problemi'],
    },
    'overview.title-block-data': {
      title: 'Compilare i dati del cartiglio',
      where: 'Project Overview › “Info progetto”',
      text: 'Cliente, commessa, progettista, numero disegno, revisione e logo finiscono nel cartiglio di ogni stampa ed export. Qui scegli anche un formato data diverso da quello delle preferenze solo per questo progetto.',
      keywords: ['cartiglio', 'intestazione', 'commessa', 'logo', 'numero disegno', 'revisione', 'progettista', 'committente', 'nome cliente', 'tavola'],
    },
    'overview.floors-and-zones': {
      title: 'Organizzare piani e zone',
      where: 'Project Overview › “Piani e Zone”',
      text: 'Le zone sono gli ambienti dell’impianto (sala regia, palco, rack room) e i piani li raggruppano. I piani sono un elenco condiviso: creali una volta (Piano Terra, Primo Piano) e assegnali alle zone, così il prefisso nei codici cavo è coerente in tutto l’edificio. Ogni zona può avere un prefisso e un numero iniziale per i codici dei nuovi cavi.',
      keywords: ['zone', 'piani', 'stanze', 'ambienti', 'prefisso cavi', 'numerazione', 'aree', 'livelli', 'piano terra', 'elimina piano'],
    },
    'overview.physical-cable-types': {
      title: 'Definire i tipi fisici di cavo',
      where: 'Project Overview › “Tipi fisici di cavo” › “Remappa utilizzi su”',
      text: 'I tipi fisici (per esempio CAT6A armato) descrivono il cavo posato e possono entrare nel codice cavo. Un tipo in uso non si elimina direttamente: con “Remappa utilizzi su” scegli quello che lo sostituisce e “Remappa ed elimina” sposta tutti i suoi cavi prima di toglierlo. Utile anche per unire doppioni come “CAT6” e “Cat 6”.',
      keywords: ['tipo fisico', 'cat6', 'fibra', 'armato', 'materiale', 'cavo posato', 'remappa', 'sostituisci tipo', 'unisci', 'doppioni'],
    },
    'overview.repair-port': {
      title: 'Ricollegare un cavo a una porta che non esiste più',
      where: 'Project Overview › “Integrità progetto” › “Ricollega”',
      text: 'Quando il tipo di un dispositivo cambia e una porta sparisce, propone le porte libere con lo stesso nome e tipo. Verifica che sia il collegamento giusto prima di confermare.',
      keywords: ['porta mancante', 'ricollega', 'ripara', 'cavo orfano', 'sostituisci porta'],
    },
    'overview.project-access': {
      title: 'Vedere chi lavora a un progetto cloud e con quale ruolo, e condividerlo',
      where: 'Project Overview › “Accesso” › “Gestisci accesso…”',
      text: 'Mostra il tuo ruolo nel progetto e i membri con il loro ruolo. Il proprietario o un amministratore dell’organizzazione, con “Gestisci accesso…”, aggiunge membri come Editor, Visualizzatore o Tecnico, ne cambia il ruolo o li rimuove; ogni cambio finisce nella cronologia. Un progetto solo locale ha un unico utente: tu.',
      keywords: ['accesso', 'ruolo', 'membri', 'chi lavora', 'permessi', 'condividi', 'collaboratori', 'sola lettura', 'invitare', 'tecnico', 'editor'],
    },
    'overview.client-assignment': {
      title: 'Collegare il progetto a un cliente della rubrica',
      where: 'Project Overview › “Cliente”',
      text: 'Nei progetti cloud di un’organizzazione scegli il cliente dalla rubrica dell’organizzazione: il progetto compare poi nella scheda di quel cliente. È diverso dal nome cliente scritto nel cartiglio, che resta testo libero.',
      keywords: ['cliente', 'committente', 'rubrica', 'assegna cliente', 'anagrafica', 'organizzazione'],
    },
    'overview.project-logo': {
      title: 'Mettere il logo dello studio e del cliente nelle stampe',
      where: 'Project Overview › “Info progetto” › “Carica logo” / “Logo cliente (opzionale)”',
      text: 'Carica un’immagine per il tuo logo e, se serve, una per quello del cliente: compaiono nel cartiglio di stampe ed export. Un logo salvato solo su un altro dispositivo risulta non disponibile finché non torni online.',
      keywords: ['logo', 'marchio', 'immagine', 'cartiglio', 'logo cliente', 'intestazione'],
    },
    'overview.print-date-format': {
      title: 'Usare un formato data diverso in questo progetto',
      where: 'Project Overview › “Info progetto” › “Formato data in stampa”',
      text: 'Di norma le stampe usano il formato data delle preferenze. Per un cliente estero puoi fissare qui un formato diverso solo per questo progetto, senza cambiare le tue preferenze.',
      keywords: ['formato data', 'data stampa', 'cliente estero', 'gg/mm/aaaa', 'iso', 'cartiglio'],
    },
    'overview.zone-cable-numbering': {
      title: 'Decidere prefisso e numerazione dei cavi di una zona',
      where: 'Project Overview › “Piani e Zone” › “Prefisso cavi (es. VAP)” / “Numero iniziale”',
      text: 'I nuovi cavi creati nella zona prendono il suo prefisso e partono dal numero iniziale; l’anteprima “Prossimo cavo” mostra il codice che uscirà. I cavi già esistenti non cambiano; lasciando vuoto il prefisso vale il formato del progetto.',
      keywords: ['prefisso', 'numerazione cavi', 'codice cavo', 'numero iniziale', 'sigla', 'etichette', 'zona'],
    },
    'overview.incomplete-kits': {
      title: 'Trovare i kit a cui manca un componente',
      where: 'Project Overview › riquadri di controllo del progetto',
      text: 'Quando un kit del progetto ha perso uno dei suoi componenti, un riquadro elenca il kit e i ruoli che mancano; un secondo riquadro elenca i problemi di integrità dei kit, con il kit e il dispositivo coinvolti. I riquadri compaiono solo se c’è qualcosa da segnalare.',
      keywords: ['kit', 'kit incompleto', 'componente mancante', 'pezzo mancante', 'insieme', 'integrità', 'controllo'],
    },
    'overview.poe-warnings': {
      title: 'Controllare gli avvisi PoE e i dati termici mancanti',
      where: 'Project Overview › riquadri di controllo del progetto',
      text: 'Un riquadro elenca gli avvisi PoE del progetto, per dispositivo: per esempio uno switch che supera il suo budget, con i watt assegnati accanto a quelli disponibili. Una riga conta i dispositivi senza dato termico, né watt massimi né assorbimento PoE, che restano fuori dal calcolo del calore.',
      keywords: ['poe', 'budget poe', 'watt', 'alimentazione', 'switch', 'calore', 'dato termico', 'avvisi'],
    },
    'overview.network-health': {
      title: 'Vedere i problemi di rete dal riepilogo',
      where: 'Project Overview › problemi di rete › “Apri Network / IP Plan”',
      text: 'Il riepilogo riporta errori e avvisi del piano IP (indirizzi doppi, IP fuori subnet, porte senza VLAN) con i totali, ciascuno con un collegamento alla riga da correggere. Il pulsante apre la vista di rete completa.',
      keywords: ['problemi rete', 'ip doppio', 'errori rete', 'avvisi', 'piano ip', 'vlan mancante'],
    },
    'overview.commissioning-health': {
      title: 'Trovare le incongruenze di commissioning',
      where: 'Project Overview › incongruenze di commissioning › “Apri Commissioning”',
      text: 'Segnala gli stati di collaudo che si contraddicono: un dispositivo commissionato con la verifica funzionale fallita o con una issue bloccante aperta, un cavo verificato il cui ultimo test è FAIL. Apri Commissioning per correggere lo stato o chiudere la issue.',
      keywords: ['commissioning', 'collaudo', 'incongruenze', 'verifiche', 'stato test', 'errori collaudo'],
    },
  },
};

export default content;

// Italian help for the field area: each feature as a task, where to find it and what to watch for.
import type { HelpAreaContent } from '../../catalogue';

const content: HelpAreaContent = {
  title: 'Campo',
  intro: 'Il progetto sul telefono in cantiere: cosa fare nella zona in cui lavori, e per ogni dispositivo, cavo, rack e issue la scheda da aggiornare con un dito.',
  features: {
    'field.open-field': {
      title: 'Aprire il progetto in modalità campo',
      where: 'Progetto › “Campo”',
      text: 'Su un telefono il progetto si apre direttamente su Campo; dal computer ci si arriva dalla barra laterale, dalla ricerca o dalle righe del Commissioning. “Indietro” torna alla schermata precedente, “⌂” alla pagina iniziale di Campo.',
      keywords: ['campo', 'cantiere', 'telefono', 'smartphone', 'modalità campo', 'tecnico', 'tablet', 'vista semplificata'],
    },
    'field.working-zone': {
      title: 'Scegliere la zona in cui lavori',
      where: 'Campo › “Zona di lavoro”',
      text: 'Apri una zona e tocca “Usa come zona di lavoro”: contatori, elenchi e lavoro da fare si restringono a quella zona. Se la zona viene eliminata si torna a tutte le zone.',
      keywords: ['zona di lavoro', 'zona', 'piano', 'area', 'filtro zona', 'dove lavoro', 'limitare', 'solo un piano', 'filtrare zona'],
    },
    'field.next-work': {
      title: 'Sapere cosa fare adesso',
      where: 'Campo › “Da fare” › “Prossimo da fare”',
      text: 'La pagina iniziale mostra il prossimo lavoro della zona: test falliti, issue bloccanti e fasi non finite, in quest’ordine. Un tocco apre l’oggetto.',
      keywords: ['da fare', 'prossimo', 'lavoro', 'priorità', 'cosa manca', 'attività'],
    },
    'field.search': {
      title: 'Trovare un dispositivo, un cavo o una issue',
      where: 'Campo › “Cerca dispositivo, codice, cavo, rack…”',
      text: 'Cerca per nome, codice, sigla del cavo, numero di issue, IP, MAC, hostname o VLAN, nella zona di lavoro o in tutto il progetto.',
      keywords: ['cerca', 'trova', 'codice', 'sigla cavo', 'ip', 'mac'],
    },
    'field.device-screen': {
      title: 'Aprire la scheda di un dispositivo in cantiere',
      where: 'Campo › “Dispositivi” › dispositivo › “Dati di campo”',
      text: 'La scheda raccoglie le fasi di commissioning, i dati di campo (numero di serie, note), le porte, i cavi, le issue e gli allegati del dispositivo. Chi può modificare il progetto la aggiorna lì: ogni modifica porta il suo nome e l’ora.',
      keywords: ['scheda dispositivo', 'numero di serie', 'note di campo', 'commissioning', 'matricola', 'dati di campo'],
    },
    'field.device-ports': {
      title: 'Vedere a cosa sono collegate le porte',
      where: 'Campo › dispositivo › “Porte”',
      text: 'Ogni porta dice se è libera o occupata e verso quale dispositivo e porta va il cavo; il filtro mostra solo le libere o le occupate.',
      keywords: ['porte', 'collegamenti', 'libere', 'occupate', 'filtra porte', 'patch', 'porta dello switch', 'dove va', 'collegato a', 'telefono'],
    },
    'field.cable-work-stages': {
      title: 'Segnare la posa di un cavo',
      where: 'Campo › “Cavi” › cavo › “Lavorazione”',
      text: 'Dalla scheda del cavo segni posato, terminato, etichettato e verificato, tratta per tratta e diramazione per diramazione.',
      keywords: ['posa cavo', 'terminato', 'etichettato', 'verificato', 'tratta', 'diramazione'],
    },
    'field.cable-tests': {
      title: 'Registrare e rivedere i test di un cavo',
      where: 'Campo › cavo › “Registra test”',
      text: 'Registra metodo, esito e misure; la cronologia dei test del cavo mostra tutti i test, dal più recente, con chi li ha fatti.',
      keywords: ['test cavo', 'certificazione', 'pass', 'fail', 'cronologia test', 'misure'],
    },
    'field.rack-screen': {
      title: 'Lavorare su un rack',
      where: 'Campo › rack › “Vista rack”',
      text: 'La scheda del rack mostra cosa c’è in ogni unità; un tocco apre il dispositivo. “Rack successivo” passa al prossimo rack della zona.',
      keywords: ['rack', 'armadio', 'unità', 'vista rack', 'rack successivo', 'occupanti'],
    },
    'field.issues-photos': {
      title: 'Aprire una issue con una foto sul posto',
      where: 'Campo › zona › “Foto e allegati della zona”',
      text: 'Da un dispositivo, un cavo o una zona apri una issue e scatta una foto. Le foto e i file allegati si vedono in miniatura, si scaricano e si possono rimuovere.',
      keywords: ['issue', 'foto', 'allegati', 'scatta foto', 'problema', 'segnalazione', 'fotografare', 'difetto', 'segnalare dal cantiere'],
    },
    'field.network': {
      title: 'Leggere indirizzi IP e VLAN sul posto',
      where: 'Campo › “Rete” › “Interfacce · IP”',
      text: 'Subnet, VLAN e interfacce dei dispositivi, con IP, maschera e gateway pronti da copiare con un tocco per configurare un apparecchio.',
      keywords: ['ip', 'rete', 'subnet', 'vlan', 'copia', 'gateway'],
    },
    'field.history': {
      title: 'Vedere le ultime attività',
      where: 'Campo › “Cronologia ›”',
      text: 'Le ultime trenta modifiche del progetto, con chi le ha fatte e quando.',
      keywords: ['cronologia', 'attività recente', 'modifiche', 'chi', 'ultime', 'registro'],
    },
  },
};

export default content;

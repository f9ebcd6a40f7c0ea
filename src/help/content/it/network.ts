// Italian help for the network area: each feature as a task, where to find it and what to watch for.
import type { HelpAreaContent } from '../../catalogue';

const content: HelpAreaContent = {
  title: 'Network / IP Plan',
  intro: 'Indirizzi, subnet, VLAN e porte switch del progetto, con i problemi di rete trovati.',
  features: {
    'network.overview': {
      title: 'Capire la pagina della rete',
      where: 'Progetto › “Network / IP Plan”',
      text: 'In alto i totali: interfacce, subnet, VLAN, errori e avvisi. Le schede sotto separano il piano IP, le subnet, le VLAN, gli switch, il Network Schedule e i problemi.',
      keywords: ['rete', 'networking', 'ip', 'piano di rete', 'lan', 'totali', 'panoramica'],
    },
    'network.ip-plan': {
      title: 'Assegnare indirizzi alle interfacce',
      where: 'Network / IP Plan › “IP Plan” › “+ Aggiungi interfaccia”',
      text: 'Ogni riga è un’interfaccia di rete di un dispositivo: indirizzamento statico o DHCP, IP, MAC, hostname, subnet e VLAN. Filtra per zona, subnet o VLAN, oppure mostra solo le righe con problemi.',
      keywords: ['indirizzo ip', 'ip statico', 'dhcp', 'mac', 'hostname', 'interfaccia', 'piano ip'],
    },
    'network.subnets': {
      title: 'Definire le subnet',
      where: 'Network / IP Plan › “Subnet” › “+ Nuova subnet”',
      text: 'Una subnet ha nome, CIDR, gateway, DNS e l’eventuale intervallo DHCP. Gli indirizzi delle interfacce vengono verificati contro la loro subnet: un IP fuori intervallo diventa un errore.',
      keywords: ['subnet', 'cidr', 'gateway', 'maschera', 'dhcp', 'dns', 'rete ip', 'rete', '192.168', '/24'],
    },
    'network.problems': {
      title: 'Correggere i problemi di rete',
      where: 'Network / IP Plan › “Problemi”',
      text: 'Elenca errori, avvisi e informazioni: indirizzi doppi, IP fuori subnet, interfacce senza configurazione, porte switch senza VLAN documentata. Ogni voce porta alla riga da correggere.',
      keywords: ['problemi', 'errori rete', 'ip duplicato', 'conflitto', 'avvisi', 'verifica rete', 'stesso indirizzo', 'conflitto ip', 'errori di rete'],
    },
    'network.vlans': {
      title: 'Documentare le VLAN',
      where: 'Network / IP Plan › “VLAN”',
      text: 'Elenca le VLAN del progetto con numero, nome e scopo, e le subnet e porte switch che le usano.',
      keywords: ['vlan', 'tag', '802.1q', 'segmentazione', 'rete virtuale', 'trunk'],
    },
    'network.switches': {
      title: 'Configurare le porte degli switch',
      where: 'Network / IP Plan › “Switch”',
      text: 'Per ogni switch mostra le porte collegate con la VLAN di accesso o le VLAN trunk. Una porta collegata senza VLAN documentata compare fra i problemi.',
      keywords: ['switch', 'porte', 'accesso', 'trunk', 'vlan porta', 'configurazione'],
    },
    'network.schedule-export': {
      title: 'Esportare il Network Schedule',
      where: 'Network / IP Plan › “Network Schedule” › “⬇ Esporta Excel Network Schedule”',
      text: 'Tutte le interfacce del progetto raggruppate come a schermo, in Excel o CSV, da consegnare a chi configura gli apparati.',
      keywords: ['network schedule', 'excel', 'csv', 'esporta', 'tabella ip', 'consegna', 'tabella indirizzi', 'piano ip', 'xlsx'],
    },
    'network.interface-edit': {
      title: 'Descrivere un’interfaccia di rete',
      where: 'Network / IP Plan › “IP Plan” › clic su una riga › “Nome interfaccia” / “Porta del dispositivo”',
      text: 'Dai all’interfaccia un nome riconoscibile (Mgmt, Dante primario, eth0), legala alla porta fisica del dispositivo e indica il suo ruolo, MAC e hostname (il MAC con 12 cifre esadecimali, separatori a piacere). VLAN, gateway e DNS si ereditano dalla subnet (“Dalla subnet”): apri “Override VLAN / gateway / DNS” solo per l’eccezione, come un apparato con un DNS proprio.',
      keywords: ['interfaccia', 'scheda di rete', 'porta', 'mac', 'hostname', 'nome interfaccia', 'nic', 'override', 'gateway', 'dns', 'eccezione'],
    },
    'network.static-address': {
      title: 'Assegnare un indirizzo IP statico',
      where: 'Network / IP Plan › “IP Plan” › clic su una riga › “Indirizzamento” › “IPv4”',
      text: 'Scegli statico o DHCP. Per un indirizzo statico il pulsante “Assegna prossimo libero” propone il primo IP libero della subnet; un indirizzo già usato da un altro dispositivo viene segnalato subito con il suo nome.',
      keywords: ['ip statico', 'indirizzo ip', 'dhcp', 'prossimo libero', 'ip duplicato', 'ipv4', 'assegna ip'],
    },
    'network.problems-only': {
      title: 'Vedere nel piano IP solo le righe con un problema',
      where: 'Network / IP Plan › “IP Plan” › “Solo con problemi”',
      text: 'Con la casella spuntata il piano IP mostra solo le interfacce con un problema, per esempio un indirizzo usato due volte, e si combina con gli altri filtri. Il conteggio sotto i filtri dice quante righe restano.',
      keywords: ['problemi', 'errori', 'conflitti ip', 'ip doppio', 'filtro', 'solo errori', 'verifica', 'piano ip'],
    },
    'network.observed-ip': {
      title: 'Annotare l’IP trovato in cantiere',
      where: 'Network / IP Plan › “IP Plan” › clic su una riga › “IP rilevato in campo (es. lease DHCP)”',
      text: 'Accanto all’indirizzo di progetto puoi registrare quello letto sull’apparato, per esempio il lease DHCP ottenuto in cantiere. Nel piano IP compare come rilevato e aiuta a confrontare progetto e realtà al collaudo.',
      keywords: ['ip rilevato', 'lease dhcp', 'cantiere', 'as built', 'indirizzo reale', 'verifica ip'],
    },
    'network.interface-delete': {
      title: 'Eliminare un’interfaccia di rete',
      where: 'Network / IP Plan › “IP Plan” › clic su una riga › “Elimina”',
      text: 'Chiede conferma con il nome dell’interfaccia e del dispositivo, poi la toglie dal piano IP; il dispositivo resta. Se ti sei sbagliato la ripristini con Ctrl+Z.',
      keywords: ['elimina interfaccia', 'rimuovi ip', 'cancella', 'annulla', 'ctrl z'],
    },
    'network.ip-plan-search': {
      title: 'Cercare un indirizzo o un dispositivo nel piano IP',
      where: 'Network / IP Plan › “IP Plan” › “Cerca dispositivo, IP, MAC, hostname…”',
      text: 'Scrivi parte di un nome, di un IP, di un MAC o di un hostname e il piano mostra solo le righe che corrispondono, insieme agli altri filtri attivi. Utile per capire chi usa un indirizzo prima di assegnarlo.',
      keywords: ['cerca ip', 'trova mac', 'hostname', 'chi usa', 'ricerca', 'indirizzo', 'filtra'],
    },
    'network.addressing-filter': {
      title: 'Trovare i dispositivi ancora senza indirizzo',
      where: 'Network / IP Plan › “IP Plan” › “Ogni indirizzamento”',
      text: 'Il filtro separa le interfacce statiche, quelle in DHCP, quelle non ancora configurate e i dispositivi di rete che non hanno nessuna interfaccia. Ogni voce riporta quante righe contiene: a fine progetto “non configurato” dovrebbe essere zero.',
      keywords: ['non configurato', 'senza ip', 'statico', 'dhcp', 'filtro', 'mancanti', 'da fare'],
    },
    'network.subnet-edit': {
      title: 'Modificare rete, maschera e intervallo DHCP di una subnet',
      where: 'Network / IP Plan › “Subnet” › clic su una subnet › “Rete (CIDR)” / “Range DHCP da”',
      text: 'Scrivi la rete in forma CIDR, per esempio 192.168.10.0/24: maschera, broadcast e numero di host si calcolano da soli. L’intervallo DHCP serve a far segnalare gli IP statici che ci cadono dentro.',
      keywords: ['cidr', 'maschera', 'subnet mask', 'range dhcp', 'broadcast', 'gateway', 'dns'],
    },
    'network.vlan-create': {
      title: 'Creare una VLAN',
      where: 'Network / IP Plan › “VLAN” › “+ Nuova VLAN” › “VLAN ID (1–4094)”',
      text: 'Ogni VLAN ha un numero da 1 a 4094, un nome e uno scopo (per esempio “Audio Dante primario”). Sono le stesse VLAN di I/O Mapping, e il loro colore compare sui pannelli degli switch. Per eliminarne una, aprila e premi “Elimina”: la conferma dice da quante subnet, interfacce e porte switch verrà tolta, e la definizione non si recupera con Annulla.',
      keywords: ['nuova vlan', 'vlan id', 'crea vlan', 'segmento', 'rete virtuale', 'dante', '802.1q', 'elimina vlan', 'irreversibile'],
    },
    'network.subnet-usage': {
      title: 'Vedere quanto è piena una subnet',
      where: 'Network / IP Plan › “Subnet”',
      text: 'Ogni riga dell’elenco subnet mostra rete, gateway e intervallo DHCP, poi quante interfacce ne fanno parte, quanti indirizzi statici sono usati e quanti restano liberi sul totale degli host. Così capisci prima di assegnare se c’è ancora posto.',
      keywords: ['subnet', 'indirizzi liberi', 'occupazione', 'host', 'capienza', 'statici', 'dhcp', 'quanti ip'],
    },
    'network.switch-port-vlan': {
      title: 'Documentare le VLAN di una porta switch',
      where: 'Network / IP Plan › “Switch” › “Scegli switch” › clic su una porta › “Modalità”',
      text: 'Per una porta in accesso scegli la “VLAN access (untagged)”; per un trunk le “VLAN tagged” e l’eventuale VLAN nativa. È documentazione neutrale rispetto al produttore: Quorl non configura lo switch, ma chi lo fa trova qui cosa impostare.',
      keywords: ['porta switch', 'vlan access', 'trunk', 'tagged', 'untagged', 'pvid', 'vlan nativa'],
    },
    'network.switch-poe': {
      title: 'Controllare il PoE di uno switch',
      where: 'Network / IP Plan › “Switch” › “PoE (analisi canonica):”',
      text: 'Sotto le porte dello switch scelto compare quanto PoE eroga in tutto e quanto ne resta, con la classe e i watt di ogni porta. Se i dispositivi alimentati chiedono più del budget lo switch è segnato oltre budget.',
      keywords: ['poe', 'budget poe', 'watt', 'alimentazione', 'switch', 'oltre budget', 'classe poe'],
    },
    'network.schedule-group': {
      title: 'Raggruppare il Network Schedule',
      where: 'Network / IP Plan › “Network Schedule” › “Raggruppa per”',
      text: 'La tabella di tutte le interfacce si può raggruppare per subnet, VLAN, zona, switch o dispositivo, secondo chi la deve leggere: il tecnico di una sala, il sistemista di rete o chi configura gli switch. L’export segue lo stesso raggruppamento.',
      keywords: ['raggruppa', 'network schedule', 'tabella ip', 'per zona', 'per vlan', 'per switch'],
    },
    'network.schedule-csv': {
      title: 'Esportare il Network Schedule in CSV',
      where: 'Network / IP Plan › “Network Schedule” › “⬇ Esporta CSV Network Schedule”',
      text: 'Lo stesso elenco dell’export Excel in un file di testo separato da virgole, da importare in un foglio di calcolo, in un sistema di gestione IP o in uno script di configurazione.',
      keywords: ['csv', 'esporta', 'ipam', 'importa', 'script', 'testo', 'network schedule'],
    },
  },
};

export default content;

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
  },
};

export default content;

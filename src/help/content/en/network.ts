// English help for the network area: each feature as a task, where to find it and what to watch for.
import type { HelpAreaContent } from '../../catalogue';

const content: HelpAreaContent = {
  title: 'Network / IP Plan',
  intro: 'The project’s addresses, subnets, VLANs and switch ports, with the network problems found.',
  features: {
    'network.overview': {
      title: 'Find your way around the network page',
      where: 'Project › “Network / IP Plan”',
      text: 'The totals at the top count interfaces, subnets, VLANs, errors and warnings. The tabs below hold the IP plan, subnets, VLANs, switches, the Network Schedule and the problems.',
      keywords: ['network', 'networking', 'ip', 'network plan', 'lan', 'totals', 'overview'],
    },
    'network.ip-plan': {
      title: 'Assign addresses to interfaces',
      where: 'Network / IP Plan › “IP Plan” › “+ Add interface”',
      text: 'Each row is a device’s network interface: static or DHCP addressing, IP, MAC, hostname, subnet and VLAN. Filter by zone, subnet or VLAN, or show only the rows with problems.',
      keywords: ['ip address', 'static ip', 'dhcp', 'mac', 'hostname', 'interface', 'ip plan'],
    },
    'network.subnets': {
      title: 'Define the subnets',
      where: 'Network / IP Plan › “Subnet” › “+ New subnet”',
      text: 'A subnet has a name, CIDR, gateway, DNS and an optional DHCP range. Interface addresses are checked against their subnet: an IP outside it becomes an error.',
      keywords: ['subnet', 'cidr', 'gateway', 'netmask', 'dhcp', 'dns', 'ip network', 'network', '192.168', 'mask', '/24'],
    },
    'network.problems': {
      title: 'Fix network problems',
      where: 'Network / IP Plan › “Problems”',
      text: 'Lists errors, warnings and notes: duplicate addresses, IPs outside their subnet, interfaces without settings, switch ports with no documented VLAN. Each entry leads to the row to fix.',
      keywords: ['problems', 'network errors', 'duplicate ip', 'ip conflict', 'warnings', 'validation', 'same ip', 'address clash'],
    },
    'network.vlans': {
      title: 'Document the VLANs',
      where: 'Network / IP Plan › “VLAN”',
      text: 'Lists the project’s VLANs with number, name and purpose, and the subnets and switch ports that use them.',
      keywords: ['vlan', 'tagging', '802.1q', 'segmentation', 'virtual lan', 'trunk'],
    },
    'network.switches': {
      title: 'Set up switch ports',
      where: 'Network / IP Plan › “Switch”',
      text: 'For each switch it shows the connected ports with their access VLAN or trunk VLANs. A connected port with no documented VLAN shows up among the problems.',
      keywords: ['switch', 'ports', 'access port', 'trunk', 'port vlan', 'configuration'],
    },
    'network.schedule-export': {
      title: 'Export the Network Schedule',
      where: 'Network / IP Plan › “Network Schedule” › “⬇ Export Network Schedule Excel”',
      text: 'Every interface of the project, grouped as on screen, in Excel or CSV, to hand to whoever configures the equipment.',
      keywords: ['network schedule', 'excel', 'csv', 'export', 'ip table', 'handover', 'address table', 'ip plan', 'xlsx'],
    },
    'network.interface-edit': {
      title: 'Describe a network interface',
      where: 'Network / IP Plan › “IP Plan” › click a row › “Interface name” / “Device port”',
      text: 'Give the interface a name people recognise (Mgmt, Dante primary, eth0), tie it to the device’s physical port and set its role, MAC and hostname (the MAC takes 12 hex digits, with any separators). VLAN, gateway and DNS come from the subnet (“From the subnet”): open “Override VLAN / gateway / DNS” only for the exception, such as a unit with its own DNS.',
      keywords: ['interface', 'network card', 'port', 'mac address', 'hostname', 'interface name', 'nic', 'override', 'gateway', 'dns', 'exception'],
    },
    'network.static-address': {
      title: 'Assign a static IP address',
      where: 'Network / IP Plan › “IP Plan” › click a row › “Addressing” › “IPv4”',
      text: 'Choose static or DHCP. For a static address the “Assign next free” button offers the subnet’s first free IP; an address already used by another device is flagged at once with that device’s name.',
      keywords: ['static ip', 'ip address', 'dhcp', 'next free', 'duplicate ip', 'ipv4', 'assign ip'],
    },
    'network.problems-only': {
      title: 'Show only the IP plan rows with a problem',
      where: 'Network / IP Plan › “IP Plan” › “Only with problems”',
      text: 'With the box ticked the IP plan shows only the interfaces with a problem, for example an address used twice, and it combines with the other filters. The count under the filters says how many rows remain.',
      keywords: ['problems', 'errors', 'ip conflicts', 'duplicate ip', 'filter', 'errors only', 'check', 'ip plan'],
    },
    'network.observed-ip': {
      title: 'Note the IP found on site',
      where: 'Network / IP Plan › “IP Plan” › click a row › “IP observed in the field (e.g. DHCP lease)”',
      text: 'Next to the designed address you can record the one read on the unit, for example the DHCP lease it got on site. The IP plan shows it as observed, which helps compare design and reality at commissioning.',
      keywords: ['observed ip', 'dhcp lease', 'on site', 'as-built', 'actual address', 'check ip'],
    },
    'network.interface-delete': {
      title: 'Delete a network interface',
      where: 'Network / IP Plan › “IP Plan” › click a row › “Delete”',
      text: 'Asks for confirmation naming the interface and the device, then removes it from the IP plan; the device stays. If it was a mistake, bring it back with Ctrl+Z.',
      keywords: ['delete interface', 'remove ip', 'erase', 'undo', 'ctrl z'],
    },
    'network.ip-plan-search': {
      title: 'Find an address or device in the IP plan',
      where: 'Network / IP Plan › “IP Plan” › “Search device, IP, MAC, hostname…”',
      text: 'Type part of a name, IP, MAC or hostname and the plan keeps only the matching rows, together with the other active filters. Handy to see who uses an address before handing it out.',
      keywords: ['search ip', 'find mac', 'hostname', 'who uses', 'lookup', 'address', 'filter'],
    },
    'network.addressing-filter': {
      title: 'Find devices that still lack an address',
      where: 'Network / IP Plan › “IP Plan” › “Any addressing”',
      text: 'The filter separates static interfaces, DHCP ones, those not yet configured and network devices with no interface at all. Each choice shows how many rows it holds: by the end of the project “not configured” should be zero.',
      keywords: ['not configured', 'no ip', 'static', 'dhcp', 'filter', 'missing', 'to do'],
    },
    'network.subnet-edit': {
      title: 'Edit a subnet’s network, mask and DHCP range',
      where: 'Network / IP Plan › “Subnet” › click a subnet › “Network (CIDR)” / “DHCP range from”',
      text: 'Enter the network in CIDR form, such as 192.168.10.0/24: mask, broadcast and host count are worked out for you. The DHCP range lets static IPs that fall inside it be flagged.',
      keywords: ['cidr', 'mask', 'subnet mask', 'dhcp range', 'broadcast', 'gateway', 'dns'],
    },
    'network.vlan-create': {
      title: 'Create a VLAN',
      where: 'Network / IP Plan › “VLAN” › “+ New VLAN” › “VLAN ID (1–4094)”',
      text: 'Each VLAN has a number from 1 to 4094, a name and a purpose (such as “Dante primary audio”). They are the same VLANs as in I/O Mapping, and their colour shows on the switch panels. To delete one, open it and press “Delete”: the confirmation says how many subnets, interfaces and switch ports it will be removed from, and the definition cannot be brought back with Undo.',
      keywords: ['new vlan', 'vlan id', 'create vlan', 'segment', 'virtual lan', 'dante', '802.1q', 'delete vlan', 'irreversible'],
    },
    'network.subnet-usage': {
      title: 'See how full a subnet is',
      where: 'Network / IP Plan › “Subnet”',
      text: 'Each row of the subnet list shows the network, gateway and DHCP range, then how many interfaces belong to it, how many static addresses are used and how many are still free out of the host count. You know before assigning whether there is room left.',
      keywords: ['subnet', 'free addresses', 'usage', 'hosts', 'capacity', 'static', 'dhcp', 'how many ips'],
    },
    'network.switch-port-vlan': {
      title: 'Document a switch port’s VLANs',
      where: 'Network / IP Plan › “Switch” › “Choose switch” › click a port › “Mode”',
      text: 'For an access port choose the “Access VLAN (untagged)”; for a trunk the “Tagged VLANs” and the native VLAN if any. This is vendor-neutral documentation: Quorl does not configure the switch, but whoever does finds here what to set.',
      keywords: ['switch port', 'access vlan', 'trunk', 'tagged', 'untagged', 'pvid', 'native vlan'],
    },
    'network.switch-poe': {
      title: 'Check a switch’s PoE',
      where: 'Network / IP Plan › “Switch” › “PoE (canonical analysis):”',
      text: 'Below the chosen switch’s ports you see how much PoE it supplies in total and how much is left, with each port’s class and watts. If the powered devices ask for more than the budget, the switch is marked over budget.',
      keywords: ['poe', 'poe budget', 'watts', 'power', 'switch', 'over budget', 'poe class'],
    },
    'network.schedule-group': {
      title: 'Group the Network Schedule',
      where: 'Network / IP Plan › “Network Schedule” › “Group by”',
      text: 'The table of every interface can be grouped by subnet, VLAN, zone, switch or device, depending on who reads it: the technician of one room, the network engineer or whoever configures the switches. The export follows the same grouping.',
      keywords: ['group by', 'network schedule', 'ip table', 'by zone', 'by vlan', 'by switch'],
    },
    'network.schedule-csv': {
      title: 'Export the Network Schedule as CSV',
      where: 'Network / IP Plan › “Network Schedule” › “⬇ Export Network Schedule CSV”',
      text: 'The same list as the Excel export, as a comma-separated text file to load into a spreadsheet, an IP address management tool or a configuration script.',
      keywords: ['csv', 'export', 'ipam', 'import', 'script', 'plain text', 'network schedule'],
    },
  },
};

export default content;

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
  },
};

export default content;

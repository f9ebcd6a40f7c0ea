// The network area's features in reading order, what each needs, and the controls they describe.
import type { HelpFeatureMap } from '../catalogue';

const map: HelpFeatureMap = {
  features: [
    {
      id: 'network.overview',
      refs: [{ file: 'src/components/Network/NetworkPage.tsx', text: 'Network Engineering' }, { file: 'src/components/Workspace/views.ts', text: 'Network / IP Plan' }],
    },
    {
      id: 'network.ip-plan',
      refs: [{ file: 'src/components/Network/NetworkPage.tsx', text: 'IP Plan' }, { file: 'src/components/Network/IpPlanTab.tsx', text: '+ Aggiungi interfaccia' }],
    },
    {
      id: 'network.subnets',
      refs: [{ file: 'src/components/Network/NetworkPage.tsx', text: 'Subnet' }, { file: 'src/components/Network/SubnetsTab.tsx', text: '+ Nuova subnet' }],
    },
    {
      id: 'network.problems',
      refs: [{ file: 'src/components/Network/NetworkPage.tsx', text: 'Problemi' }],
    },
    {
      id: 'network.vlans',
      refs: [{ file: 'src/components/Network/NetworkPage.tsx', text: 'VLAN' }],
    },
    {
      id: 'network.switches',
      refs: [{ file: 'src/components/Network/NetworkPage.tsx', text: 'Switch' }],
    },
    {
      id: 'network.schedule-export',
      refs: [{ file: 'src/components/Network/NetworkPage.tsx', text: 'Network Schedule' }, { file: 'src/components/Network/NetworkPage.tsx', text: '⬇ Esporta Excel Network Schedule' }],
    },
    {
      id: 'network.interface-edit',
      requires: ['can:edit'],
      refs: [{ file: 'src/components/Network/NetworkPage.tsx', text: 'IP Plan' }, { file: 'src/components/Network/InterfaceSheet.tsx', text: 'Nome interfaccia' }, { file: 'src/components/Network/InterfaceSheet.tsx', text: 'Porta del dispositivo' }, { file: 'src/components/Network/InterfaceSheet.tsx', text: 'Override VLAN / gateway / DNS' }, { file: 'src/components/Network/InterfaceSheet.tsx', text: 'Dalla subnet' }],
    },
    {
      id: 'network.static-address',
      requires: ['can:edit'],
      refs: [{ file: 'src/components/Network/NetworkPage.tsx', text: 'IP Plan' }, { file: 'src/components/Network/InterfaceSheet.tsx', text: 'Indirizzamento' }, { file: 'src/components/Network/InterfaceSheet.tsx', text: 'IPv4' }],
    },
    {
      id: 'network.problems-only',
      refs: [{ file: 'src/components/Network/NetworkPage.tsx', text: 'IP Plan' }, { file: 'src/components/Network/IpPlanTab.tsx', text: 'Solo con problemi' }],
    },
    {
      id: 'network.observed-ip',
      requires: ['can:edit'],
      refs: [{ file: 'src/components/Network/NetworkPage.tsx', text: 'IP Plan' }, { file: 'src/components/Network/InterfaceSheet.tsx', text: 'IP rilevato in campo (es. lease DHCP)' }],
    },
    {
      id: 'network.interface-delete',
      requires: ['can:edit'],
      refs: [{ file: 'src/components/Network/NetworkPage.tsx', text: 'IP Plan' }, { file: 'src/components/Network/InterfaceSheet.tsx', text: 'Elimina' }],
    },
    {
      id: 'network.ip-plan-search',
      refs: [{ file: 'src/components/Network/NetworkPage.tsx', text: 'IP Plan' }, { file: 'src/components/Network/IpPlanTab.tsx', text: 'Cerca dispositivo, IP, MAC, hostname…' }],
    },
    {
      id: 'network.addressing-filter',
      refs: [{ file: 'src/components/Network/NetworkPage.tsx', text: 'IP Plan' }, { file: 'src/components/Network/IpPlanTab.tsx', text: 'Ogni indirizzamento' }, { file: 'src/components/Network/IpPlanTab.tsx', text: 'Stato' }],
    },
    {
      id: 'network.subnet-edit',
      requires: ['can:edit'],
      refs: [{ file: 'src/components/Network/NetworkPage.tsx', text: 'Subnet' }, { file: 'src/components/Network/SubnetSheet.tsx', text: 'Rete (CIDR)' }, { file: 'src/components/Network/SubnetSheet.tsx', text: 'Range DHCP da' }],
    },
    {
      id: 'network.vlan-create',
      requires: ['can:edit'],
      refs: [{ file: 'src/components/Network/NetworkPage.tsx', text: 'VLAN' }, { file: 'src/components/Network/VlansTab.tsx', text: '+ Nuova VLAN' }, { file: 'src/components/Network/VlanSheet.tsx', text: 'VLAN ID (1–4094)' }, { file: 'src/components/Network/VlanSheet.tsx', text: 'Elimina' }],
    },
    {
      id: 'network.subnet-usage',
      refs: [{ file: 'src/components/Network/NetworkPage.tsx', text: 'Subnet' }, { file: 'src/components/Network/SubnetsTab.tsx', text: '{n} interfaccia' }, { file: 'src/components/Network/SubnetsTab.tsx', text: '{n} libero' }],
    },
    {
      id: 'network.switch-port-vlan',
      requires: ['can:edit'],
      refs: [{ file: 'src/components/Network/NetworkPage.tsx', text: 'Switch' }, { file: 'src/components/Network/SwitchTab.tsx', text: 'Scegli switch' }, { file: 'src/components/Network/SwitchPortSheet.tsx', text: 'Modalità' }, { file: 'src/components/Network/SwitchPortSheet.tsx', text: 'VLAN access (untagged)' }, { file: 'src/components/Network/SwitchPortSheet.tsx', text: 'VLAN tagged' }],
    },
    {
      id: 'network.switch-poe',
      refs: [{ file: 'src/components/Network/NetworkPage.tsx', text: 'Switch' }, { file: 'src/components/Network/SwitchPortsPanel.tsx', text: 'PoE (analisi canonica):' }],
    },
    {
      id: 'network.schedule-group',
      refs: [{ file: 'src/components/Network/NetworkPage.tsx', text: 'Network Schedule' }, { file: 'src/components/Network/ScheduleTab.tsx', text: 'Raggruppa per' }],
    },
    {
      id: 'network.schedule-csv',
      refs: [{ file: 'src/components/Network/NetworkPage.tsx', text: 'Network Schedule' }, { file: 'src/components/Network/NetworkPage.tsx', text: '⬇ Esporta CSV Network Schedule' }],
    },
  ],
};

export default map;

// The VLAN edits of the I/O Mapping view: what a port's configuration becomes when a VLAN is set
// on it, the record a new VLAN gets from the add row, and the question asked before deleting a
// VLAN that something still names.
import { translate, translatePlural } from '../../i18n';
import type { Vlan } from '../../project/catalogue/stores';
import type { SwitchPort } from '../../project/records';
import { VLAN_PALETTE } from '../Network/newVlan';

export type SwitchPortVlanPatch = Pick<SwitchPort, 'mode' | 'untaggedVlanId'>;

/** A trunk keeps its mode; any other port becomes access with a VLAN; none keeps the mode. */
export function switchPortVlanPatch(current: Pick<SwitchPort, 'mode'> | null | undefined, vlanId: string | null): SwitchPortVlanPatch {
  const mode = current?.mode ?? '';
  if (vlanId === null) return { mode, untaggedVlanId: null };
  return { mode: mode === 'trunk' ? 'trunk' : 'access', untaggedVlanId: vlanId };
}

/** The colour the add row proposes after `count` VLANs. */
export const proposedVlanColor = (count: number): string => VLAN_PALETTE[(count + 1) % VLAN_PALETTE.length];

export interface NewVlanInput {
  number: string;
  name: string;
  color: string;
}

export const canAddVlan = (input: Pick<NewVlanInput, 'number' | 'name'>): boolean => input.number.trim() !== '' || input.name.trim() !== '';

let idCounter = 0;

/** The VLAN the add row makes, or null when nothing usable was typed. */
export function newVlanRecord(vlans: ReadonlyArray<Pick<Vlan, 'number'>>, input: NewVlanInput, now: number = Date.now()): Vlan | null {
  if (!canAddVlan(input)) return null;
  const typed = input.number.trim();
  let number: number;
  if (typed !== '') {
    number = Number(typed);
    if (!Number.isInteger(number) || number < 0) return null;
  } else {
    number = vlans.reduce((highest, v) => (Number.isFinite(v.number) ? Math.max(highest, v.number) : highest), 0) + 1;
  }
  const name = input.name.trim() || translate('VLAN {0}', [String(number)]);
  idCounter += 1;
  return { id: `vlan-custom-${now.toString(36)}-${idCounter}`, number, name, color: input.color };
}

export interface VlanUsageCounts {
  subnets: number;
  interfaces: number;
  switchPorts: number;
}

/** The confirmation text before deleting a VLAN, or null when nothing names it. */
export function vlanDeleteQuestion(vlan: Pick<Vlan, 'number' | 'name'>, usage: VlanUsageCounts): string | null {
  if (usage.subnets + usage.interfaces + usage.switchPorts === 0) return null;
  const subnets = translatePlural(usage.subnets, '{n} subnet', '{n} subnet', { n: usage.subnets });
  const interfaces = translatePlural(usage.interfaces, '{n} interfaccia', '{n} interfacce', { n: usage.interfaces });
  const ports = translatePlural(usage.switchPorts, '{n} porta switch', '{n} porte switch', { n: usage.switchPorts });
  return translate('VLAN {0} è usata da {1}, {2} e {3}. Eliminarla le scollega tutte.', [vlan.name || String(vlan.number), subnets, interfaces, ports]);
}

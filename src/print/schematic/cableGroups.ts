// Signal types in three broad groups, so that a crowded zone can be printed once per group.
import { sourceText, translate } from '../../i18n';

export type CableGroupId = 'av' | 'data' | 'power' | 'other';

export const CABLE_GROUPS: ReadonlyArray<{ id: Exclude<CableGroupId, 'other'>; label: string; types: ReadonlyArray<string> }> = Object.freeze([
  {
    id: 'av',
    label: sourceText('Audio/Video'),
    types: ['audio', 'speaker', 'speaker-terminal', 'video', 'dante', 'rca', 'composite', 'sdi', 'displayport', 'vga', 'euroblock', 'jack', 'toslink', 'spdif', 'antenna', 'rf-coax'],
  },
  { id: 'data', label: sourceText('Rete/Dati'), types: ['lan', 'optical', 'sfp', 'usb', 'control', 'serial', 'knx', 'dali', 'relay', 'phone', 'starlink'] },
  { id: 'power', label: sourceText('Alimentazione'), types: ['power', 'iec-c14', 'iec-c20', 'powercon'] },
]);

export const GROUP_ORDER: ReadonlyArray<CableGroupId> = ['av', 'data', 'power', 'other'];

export function cableGroupOf(signalType: string | null | undefined): CableGroupId {
  return CABLE_GROUPS.find((g) => g.types.includes(signalType ?? ''))?.id ?? 'other';
}

export function cableGroupLabel(id: CableGroupId): string {
  return id === 'other' ? translate('Altri segnali') : translate(CABLE_GROUPS.find((g) => g.id === id)!.label);
}

export interface GroupCount {
  id: CableGroupId;
  label: string;
  count: number;
}

/** Cables per group, in the order av, data, power, other; groups without cables left out. */
export function groupCounts(types: ReadonlyArray<string | null | undefined>): GroupCount[] {
  const counts = new Map<CableGroupId, number>();
  for (const t of types) counts.set(cableGroupOf(t), (counts.get(cableGroupOf(t)) ?? 0) + 1);
  return GROUP_ORDER.filter((id) => counts.has(id)).map((id) => ({ id, label: cableGroupLabel(id), count: counts.get(id)! }));
}

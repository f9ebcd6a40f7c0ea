// The number a new VLAN gets: the smallest free multiple of ten, else the smallest free valid ID.
import type { Vlan } from '../../project/catalogue/stores';

export const VLAN_PALETTE: readonly string[] = Object.freeze(['#38bdf8', '#f97316', '#22c55e', '#a855f7', '#ec4899', '#eab308', '#14b8a6', '#ef4444']);

export function nextVlanNumber(vlans: ReadonlyArray<Pick<Vlan, 'number'>>): number | null {
  const used = new Set(vlans.map((v) => v.number));
  for (let n = 10; n <= 4090; n += 10) if (!used.has(n)) return n;
  for (let n = 1; n <= 4094; n += 1) if (!used.has(n)) return n;
  return null;
}

export const nextVlanColor = (vlans: ReadonlyArray<unknown>): string => VLAN_PALETTE[vlans.length % VLAN_PALETTE.length];

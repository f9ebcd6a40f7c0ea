// The devices and accessories of each rack, built once per change of the project. A rack whose
// lists did not change keeps the same arrays, so its card does not render again.
import type { Device, RackAccessory } from '../../project/records';
import type { RackOccupant } from '../../project/rackRules';

export interface RackContents {
  devices: ReadonlyArray<Device>;
  accessories: ReadonlyArray<RackAccessory>;
}

const EMPTY: RackContents = Object.freeze({ devices: Object.freeze([]) as ReadonlyArray<Device>, accessories: Object.freeze([]) as ReadonlyArray<RackAccessory> });

const sameItems = <T,>(a: ReadonlyArray<T>, b: ReadonlyArray<T>) => a.length === b.length && a.every((x, i) => x === b[i]);

export function indexByRack(
  devices: ReadonlyArray<Device>,
  accessories: ReadonlyArray<RackAccessory>,
  previous?: ReadonlyMap<string, RackContents>,
): Map<string, RackContents> {
  const built = new Map<string, { devices: Device[]; accessories: RackAccessory[] }>();
  const entry = (rackId: string) => {
    let e = built.get(rackId);
    if (!e) built.set(rackId, (e = { devices: [], accessories: [] }));
    return e;
  };
  for (const d of devices) if (d.rackId) entry(d.rackId).devices.push(d);
  for (const a of accessories) if (a.rackId) entry(a.rackId).accessories.push(a);
  const out = new Map<string, RackContents>();
  for (const [rackId, lists] of built) {
    const before = previous?.get(rackId);
    out.set(rackId, {
      devices: before && sameItems(before.devices, lists.devices) ? before.devices : lists.devices,
      accessories: before && sameItems(before.accessories, lists.accessories) ? before.accessories : lists.accessories,
    });
  }
  return out;
}

export const rackContentsOf = (index: ReadonlyMap<string, RackContents>, rackId: string): RackContents => index.get(rackId) ?? EMPTY;

export type SchemaRow =
  | { kind: 'empty'; unit: number; span: 1 }
  | { kind: 'full'; unit: number; span: number; occupant: RackOccupant }
  | { kind: 'split'; unit: number; span: number; left: RackOccupant | null; right: RackOccupant | null };

/**
 * The rows of the schema from unit 1 down. A full-width occupant makes one block as high as the
 * tallest occupant starting there; half-width ones share a row split in two. Overlapping
 * occupants draw only the first one: the conflict badge of the card counts them.
 */
export function schemaRows(occupants: ReadonlyArray<RackOccupant>, totalU: number): SchemaRow[] {
  const units = Number.isFinite(totalU) && totalU > 0 ? Math.floor(totalU) : 0;
  const starting = new Map<number, RackOccupant[]>();
  for (const o of occupants) {
    const p = o.rackPosition;
    if (p === null || !Number.isInteger(p) || p < 1 || p > units || !(o.ru > 0)) continue;
    const list = starting.get(p);
    if (list) list.push(o);
    else starting.set(p, [o]);
  }
  const rows: SchemaRow[] = [];
  for (let unit = 1; unit <= units; ) {
    const here = starting.get(unit) ?? [];
    if (here.length === 0) {
      rows.push({ kind: 'empty', unit, span: 1 });
      unit += 1;
      continue;
    }
    const span = Math.max(1, Math.min(units - unit + 1, Math.max(...here.map((o) => Math.ceil(o.ru)))));
    const full = here.find((o) => o.column === 'full');
    if (full) rows.push({ kind: 'full', unit, span, occupant: full });
    else rows.push({ kind: 'split', unit, span, left: here.find((o) => o.column === 'left') ?? null, right: here.find((o) => o.column === 'right') ?? null });
    unit += span;
  }
  return rows;
}

// Record-by-record changes of the catalogue stores that plan edits write beside the project: what
// an edit upserted and deleted, and what stood there before. Undo and redo apply these lists and
// touch nothing else, so a zone traced after an edit, or one a collaborator added, survives them.

import type { Identified } from './listStore';
import {
  applyDeviceLayoutDimensionChanges,
  drawingsStore,
  layoutDimensionsStore,
  layoutFloorsStore,
  layoutJunctionsStore,
  layoutRoutesStore,
  layoutZonesStore,
  racksStore,
} from './stores';

/** In the order the stores are written. `drawing` is used by the re-alignment of a replaced plan only. */
export const STORE_CHANGE_KINDS = ['rack', 'zone', 'floor', 'route', 'junction', 'dimension', 'drawing'] as const;
export type StoreChangeKind = (typeof STORE_CHANGE_KINDS)[number];

export interface KindChanges {
  upserts: Identified[];
  deletes: string[];
}
export type StoreChanges = Partial<Record<StoreChangeKind, KindChanges>>;

interface KindStore {
  get(): ReadonlyArray<Identified>;
  apply(upserts: Identified[], deletes: string[]): void;
}

const plain = (store: { get(): ReadonlyArray<Identified>; applyChanges(u: ReadonlyArray<never>, d: ReadonlyArray<string>): void }): KindStore => ({
  get: () => store.get(),
  apply: (upserts, deletes) => store.applyChanges(upserts as never[], deletes),
});

const STORES: Record<StoreChangeKind, KindStore> = {
  rack: plain(racksStore),
  zone: plain(layoutZonesStore),
  floor: plain(layoutFloorsStore),
  route: plain(layoutRoutesStore),
  junction: plain(layoutJunctionsStore),
  // Dimensions are normalised on every write.
  dimension: { get: () => layoutDimensionsStore.get(), apply: (u, d) => applyDeviceLayoutDimensionChanges(u, d) },
  drawing: plain(drawingsStore),
};

export const currentStoreRecord = (kind: StoreChangeKind, id: string): Identified | undefined => STORES[kind].get().find((r) => r.id === id);

const isRecord = (value: unknown): value is Identified => !!value && typeof value === 'object' && typeof (value as { id?: unknown }).id === 'string';

/** Reads change lists that arrive untyped (an action, a synchronised step); anything else is dropped. */
export function asStoreChanges(value: unknown): StoreChanges | null {
  if (!value || typeof value !== 'object' || Array.isArray(value)) return null;
  const out: StoreChanges = {};
  for (const kind of STORE_CHANGE_KINDS) {
    const entry = (value as Record<string, unknown>)[kind];
    if (!entry || typeof entry !== 'object') continue;
    const { upserts, deletes } = entry as { upserts?: unknown; deletes?: unknown };
    out[kind] = {
      upserts: Array.isArray(upserts) ? upserts.filter(isRecord) : [],
      deletes: Array.isArray(deletes) ? deletes.filter((d): d is string => typeof d === 'string') : [],
    };
  }
  return out;
}

export const hasStoreChanges = (changes: StoreChanges | null | undefined): boolean =>
  !!changes && STORE_CHANGE_KINDS.some((k) => (changes[k]?.upserts.length ?? 0) + (changes[k]?.deletes.length ?? 0) > 0);

/** Writes the changes kind by kind; each store replaces in place, appends new and removes deleted. */
export function applyStoreChanges(changes: StoreChanges | null | undefined): void {
  if (!changes) return;
  for (const kind of STORE_CHANGE_KINDS) {
    const entry = changes[kind];
    if (entry && (entry.upserts.length > 0 || entry.deletes.length > 0)) STORES[kind].apply(entry.upserts, entry.deletes);
  }
}

const entryOf = (changes: StoreChanges, kind: StoreChangeKind): KindChanges => (changes[kind] ??= { upserts: [], deletes: [] });

/**
 * Records an upsert in a pair of change lists. The state before is taken only the first time an id
 * is named, so that it stays the state before the whole edit.
 */
export function recordUpsert(pair: { before: StoreChanges; after: StoreChanges }, kind: StoreChangeKind, record: Identified, current: Identified | undefined): void {
  const after = entryOf(pair.after, kind);
  const at = after.upserts.findIndex((r) => r.id === record.id);
  if (at >= 0) {
    after.upserts[at] = record;
    return;
  }
  after.upserts.push(record);
  const before = entryOf(pair.before, kind);
  if (current) before.upserts.push(current);
  else before.deletes.push(record.id);
}

export function recordDelete(pair: { before: StoreChanges; after: StoreChanges }, kind: StoreChangeKind, current: Identified | undefined): void {
  if (!current) return;
  entryOf(pair.after, kind).deletes.push(current.id);
  entryOf(pair.before, kind).upserts.push(current);
}

/** The change lists of two steps of one gesture, joined into one step. */
export function mergeStoreChanges(
  earlier: { before: StoreChanges | null; after: StoreChanges | null },
  later: { before: StoreChanges | null; after: StoreChanges | null },
): { before: StoreChanges; after: StoreChanges } {
  const before: StoreChanges = {};
  const after: StoreChanges = {};
  for (const kind of STORE_CHANGE_KINDS) {
    const eb = earlier.before?.[kind];
    const lb = later.before?.[kind];
    if (eb || lb) {
      const named = new Set([...(eb?.upserts ?? []).map((r) => r.id), ...(eb?.deletes ?? [])]);
      before[kind] = {
        upserts: [...(eb?.upserts ?? []), ...(lb?.upserts ?? []).filter((r) => !named.has(r.id))],
        deletes: [...(eb?.deletes ?? []), ...(lb?.deletes ?? []).filter((id) => !named.has(id))],
      };
    }
    const ea = earlier.after?.[kind];
    const la = later.after?.[kind];
    if (ea || la) {
      const upserts = new Map<string, Identified>();
      for (const r of [...(ea?.upserts ?? []), ...(la?.upserts ?? [])]) upserts.set(r.id, r);
      const laterUpserted = new Set((la?.upserts ?? []).map((r) => r.id));
      const deletes = [...new Set([...(ea?.deletes ?? []), ...(la?.deletes ?? [])])].filter((id) => !laterUpserted.has(id));
      const deleted = new Set(deletes);
      after[kind] = { upserts: [...upserts.values()].filter((r) => !deleted.has(r.id)), deletes };
    }
  }
  return { before, after };
}

/** The records that differ between two versions of a store's list, as the changes from one to the other. */
export function storeChangesBetween(lists: Partial<Record<StoreChangeKind, { from: ReadonlyArray<Identified>; to: ReadonlyArray<Identified> }>>): {
  before: StoreChanges;
  after: StoreChanges;
} {
  const pair = { before: {} as StoreChanges, after: {} as StoreChanges };
  for (const kind of STORE_CHANGE_KINDS) {
    const entry = lists[kind];
    if (!entry) continue;
    const from = new Map(entry.from.map((r) => [r.id, r]));
    const to = new Set(entry.to.map((r) => r.id));
    for (const record of entry.to) if (from.get(record.id) !== record) recordUpsert(pair, kind, record, from.get(record.id));
    for (const record of entry.from) if (!to.has(record.id)) recordDelete(pair, kind, record);
  }
  return pair;
}

// The module-level store pattern shared by the twelve catalogues: a present list replaced (never
// modified) on every write, listeners called inside the write, synchronisation marks, an edit
// intent for single-record updates, and a hook.

import { useContext, useSyncExternalStore } from 'react';
import { registerStoreSlice, syncHooks } from '../neighbours';
import { SnapshotContext } from '../snapshotContext';

export interface Identified {
  id: string;
}

export interface ListStore<T extends Identified> {
  readonly slice: string;
  readonly changeType: string;
  get(): T[];
  /** Hydrating setter: installs the list for the project being opened. */
  set(list: ReadonlyArray<T> | null | undefined): void;
  subscribe(listener: () => void): () => void;
  /** Replaces the list and reports which ids changed; `intent` names the one updated record. */
  write(next: T[], marks: { dirty?: string[]; deleted?: string[]; intent?: string | null }): void;
  update(id: string, change: (record: T) => T): boolean;
  add(record: T): void;
  remove(id: string): boolean;
  applyChanges(upserts: ReadonlyArray<T>, deletes: ReadonlyArray<string>): void;
  useList(): T[];
}

export interface ListStoreOptions<T> {
  slice: string;
  changeType: string;
  /** Intent type announced for single-record updates (defaults to the change type). */
  intentType?: string;
  emptyValue?: () => T[];
  snapshotKey?: string;
  normalize?: (record: unknown) => T | null;
}

const noSubscription = () => () => {};

export function createListStore<T extends Identified>(options: ListStoreOptions<T>): ListStore<T> {
  let list: T[] = [];
  const listeners = new Set<() => void>();
  const notify = () => {
    for (const listener of [...listeners]) listener();
  };
  const normalizeAll = (input: ReadonlyArray<unknown>): T[] => {
    if (!options.normalize) return [...(input as T[])];
    return input.map((r) => options.normalize!(r)).filter((r): r is T => r !== null);
  };
  registerStoreSlice(options.slice);

  const store: ListStore<T> = {
    slice: options.slice,
    changeType: options.changeType,
    get: () => list,
    set(next) {
      list = next == null ? (options.emptyValue ? options.emptyValue() : []) : normalizeAll(Array.isArray(next) ? next : []);
      notify();
      syncHooks.markStoreHydrated(options.slice);
    },
    subscribe(listener) {
      listeners.add(listener);
      return () => {
        listeners.delete(listener);
      };
    },
    write(next, marks) {
      list = next;
      for (const id of marks.dirty ?? []) syncHooks.markEntityDirty(options.changeType, id);
      for (const id of marks.deleted ?? []) syncHooks.markEntityDeleted(options.changeType, id);
      if (marks.intent) syncHooks.noteEditIntent({ type: options.intentType ?? options.changeType, id: marks.intent });
      syncHooks.notifyPersistentMutation();
      notify();
    },
    update(id, change) {
      const current = list.find((r) => r.id === id);
      if (!current) return false;
      const next = change(current);
      if (next === current) return false;
      store.write(
        list.map((r) => (r === current ? next : r)),
        { dirty: [id], intent: id },
      );
      return true;
    },
    add(record) {
      store.write([...list, record], { dirty: [record.id] });
    },
    remove(id) {
      if (!list.some((r) => r.id === id)) return false;
      store.write(
        list.filter((r) => r.id !== id),
        { deleted: [id] },
      );
      return true;
    },
    applyChanges(upserts, deletes) {
      const ups = (upserts ?? []).filter((u) => u && typeof u.id === 'string');
      const dels = new Set((deletes ?? []).filter((d) => typeof d === 'string'));
      if (ups.length === 0 && dels.size === 0) return;
      const byId = new Map(ups.map((u) => [u.id, u]));
      const kept = list.filter((r) => !dels.has(r.id)).map((r) => byId.get(r.id) ?? r);
      const present = new Set(kept.map((r) => r.id));
      const appended = ups.filter((u) => !present.has(u.id) && !dels.has(u.id));
      store.write([...kept, ...appended], { dirty: ups.map((u) => u.id), deleted: [...dels] });
    },
    useList() {
      const snapshot = useContext(SnapshotContext);
      const fromSnapshotContext = !!snapshot && !!options.snapshotKey;
      const live = useSyncExternalStore(fromSnapshotContext ? noSubscription : store.subscribe, store.get, store.get);
      if (fromSnapshotContext) {
        const fromSnapshot = (snapshot as Record<string, unknown>)[options.snapshotKey as string];
        return Array.isArray(fromSnapshot) ? (fromSnapshot as T[]) : [];
      }
      return live;
    },
  };
  return store;
}

// The outbox of the open project: which records changed or went away since the cloud last
// acknowledged them, and the change categories of those edits. Every mark carries a new version,
// so an acknowledgement removes exactly what the acknowledged save carried: a record edited again
// while its save was on the way stays pending.
import { setCloudSyncState } from '../projectStore';
import type { ProjectMeta } from '../projectTypes';
import { entityKey, type OutboxSnapshot } from './patches';

export interface PersistedOutbox {
  dirtyKeys?: ReadonlyArray<string>;
  deletedKeys?: ReadonlyArray<string>;
  metaDirty?: boolean;
  versions?: Readonly<Record<string, number>>;
  metaVersion?: number;
}

export interface EntityRef {
  type: string;
  id: string;
}

interface Outbox {
  localId: string;
  dirty: Map<string, number>;
  deleted: Map<string, number>;
  meta: number | null;
  counter: number;
  categories: Map<string, number>;
  /** A meta write is running; `again` asks for one more after it. */
  writing: boolean;
  again: boolean;
}

let outbox: Outbox | null = null;
const listeners = new Set<() => void>();

export function subscribeOutbox(listener: () => void): () => void {
  listeners.add(listener);
  return () => listeners.delete(listener);
}

const notify = () => {
  for (const listener of [...listeners]) listener();
};

function emptyOutbox(localId: string): Outbox {
  return { localId, dirty: new Map(), deleted: new Map(), meta: null, counter: 0, categories: new Map(), writing: false, again: false };
}

const versionOf = (versions: Readonly<Record<string, number>> | undefined, key: string): number => {
  const value = versions?.[key];
  return typeof value === 'number' && Number.isFinite(value) ? value : 0;
};

/** The meta fields that hold an outbox, as they stand now. */
function persistedFields(box: Outbox): Partial<ProjectMeta> {
  const versions: Record<string, number> = {};
  for (const [key, version] of box.dirty) versions[key] = version;
  for (const [key, version] of box.deleted) versions[key] = version;
  return {
    pendingEntityDirtyKeys: [...box.dirty.keys()],
    pendingEntityDeletedKeys: [...box.deleted.keys()],
    pendingEntityMetaDirty: box.meta !== null,
    pendingEntityVersions: versions,
    pendingEntityMetaVersion: box.meta ?? 0,
    pendingChangeCategories: [...box.categories.keys()],
  };
}

/** Writes the outbox into its project's meta; overlapping requests collapse into one more write. */
function persist(box: Outbox): void {
  if (box.writing) {
    box.again = true;
    return;
  }
  box.writing = true;
  // The fields are read inside the transaction, so the write carries the outbox of that moment.
  void setCloudSyncState(box.localId, () => persistedFields(box))
    .catch(() => undefined)
    .finally(() => {
      box.writing = false;
      if (box.again) {
        box.again = false;
        persist(box);
      }
    });
}

function changed(box: Outbox): void {
  persist(box);
  notify();
}

export function bindSyncOutbox(localId: string, persisted: PersistedOutbox = {}, categories: ReadonlyArray<string> = []): void {
  const box = emptyOutbox(localId);
  for (const key of persisted.dirtyKeys ?? []) if (typeof key === 'string') box.dirty.set(key, versionOf(persisted.versions, key));
  for (const key of persisted.deletedKeys ?? []) {
    if (typeof key !== 'string') continue;
    box.dirty.delete(key);
    box.deleted.set(key, versionOf(persisted.versions, key));
  }
  if (persisted.metaDirty) box.meta = typeof persisted.metaVersion === 'number' ? persisted.metaVersion : 0;
  for (const domain of categories) if (typeof domain === 'string') box.categories.set(domain, 0);
  const versions = [...box.dirty.values(), ...box.deleted.values(), box.meta ?? 0];
  box.counter = Math.max(0, ...versions);
  outbox = box;
  notify();
}

/** Releases the outbox; what it holds stays in the project's meta. */
export function unbindSyncOutbox(): void {
  if (!outbox) return;
  outbox = null;
  notify();
}

export const outboxLocalId = (): string | null => outbox?.localId ?? null;

export function markEntityDirty(entity: EntityRef): void {
  const box = outbox;
  if (!box) return;
  const key = entityKey(entity.type, entity.id);
  box.deleted.delete(key);
  box.dirty.set(key, ++box.counter);
  changed(box);
}

export function markEntityDeleted(entity: EntityRef): void {
  const box = outbox;
  if (!box) return;
  const key = entityKey(entity.type, entity.id);
  box.dirty.delete(key);
  box.deleted.set(key, ++box.counter);
  changed(box);
}

export function markProjectMetaDirty(): void {
  const box = outbox;
  if (!box) return;
  box.meta = ++box.counter;
  changed(box);
}

export function addChangeCategory(domain: string): void {
  const box = outbox;
  if (!box || typeof domain !== 'string' || domain === '') return;
  box.categories.set(domain, ++box.counter);
  changed(box);
}

export const EMPTY_SNAPSHOT: OutboxSnapshot = Object.freeze({ dirty: new Map(), deleted: new Map(), meta: null });

export function snapshotOutbox(): OutboxSnapshot {
  if (!outbox) return EMPTY_SNAPSHOT;
  return { dirty: new Map(outbox.dirty), deleted: new Map(outbox.deleted), meta: outbox.meta };
}

export interface CategorySnapshot {
  localId: string | null;
  categories: ReadonlyMap<string, number>;
}

export function snapshotChangeCategories(): CategorySnapshot {
  return { localId: outbox?.localId ?? null, categories: new Map(outbox?.categories ?? []) };
}

export const pendingChangeCategories = (): string[] => [...(outbox?.categories.keys() ?? [])];

/** Removes the keys and versions the snapshot held; later marks of the same keys stay. */
export function acknowledgeOutbox(snapshot: OutboxSnapshot, localId: string | null = outbox?.localId ?? null): void {
  const box = outbox;
  if (!box || box.localId !== localId) return;
  let removed = false;
  for (const [key, version] of snapshot.dirty) {
    if (box.dirty.get(key) === version) {
      box.dirty.delete(key);
      removed = true;
    }
  }
  for (const [key, version] of snapshot.deleted) {
    if (box.deleted.get(key) === version) {
      box.deleted.delete(key);
      removed = true;
    }
  }
  if (snapshot.meta !== null && box.meta === snapshot.meta) {
    box.meta = null;
    removed = true;
  }
  if (removed) changed(box);
}

export function acknowledgeChangeCategories(snapshot: CategorySnapshot): void {
  const box = outbox;
  if (!box || box.localId !== snapshot.localId) return;
  let removed = false;
  for (const [domain, version] of snapshot.categories) {
    if (box.categories.get(domain) === version) {
      box.categories.delete(domain);
      removed = true;
    }
  }
  if (removed) changed(box);
}

export function clearOutbox(): void {
  const box = outbox;
  if (!box) return;
  box.dirty.clear();
  box.deleted.clear();
  box.meta = null;
  changed(box);
}

export function clearChangeCategories(): void {
  const box = outbox;
  if (!box || box.categories.size === 0) return;
  box.categories.clear();
  changed(box);
}

/** "Needs sync": something is waiting to be acknowledged by the cloud. */
export const outboxHasEntries = (): boolean => !!outbox && (outbox.dirty.size > 0 || outbox.deleted.size > 0 || outbox.meta !== null);

export const isOutboxEmptyIn = (meta: Pick<ProjectMeta, 'pendingEntityDirtyKeys' | 'pendingEntityDeletedKeys' | 'pendingEntityMetaDirty'>): boolean =>
  !(meta.pendingEntityDirtyKeys?.length || meta.pendingEntityDeletedKeys?.length || meta.pendingEntityMetaDirty);

/** The outbox fields of the bound project, for a write of its bundle or meta; null for any other. */
export function outboxMarkersFor(localId: string): Partial<ProjectMeta> | null {
  return outbox && outbox.localId === localId ? persistedFields(outbox) : null;
}

export function persistedOutboxOf(meta: ProjectMeta): PersistedOutbox {
  return {
    dirtyKeys: meta.pendingEntityDirtyKeys,
    deletedKeys: meta.pendingEntityDeletedKeys,
    metaDirty: meta.pendingEntityMetaDirty,
    versions: meta.pendingEntityVersions,
    metaVersion: meta.pendingEntityMetaVersion,
  };
}

/**
 * Acknowledges a snapshot in the stored meta of a project whose outbox is no longer bound (a last
 * save sent while the project was being left), so its next opening does not send it again.
 */
export async function acknowledgePersistedOutbox(localId: string, snapshot: OutboxSnapshot): Promise<void> {
  if (outbox?.localId === localId) {
    acknowledgeOutbox(snapshot, localId);
    return;
  }
  await setCloudSyncState(localId, (meta) => {
    const box = emptyOutbox(localId);
    for (const key of meta.pendingEntityDirtyKeys ?? []) box.dirty.set(key, versionOf(meta.pendingEntityVersions, key));
    for (const key of meta.pendingEntityDeletedKeys ?? []) box.deleted.set(key, versionOf(meta.pendingEntityVersions, key));
    if (meta.pendingEntityMetaDirty) box.meta = meta.pendingEntityMetaVersion ?? 0;
    for (const domain of meta.pendingChangeCategories ?? []) box.categories.set(domain, 0);
    for (const [key, version] of snapshot.dirty) if (box.dirty.get(key) === version) box.dirty.delete(key);
    for (const [key, version] of snapshot.deleted) if (box.deleted.get(key) === version) box.deleted.delete(key);
    if (snapshot.meta !== null && box.meta === snapshot.meta) box.meta = null;
    const fields = persistedFields(box);
    return { ...fields, cloudDirty: box.dirty.size > 0 || box.deleted.size > 0 || box.meta !== null };
  }).catch(() => undefined);
}

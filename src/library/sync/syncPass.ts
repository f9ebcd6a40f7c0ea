// One sync pass of the current scope: rounds of pull, reconcile and push until the cloud and
// this device agree, at most four of them. Local entries change only once a listing is in hand,
// so a failure part-way leaves them as they were.
import { canonicalEqual, canonicalJson } from '../../storage/canonicalJson';
import { stripTypeImages } from '../typeImages';
import type { ArchiveReason } from './archive';
import { LibraryTransportError, type DeviceLibraryTransport } from './deviceLibraryService';
import {
  entryKey,
  isEntryId,
  visibleValue,
  syncedFrom,
  withChanges,
  withoutFlag,
  type EntryData,
  type EntryState,
  type LibraryEntry,
  type LibraryEntryKind,
  type RemoteValue,
} from './entries';
import { fingerprintOfText } from './fingerprint';
import { deletedText } from './localRecords';
import { reconcileKey, type PushKind } from './reconcile';

export const MAX_ROUNDS = 4;
export const MISSING_FETCH_LIMIT = 200;
export const BACKEND_DEADLINE_MS = 30_000;
const FAILED_MESSAGE_LENGTH = 200;

export type SyncResult =
  | { skipped: true }
  | { skipped: false; settled: boolean; error: { code: string; message: string } | null };

export interface ScopeView {
  readonly scope: string;
  entries: Map<string, LibraryEntry>;
  deleted: Map<string, string[]>;
  synced: boolean;
}

/** What a pass needs of the engine that runs it. */
export interface SyncHost {
  readonly transport: DeviceLibraryTransport | null;
  readonly now: () => number;
  readonly log: { warn(...args: unknown[]): void };
  imagesDropped: Array<{ kind: LibraryEntryKind; id: string; at: number }>;
  lastSyncAt: number | null;
  syncTarget(): string | null;
  scopeState(scope: string): ScopeView;
  setEntry(state: ScopeView, key: string, next: LibraryEntry | null): void;
  /** When this window last dropped the key, if it did. */
  droppedAt(state: ScopeView, key: string): number | undefined;
  unassignedEntries(): Map<string, LibraryEntry>;
  setUnassigned(key: string, next: LibraryEntry | null): void;
  addToArchive(kind: LibraryEntryKind, id: string, data: EntryData | null, reason: ArchiveReason, scope: string | null): void;
  persistScope(state: ScopeView): boolean;
  persistUnassigned(): void;
  setLastError(error: { scope: string; code: string; message: string; at: number } | null): void;
  unsettledMessage(): string;
  changed(): void;
  isDisposed(): boolean;
}

interface PushOperation {
  key: string;
  kind: LibraryEntryKind;
  id: string;
  op: PushKind;
  lift: boolean;
  expectedToken: string | null;
  /** The state the entry had when the operation was planned; another state means it is stale. */
  produced: EntryState;
}

/** Every backend call gives up after the deadline, as a network failure. */
function withDeadline<T>(call: Promise<T>): Promise<T> {
  let timer: ReturnType<typeof setTimeout> | undefined;
  const deadline = new Promise<never>((_, reject) => {
    timer = setTimeout(() => reject(new LibraryTransportError('The cloud did not answer in time.', 'network')), BACKEND_DEADLINE_MS);
  });
  return Promise.race([call, deadline]).finally(() => clearTimeout(timer));
}

const failureCode = (error: unknown): string => {
  const e = error as { code?: unknown; kind?: unknown } | null;
  if (e && typeof e.code === 'string' && e.code !== '') return e.code;
  if (e && typeof e.kind === 'string' && e.kind !== '') return e.kind;
  return 'unknown';
};
const failureMessage = (error: unknown): string => (error instanceof Error ? error.message : String(error));

export async function runSyncPass(host: SyncHost): Promise<SyncResult> {
  const scope = host.syncTarget();
  const transport = host.transport;
  if (!scope || !transport) return { skipped: true };
  host.setLastError(null);
  try {
    for (let round = 0; round < MAX_ROUNDS; round += 1) {
      const operations = await pullAndReconcile(host, transport, scope);
      if (operations.length === 0 || host.isDisposed()) return settled(host);
      const pushed = await pushOperations(host, transport, scope, operations);
      if (pushed.stopped) return { skipped: false, settled: false, error: pushed.stopped };
      if (!pushed.retry) return settled(host);
    }
    host.setLastError({ scope, code: 'unsettled', message: host.unsettledMessage(), at: host.now() });
    host.changed();
    return { skipped: false, settled: false, error: { code: 'unsettled', message: host.unsettledMessage() } };
  } catch (error) {
    const code = failureCode(error);
    const message = failureMessage(error);
    host.setLastError({ scope, code, message, at: host.now() });
    host.log.warn('[librarySync] sync failed, staying on local state', error);
    host.changed();
    return { skipped: false, settled: false, error: { code, message } };
  }
}

function settled(host: SyncHost): SyncResult {
  host.lastSyncAt = host.now();
  host.changed();
  return { skipped: false, settled: true, error: null };
}

interface RemoteKeyed {
  kind: LibraryEntryKind;
  id: string;
  value: RemoteValue;
}

async function pullAndReconcile(host: SyncHost, transport: DeviceLibraryTransport, scope: string): Promise<PushOperation[]> {
  const listing = await withDeadline(transport.fetchScope(scope));
  const remote = new Map<string, RemoteKeyed>();
  for (const row of listing.rows) {
    if (isEntryId(row.id)) remote.set(entryKey(row.kind, row.id), { kind: row.kind, id: row.id, value: { data: row.data, token: row.token } });
  }

  // Rows this device saw in the cloud but the listing lacks: gone, or moved between two pages.
  const missing = [...host.scopeState(scope).entries.values()].filter((e) => e.base && !remote.has(entryKey(e.kind, e.id)));
  const untouched = new Set(missing.slice(MISSING_FETCH_LIMIT).map((e) => entryKey(e.kind, e.id)));
  for (const entry of missing.slice(0, MISSING_FETCH_LIMIT)) {
    const found = await withDeadline(transport.fetchEntry(scope, entry.kind, entry.id));
    if (found) remote.set(entryKey(entry.kind, entry.id), { kind: entry.kind, id: entry.id, value: found });
  }

  const tombstoneTexts = new Map<string, Set<string>>();
  for (const tombstone of listing.tombstones) {
    if (!isEntryId(tombstone.id)) continue;
    const key = entryKey(tombstone.kind, tombstone.id);
    const texts = tombstoneTexts.get(key) ?? new Set<string>();
    texts.add(canonicalJson(tombstone.data));
    tombstoneTexts.set(key, texts);
  }

  // From here on nothing waits: the listing is applied as one step.
  const state = host.scopeState(scope);
  let dirty = false;
  const fingerprints = new Map<string, string[]>();
  for (const [key, texts] of tombstoneTexts) fingerprints.set(key, [...new Set([...texts].map(fingerprintOfText))].sort());
  if (deletedText(fingerprints) !== deletedText(state.deleted)) {
    state.deleted = fingerprints;
    dirty = true;
  }

  const operations: PushOperation[] = [];
  const keys = new Set([...state.entries.keys(), ...remote.keys()]);
  for (const key of keys) {
    if (untouched.has(key)) continue;
    const local = state.entries.get(key);
    const row = remote.get(key);
    const kind = (local?.kind ?? row?.kind) as LibraryEntryKind;
    const id = (local?.id ?? row?.id) as string;
    try {
      const texts = tombstoneTexts.get(key);
      const facts = {
        tombstoned: texts !== undefined,
        localMatchesTombstone: texts !== undefined && !!local?.data && texts.has(canonicalJson(local.data)),
      };
      const result = reconcileKey(kind, id, local, row?.value ?? null, facts);
      if (result.note === 'remote_deleted' && local) host.addToArchive(kind, id, local.data, 'remote_deleted', scope);
      if (result.next !== (local ?? null)) {
        host.setEntry(state, key, result.next);
        dirty = true;
      }
      if (result.push && result.next && !result.next.flag?.failed) {
        operations.push({
          key,
          kind,
          id,
          op: result.push,
          lift: result.push === 'insert' && facts.tombstoned,
          expectedToken: row?.value.token ?? null,
          produced: result.next.state,
        });
      }
    } catch (error) {
      host.log.warn(`[librarySync] could not reconcile ${kind}/${id}; left untouched`, error);
    }
  }

  if (compareUnassigned(host, state, tombstoneTexts)) host.persistUnassigned();
  const firstSync = !state.synced;
  state.synced = true;
  if (dirty) host.persistScope(state);
  if (dirty || firstSync) host.changed();
  return operations;
}

/** Entries kept aside without a scope, against what this scope now holds. */
function compareUnassigned(host: SyncHost, state: ScopeView, tombstoneTexts: Map<string, Set<string>>): boolean {
  let changed = false;
  for (const [key, loose] of [...host.unassignedEntries()]) {
    if (!loose.data) continue;
    const held = state.entries.get(key);
    const visible = held ? visibleValue(held) : null;
    if (visible && canonicalEqual(visible, loose.data)) {
      host.setUnassigned(key, null);
      changed = true;
      continue;
    }
    let flag = loose.flag;
    if (flag?.differsFrom === state.scope) flag = withoutFlag(flag, 'differsFrom');
    if (flag?.staleDeleted === state.scope) flag = withoutFlag(flag, 'staleDeleted');
    if (visible) flag = { ...flag, differsFrom: state.scope };
    else if (tombstoneTexts.get(key)?.has(canonicalJson(loose.data))) flag = { ...flag, staleDeleted: state.scope };
    if (canonicalJson(flag ?? null) !== canonicalJson(loose.flag ?? null)) {
      host.setUnassigned(key, withChanges(loose, { flag }));
      changed = true;
    }
  }
  return changed;
}

interface PushOutcome {
  retry: boolean;
  stopped: { code: string; message: string } | null;
}

async function pushOperations(host: SyncHost, transport: DeviceLibraryTransport, scope: string, operations: PushOperation[]): Promise<PushOutcome> {
  let retry = false;
  let createdBy: string | null | undefined;
  const state = host.scopeState(scope);
  const current = (key: string) => state.entries.get(key);
  const markFailed = (op: PushOperation, code: string, message: string) => {
    const entry = current(op.key);
    if (!entry) return;
    host.setEntry(state, op.key, withChanges(entry, { flag: { ...entry.flag, failed: { code, message: message.slice(0, FAILED_MESSAGE_LENGTH), at: host.now() } } }));
    host.log.warn(`[librarySync] ${op.kind}/${op.id} cannot be stored and was skipped`);
  };

  try {
    for (const op of operations) {
      if (host.isDisposed()) break;
      const entry = current(op.key);
      if (!entry || entry.state !== op.produced || entry.flag?.failed) continue;
      const sent = entry.data;
      const sentAt = entry.at;
      try {
        if (op.op === 'delete') {
          await withDeadline(transport.removeEntry(scope, op.kind, op.id, op.expectedToken as string));
          host.setEntry(state, op.key, afterDelete(current(op.key)));
        } else {
          let token: string;
          if (op.op === 'insert') {
            if (createdBy === undefined) createdBy = await withDeadline(transport.currentUserId());
            token = await insertOnce(transport, scope, op, sent as EntryData, createdBy, entry.origin === 'confirmed');
          } else {
            token = (await withDeadline(transport.updateEntry(scope, op.kind, op.id, sent as EntryData, op.expectedToken as string))).token;
          }
          // A removal while the write was on its way happened after the value sent was made, and
          // when this window dropped it (if another window's removal reached it, at the latest).
          const removedAt = Math.max(sentAt, host.droppedAt(state, op.key) ?? -Infinity);
          host.setEntry(state, op.key, afterWrite(op, current(op.key), sent as EntryData, token, removedAt));
        }
      } catch (error) {
        const code = failureCode(error);
        const pgCode = (error as { pgCode?: unknown }).pgCode;
        if (code === 'exists' || code === 'stale') {
          retry = true;
        } else if (code === 'refused') {
          const latest = current(op.key);
          if (latest?.state === 'new') host.setEntry(state, op.key, withChanges(latest, { state: 'conflict', conflict: { type: 'recreate_vs_deleted', remote: null } }));
        } else if (code === 'image_ref_invalid') {
          const latest = current(op.key);
          if (!latest || latest.data !== sent) {
            retry = true;
          } else {
            const stripped = stripTypeImages(sent as EntryData);
            if (stripped !== sent) {
              host.setEntry(state, op.key, withChanges(latest, { data: stripped }));
              host.imagesDropped = [...host.imagesDropped.filter((d) => d.kind !== op.kind || d.id !== op.id), { kind: op.kind, id: op.id, at: host.now() }];
              retry = true;
            } else {
              markFailed(op, code, failureMessage(error));
            }
          }
        } else if (typeof pgCode === 'string' && /^2[23]/.test(pgCode) && pgCode !== '23505') {
          markFailed(op, pgCode, failureMessage(error));
        } else {
          const message = failureMessage(error);
          host.setLastError({ scope, code, message, at: host.now() });
          return { retry, stopped: { code, message } };
        }
      }
    }
    return { retry, stopped: null };
  } finally {
    host.persistScope(state);
    host.changed();
  }
}

/** An insert; a refused re-creation the user confirmed is tried once more, lifting the deletion. */
async function insertOnce(transport: DeviceLibraryTransport, scope: string, op: PushOperation, data: EntryData, createdBy: string | null, confirmed: boolean): Promise<string> {
  try {
    return (await withDeadline(transport.insertEntry(scope, op.kind, op.id, data, createdBy, { lift: op.lift }))).token;
  } catch (error) {
    if (failureCode(error) !== 'refused' || op.lift || !confirmed) throw error;
    return (await withDeadline(transport.insertEntry(scope, op.kind, op.id, data, createdBy, { lift: true }))).token;
  }
}

function afterDelete(entry: LibraryEntry | undefined): LibraryEntry | null {
  if (!entry || entry.state === 'deleted') return null;
  // Written again while the deletion was on its way: the cloud no longer has a row to update.
  if (entry.state === 'synced' || entry.state === 'modified') return withChanges(entry, { state: 'new', base: null, token: null, origin: 'edit' });
  return entry;
}

function afterWrite(op: PushOperation, entry: LibraryEntry | undefined, sent: EntryData, token: string, removedAt: number): LibraryEntry {
  const base = { data: sent, token };
  // Removed while the write was on its way: the row now exists and must be deleted next round.
  // The deletion keeps the time of the removal: stamped with the answer's time, it would pass for
  // a later change than another window's write made meanwhile and replace that write unseen.
  if (!entry) return { kind: op.kind, id: op.id, state: 'deleted', data: null, token, base, conflict: null, at: removedAt };
  if (entry.state === 'deleted' || entry.state === 'conflict') return withChanges(entry, { base, token });
  if (canonicalEqual(entry.data, sent)) return syncedFrom(entry.kind, entry.id, { data: entry.data as EntryData, token }, entry.at);
  return withChanges(entry, { state: 'modified', base, token, flag: withoutFlag(entry.flag, 'failed') });
}

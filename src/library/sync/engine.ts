// The library of one local data owner: entries per scope served at once from local storage, the
// local changes (writes, removals, choices), and the sync with the cloud, one pass at a time.
import { translate } from '../../i18n';
import { canonicalEqual } from '../../storage/canonicalJson';
import { mergeArchives, type ArchiveReason, type ArchiveRecord } from './archive';
import type { LibraryCache } from '../../storage/libraryCache';
import type { DeviceLibraryTransport } from './deviceLibraryService';
import {
  copyData,
  entryKey,
  isEntryData,
  isEntryId,
  isEntryKind,
  isLibraryScope,
  syncedFrom,
  visibleValue,
  withChanges,
  type ConflictType,
  type EntryData,
  type EntryFlag,
  type EntryOrigin,
  type EntryState,
  type LibraryEntry,
  type LibraryEntryKind,
} from './entries';
import {
  archiveRecordText,
  deletedText,
  LIBRARY_STORAGE_PREFIX,
  metaRecordText,
  readArchiveRecord,
  readMetaRecord,
  readScopeRecord,
  readUnassignedRecord,
  recordKeys,
  scopeRecordText,
  storagePrefix,
  unassignedRecordText,
  type LibraryStorage,
  type MetaRecord,
} from './localRecords';
import { mergeWithStored, RecordMirror } from './recordMerge';
import { resolveConflictEntry, type ConflictChoice } from './resolution';
import { stageRemove, stageUnassigned, stageWrite } from './staging';
import { runSyncPass, type ScopeView, type SyncHost, type SyncResult } from './syncPass';
import { tombstoneFingerprint } from './fingerprint';

export const AUTO_SYNC_DELAY_MS = 400;
export const HOOK_SYNC_INTERVAL_MS = 15_000;

export interface LibraryListItem {
  id: string;
  data: EntryData;
}

export interface LibraryItemInput {
  kind: string;
  id: string;
  data: unknown;
}

export interface LibraryStatus {
  scope: string | null;
  syncEnabled: boolean;
  scopeSynced: boolean;
  pending: { new: number; modified: number; deleted: number };
  conflicts: Array<{ scope: string; kind: LibraryEntryKind; id: string; type: ConflictType; local: EntryData | null; remote: EntryData | null }>;
  unassigned: Array<{ kind: LibraryEntryKind; id: string; data: EntryData; origin: EntryOrigin | undefined; flag: EntryFlag | undefined }>;
  failed: Array<{ kind: LibraryEntryKind; id: string; state: EntryState; code: string; message: string; at: number }>;
  imagesDropped: Array<{ kind: LibraryEntryKind; id: string; at: number }>;
  lastSyncAt: number | null;
  lastError: { scope: string; code: string; message: string; at: number } | null;
  persistError: { at: number; message: string } | null;
  archived: number;
}

export interface ScopeState {
  readonly scope: string;
  entries: Map<string, LibraryEntry>;
  /** Tombstone fingerprints by key, as the last listing gave them. */
  deleted: Map<string, string[]>;
  deletedSeen: string | null;
  synced: boolean;
  readonly mirror: RecordMirror;
}

export interface EngineLog {
  warn(...args: unknown[]): void;
  error(...args: unknown[]): void;
}

export interface EngineOptions {
  owner: string | null;
  storage: LibraryStorage;
  transport: DeviceLibraryTransport | null;
  onChange: () => void;
  now?: () => number;
  log?: EngineLog;
  /**
   * Merge each record with what other windows stored before writing it, and keep later local
   * changes on a reload. Only switched off to show what goes wrong without it.
   */
  mergeStoredRecords?: boolean;
}

/** Keeps the latest drop of a key: an earlier one never undoes what a later one superseded. */
function droppedAtLatest(mirror: RecordMirror, key: string, at: number): void {
  mirror.droppedAt.set(key, Math.max(mirror.droppedAt.get(key) ?? -Infinity, at));
}

export class LibrarySyncEngine implements SyncHost {
  readonly owner: string | null;
  readonly transport: DeviceLibraryTransport | null;
  readonly log: EngineLog;
  readonly now: () => number;
  private readonly storage: LibraryStorage;
  private readonly keys: ReturnType<typeof recordKeys>;
  private readonly onChange: () => void;
  private readonly merging: boolean;

  private scope: string | null = null;
  private syncEnabled = false;
  private readonly scopes = new Map<string, ScopeState>();
  private unassigned = new Map<string, LibraryEntry>();
  private readonly unassignedMirror = new RecordMirror();
  private archive: ArchiveRecord[] = [];
  private archiveSeen: string | null = null;
  private meta: MetaRecord = { lastScope: null, legacyMigratedAt: null };
  imagesDropped: Array<{ kind: LibraryEntryKind; id: string; at: number }> = [];
  lastSyncAt: number | null = null;
  lastError: LibraryStatus['lastError'] = null;
  private persistError: LibraryStatus['persistError'] = null;

  changeCount = 0;
  private running: Promise<SyncResult> | null = null;
  private passRequested = false;
  private reloadAfterSync = false;
  private autoTimer: ReturnType<typeof setTimeout> | null = null;
  private lastHookSyncAt = -Infinity;
  private disposed = false;
  private listCache = new Map<string, LibraryListItem[]>();
  private statusCache: LibraryStatus | null = null;

  constructor(options: EngineOptions) {
    this.owner = options.owner;
    this.storage = options.storage;
    this.transport = options.transport;
    this.onChange = options.onChange;
    this.now = options.now ?? Date.now;
    this.log = options.log ?? console;
    this.merging = options.mergeStoredRecords ?? true;
    this.keys = recordKeys(storagePrefix(this.owner));
    if (this.owner) this.adoptSharedRecord(this.owner);
    this.unassigned = readUnassignedRecord(this.read(this.keys.unassigned));
    this.unassignedMirror.remember(this.read(this.keys.unassigned), this.unassigned.values());
    this.archiveSeen = this.read(this.keys.archive);
    this.archive = readArchiveRecord(this.archiveSeen);
    this.meta = readMetaRecord(this.read(this.keys.meta));
    if (this.meta.lastScope) {
      this.scope = this.meta.lastScope;
      this.scopeState(this.scope);
    }
  }

  // ---------------------------------------------------------------- reads

  getScope = (): string | null => this.scope;

  get(kind: string, id: string): EntryData | null {
    const key = entryKey(kind, id);
    const state = this.scope ? this.scopes.get(this.scope) : undefined;
    const entry = state?.entries.get(key);
    if (entry) return visibleValue(entry);
    const loose = this.unassigned.get(key);
    return loose && !loose.flag?.staleDeleted ? loose.data : null;
  }

  /** The same list object until the library changes. */
  list(kind: string): LibraryListItem[] {
    const cached = this.listCache.get(kind);
    if (cached) return cached;
    const items: LibraryListItem[] = [];
    const state = this.scope ? this.scopes.get(this.scope) : undefined;
    if (state) {
      for (const entry of state.entries.values()) {
        if (entry.kind !== kind) continue;
        const data = visibleValue(entry);
        if (data) items.push({ id: entry.id, data });
      }
    }
    for (const [key, entry] of this.unassigned) {
      if (entry.kind !== kind || entry.flag?.staleDeleted || !entry.data || state?.entries.has(key)) continue;
      items.push({ id: entry.id, data: entry.data });
    }
    this.listCache.set(kind, items);
    return items;
  }

  hasIn(scope: string, kind: string, id: string): boolean {
    if (!scope) return false;
    const entry = this.scopeState(scope).entries.get(entryKey(kind, id));
    return !!entry && visibleValue(entry) !== null;
  }

  isKnownDeleted(kind: string, id: string, data: unknown, scope: string | null = this.scope): boolean {
    if (!scope) return false;
    const fingerprints = this.scopeState(scope).deleted.get(entryKey(kind, id));
    return !!fingerprints && fingerprints.includes(tombstoneFingerprint(data));
  }

  getArchive = (): ArchiveRecord[] => this.archive.map((record) => ({ ...record }));

  status(): LibraryStatus {
    if (this.statusCache) return this.statusCache;
    const current = this.scope ? this.scopes.get(this.scope) : undefined;
    const pending = { new: 0, modified: 0, deleted: 0 };
    const failed: LibraryStatus['failed'] = [];
    for (const entry of current?.entries.values() ?? []) {
      if (entry.state === 'new' || entry.state === 'modified' || entry.state === 'deleted') pending[entry.state] += 1;
      const flag = entry.flag?.failed;
      if (flag) failed.push({ kind: entry.kind, id: entry.id, state: entry.state, code: flag.code, message: flag.message, at: flag.at });
    }
    const conflicts: LibraryStatus['conflicts'] = [];
    for (const state of this.scopes.values()) {
      for (const entry of state.entries.values()) {
        if (entry.state !== 'conflict' || !entry.conflict) continue;
        conflicts.push({ scope: state.scope, kind: entry.kind, id: entry.id, type: entry.conflict.type, local: entry.data, remote: entry.conflict.remote?.data ?? null });
      }
    }
    this.statusCache = {
      scope: this.scope,
      syncEnabled: this.syncEnabled,
      scopeSynced: !!current?.synced,
      pending,
      conflicts,
      unassigned: [...this.unassigned.values()].map((e) => ({ kind: e.kind, id: e.id, data: e.data as EntryData, origin: e.origin, flag: e.flag })),
      failed,
      imagesDropped: [...this.imagesDropped],
      lastSyncAt: this.lastSyncAt,
      lastError: this.lastError,
      persistError: this.persistError,
      archived: this.archive.length,
    };
    return this.statusCache;
  }

  // ---------------------------------------------------------------- local changes

  put(kind: string, id: string, data: unknown, origin: EntryOrigin = 'edit'): boolean {
    if (!this.validItem(kind, id, data)) {
      this.log.warn(`[librarySync] put ignored: invalid entry ${kind}/${id}`);
      return false;
    }
    this.writeItems(this.scope, [{ kind, id, data: copyData(data as EntryData) }], origin);
    return true;
  }

  putMany(items: ReadonlyArray<LibraryItemInput>): number {
    const valid = items.filter((item) => item && this.validItem(item.kind, item.id, item.data));
    return this.writeItems(this.scope, valid.map((item) => ({ kind: item.kind as LibraryEntryKind, id: item.id, data: copyData(item.data as EntryData) })), 'import');
  }

  putManyIn(scope: string, items: ReadonlyArray<LibraryItemInput>, origin: EntryOrigin = 'edit'): number {
    if (!isLibraryScope(scope)) {
      this.log.warn(`[librarySync] putManyIn ignored: invalid scope ${scope}`);
      return 0;
    }
    const valid = items.filter((item) => item && this.validItem(item.kind, item.id, item.data));
    return this.writeItems(scope, valid.map((item) => ({ kind: item.kind as LibraryEntryKind, id: item.id, data: copyData(item.data as EntryData) })), origin);
  }

  remove(kind: string, id: string): boolean {
    const key = entryKey(kind, id);
    const now = this.now();
    let changed = false;
    const loose = this.unassigned.get(key);
    if (loose) {
      this.addToArchive(loose.kind, loose.id, loose.data, 'reset', null);
      this.unassigned.delete(key);
      this.unassignedMirror.droppedAt.set(key, now);
      this.persistUnassigned();
      changed = true;
    }
    const state = this.scope ? this.scopeState(this.scope) : undefined;
    const entry = state?.entries.get(key);
    if (state && entry) {
      const { next, archived } = stageRemove(entry, now);
      if (archived) this.addToArchive(entry.kind, entry.id, archived, 'reset', state.scope);
      if (next !== entry) {
        this.changeEntry(state, key, next);
        this.persistScope(state);
        changed = true;
      }
    }
    if (changed) this.localChange();
    return changed;
  }

  setScope(scope: string | null): void {
    if (scope === null || scope === '') {
      this.syncEnabled = false;
      this.cancelAutoSync();
      this.changed();
      return;
    }
    this.syncEnabled = true;
    if (scope !== this.scope) {
      this.scope = scope;
      this.scopeState(scope);
      this.meta = { ...this.meta, lastScope: scope };
      this.write(this.keys.meta, metaRecordText(this.meta));
    }
    this.changed();
    void this.sync();
  }

  resolveConflict(kind: string, id: string, choice: ConflictChoice, scope: string | null = this.scope): boolean {
    const state = scope ? this.scopes.get(scope) : undefined;
    const key = entryKey(kind, id);
    const entry = state?.entries.get(key);
    if (!state || !entry) return false;
    const resolution = resolveConflictEntry(entry, choice, this.now());
    if (!resolution) return false;
    if (resolution.archived) this.addToArchive(entry.kind, entry.id, resolution.archived, 'conflict_discarded_local', state.scope);
    this.changeEntry(state, key, resolution.next);
    this.persistScope(state);
    this.localChange();
    return true;
  }

  assignUnassigned(kind: string, id: string): boolean {
    const done = this.assign([entryKey(kind, id)]);
    return done > 0;
  }

  assignAllUnassigned(): number {
    const keys = [...this.unassigned].filter(([, e]) => !e.flag?.staleDeleted && !e.flag?.differsFrom).map(([key]) => key);
    return this.assign(keys);
  }

  discardUnassigned(kind: string, id: string): boolean {
    const key = entryKey(kind, id);
    const loose = this.unassigned.get(key);
    if (!loose) return false;
    this.addToArchive(loose.kind, loose.id, loose.data, 'discarded', null);
    this.unassigned.delete(key);
    this.unassignedMirror.droppedAt.set(key, this.now());
    this.persistUnassigned();
    this.localChange();
    return true;
  }

  discardFailed(kind: string, id: string): boolean {
    const state = this.scope ? this.scopes.get(this.scope) : undefined;
    const key = entryKey(kind, id);
    const entry = state?.entries.get(key);
    if (!state || !entry?.flag?.failed) return false;
    this.addToArchive(entry.kind, entry.id, entry.data, 'discarded', state.scope);
    const next = entry.base && entry.state !== 'new' ? syncedFrom(entry.kind, entry.id, entry.base, this.now()) : null;
    this.changeEntry(state, key, next);
    this.persistScope(state);
    this.localChange();
    return true;
  }

  dismissImagesDropped(): void {
    if (this.imagesDropped.length === 0) return;
    this.imagesDropped = [];
    this.changed();
  }

  private validItem(kind: unknown, id: unknown, data: unknown): kind is LibraryEntryKind {
    return isEntryKind(kind) && isEntryId(id) && isEntryData(data);
  }

  private writeItems(scope: string | null, items: ReadonlyArray<{ kind: LibraryEntryKind; id: string; data: EntryData }>, origin: EntryOrigin): number {
    if (items.length === 0) return 0;
    const now = this.now();
    if (!scope) {
      for (const item of items) this.unassigned.set(entryKey(item.kind, item.id), stageUnassigned({ ...item, origin, now }));
      this.persistUnassigned();
      this.localChange();
      return items.length;
    }
    const state = this.scopeState(scope);
    let looseDropped = false;
    for (const item of items) {
      const key = entryKey(item.kind, item.id);
      state.entries.set(key, stageWrite(state.entries.get(key), { ...item, origin, now }));
      if (scope === this.scope && this.unassigned.delete(key)) looseDropped = true;
    }
    this.persistScope(state);
    if (looseDropped) this.persistUnassigned();
    this.localChange();
    return items.length;
  }

  private assign(keys: ReadonlyArray<string>): number {
    if (!this.scope) return 0;
    const state = this.scopeState(this.scope);
    const now = this.now();
    let count = 0;
    for (const key of keys) {
      const loose = this.unassigned.get(key);
      if (!loose?.data) continue;
      const current = state.entries.get(key);
      const visible = current ? visibleValue(current) : null;
      if (visible && !canonicalEqual(visible, loose.data)) this.addToArchive(loose.kind, loose.id, visible, 'replaced_by_assign', state.scope);
      state.entries.set(key, stageWrite(current, { kind: loose.kind, id: loose.id, data: loose.data, origin: 'assign', now }));
      this.unassigned.delete(key);
      this.unassignedMirror.droppedAt.set(key, now);
      count += 1;
    }
    if (count === 0) return 0;
    this.persistScope(state);
    this.persistUnassigned();
    this.localChange();
    return count;
  }

  // ---------------------------------------------------------------- sync

  /** One pass at a time; a call meanwhile gets the running pass and asks for one more after it. */
  sync(): Promise<SyncResult> {
    if (this.running) {
      this.passRequested = true;
      return this.running;
    }
    this.cancelAutoSync();
    const run = async (): Promise<SyncResult> => {
      let result: SyncResult;
      do {
        this.passRequested = false;
        result = await runSyncPass(this);
      } while (this.passRequested && !this.disposed);
      return result;
    };
    this.running = run().finally(() => {
      this.running = null;
      if (this.reloadAfterSync && !this.disposed) {
        this.reloadAfterSync = false;
        this.reloadFromStorage();
      }
    });
    return this.running;
  }

  /** Going online or becoming visible syncs, at most once per interval. */
  syncFromPageEvent(): void {
    const now = this.now();
    if (now - this.lastHookSyncAt < HOOK_SYNC_INTERVAL_MS) return;
    this.lastHookSyncAt = now;
    void this.sync();
  }

  // SyncHost: what a sync pass reads and writes of this engine.
  syncTarget(): string | null {
    return this.syncEnabled && this.transport ? this.scope : null;
  }

  scopeState(scope: string): ScopeState {
    let state = this.scopes.get(scope);
    if (!state) {
      const text = this.read(this.keys.scope(scope));
      const record = readScopeRecord(text);
      state = { scope, entries: record.entries, deleted: record.deleted, deletedSeen: deletedText(record.deleted), synced: false, mirror: new RecordMirror() };
      state.mirror.remember(text, state.entries.values());
      this.scopes.set(scope, state);
    }
    return state;
  }

  unassignedEntries(): Map<string, LibraryEntry> {
    return this.unassigned;
  }

  /**
   * A sync outcome. A drop is no change made here: it is dated by the last local change of what it
   * drops, so that it never passes for a change later than another window's write it never saw.
   */
  setEntry(state: ScopeState, key: string, next: LibraryEntry | null): void {
    const dropped = state.entries.get(key);
    this.replaceEntry(state, key, next, dropped?.at ?? -Infinity);
  }

  /** A change the user made here: a drop is dated now. */
  private changeEntry(state: ScopeState, key: string, next: LibraryEntry | null): void {
    this.replaceEntry(state, key, next, this.now());
  }

  private replaceEntry(state: ScopeState, key: string, next: LibraryEntry | null, droppedAt: number): void {
    if (next) state.entries.set(key, next);
    else if (state.entries.delete(key)) droppedAtLatest(state.mirror, key, droppedAt);
  }

  droppedAt(state: ScopeView, key: string): number | undefined {
    return this.scopes.get(state.scope)?.mirror.droppedAt.get(key);
  }

  /** A sync outcome, dated as `setEntry` dates one. */
  setUnassigned(key: string, next: LibraryEntry | null): void {
    const dropped = this.unassigned.get(key);
    if (next) this.unassigned.set(key, next);
    else if (this.unassigned.delete(key)) droppedAtLatest(this.unassignedMirror, key, dropped?.at ?? -Infinity);
  }

  addToArchive(kind: LibraryEntryKind, id: string, data: EntryData | null, reason: ArchiveReason, scope: string | null): void {
    if (!data) return;
    this.archive = mergeArchives([{ kind, id, data, reason, scope, at: this.now() }], this.archive);
    this.persistArchive();
  }

  setLastError(error: LibraryStatus['lastError']): void {
    this.lastError = error;
  }

  unsettledMessage = (): string => translate('Il cloud ha continuato a cambiare durante la sincronizzazione: verrà ritentata.');

  // ---------------------------------------------------------------- persistence

  private read(key: string): string | null {
    try {
      return this.storage.getItem(key);
    } catch {
      return null;
    }
  }

  /** Writes one record; a failure keeps the change in memory and is reported, never thrown. */
  private write(key: string, text: string): boolean {
    try {
      this.storage.setItem(key, text);
      if (this.persistError) {
        this.persistError = null;
        this.statusCache = null;
      }
      return true;
    } catch (error) {
      const message = (error as { message?: unknown } | null)?.message;
      this.persistError = { at: this.now(), message: typeof message === 'string' ? message : String(error) };
      this.statusCache = null;
      this.log.warn('[librarySync] persist failed (storage full/unavailable) — changes still apply for this session');
      return false;
    }
  }

  private writeEntries(key: string, text: string, mirror: RecordMirror, entries: Map<string, LibraryEntry>): boolean {
    const ok = this.write(key, text);
    // The library cache keeps a refused text in memory, so what it holds counts as stored.
    if (ok || this.read(key) === text) mirror.remember(text, entries.values());
    mirror.persistFailed = !ok;
    return ok;
  }

  /** The archive as stored now, with this window's own records. */
  private archiveWithStored(): ArchiveRecord[] {
    if (!this.merging) return this.archive;
    const stored = this.read(this.keys.archive);
    if (stored !== this.archiveSeen) {
      this.archive = mergeArchives(this.archive, readArchiveRecord(stored));
      this.archiveSeen = stored;
    }
    return this.archive;
  }

  /** Writes a scope record, merged first with what another window stored meanwhile. */
  persistScope(state: ScopeState): boolean {
    const key = this.keys.scope(state.scope);
    let tookStored = false;
    if (this.merging) {
      const storedText = this.read(key);
      if (storedText !== state.mirror.lastText) {
        const stored = readScopeRecord(storedText);
        const merged = mergeWithStored({ ours: state.entries, stored: stored.entries, mirror: state.mirror, archive: this.archiveWithStored(), scope: state.scope });
        if (merged.tookStored > 0) {
          state.entries = merged.entries;
          tookStored = true;
        }
        this.adoptStoredDeleted(state, stored.deleted);
      }
    }
    if (this.writeEntries(key, scopeRecordText(state.scope, state.entries.values(), state.deleted), state.mirror, state.entries)) {
      state.deletedSeen = deletedText(state.deleted);
    }
    if (tookStored) this.changed();
    return tookStored;
  }

  private adoptStoredDeleted(state: ScopeState, storedDeleted: Map<string, string[]>): void {
    const storedText = deletedText(storedDeleted);
    // Another window listed the tombstones since, and this one did not: theirs is newer.
    if (storedText !== state.deletedSeen && deletedText(state.deleted) === state.deletedSeen) state.deleted = storedDeleted;
    state.deletedSeen = storedText;
  }

  persistUnassigned(): void {
    const key = this.keys.unassigned;
    if (this.merging) {
      const storedText = this.read(key);
      if (storedText !== this.unassignedMirror.lastText) {
        const merged = mergeWithStored({ ours: this.unassigned, stored: readUnassignedRecord(storedText), mirror: this.unassignedMirror, archive: this.archiveWithStored(), scope: null });
        if (merged.tookStored > 0) {
          this.unassigned = merged.entries;
          this.changed();
        }
      }
    }
    this.writeEntries(key, unassignedRecordText(this.unassigned.values()), this.unassignedMirror, this.unassigned);
  }

  private persistArchive(): void {
    this.archiveWithStored();
    const text = archiveRecordText(this.archive);
    if (this.write(this.keys.archive, text)) this.archiveSeen = text;
  }

  /** Another window wrote the library: take its changes, keeping later ones made here. */
  reloadFromStorage(): void {
    if (this.disposed) return;
    if (this.running) {
      this.reloadAfterSync = true;
      return;
    }
    let changed = false;
    const archiveBefore = this.archive.length;
    this.archiveWithStored();
    if (this.archive.length !== archiveBefore) changed = true;
    for (const state of this.scopes.values()) {
      const text = this.read(this.keys.scope(state.scope));
      if (text === state.mirror.lastText) continue;
      const stored = readScopeRecord(text);
      if (!this.merging) {
        state.entries = stored.entries;
        state.deleted = stored.deleted;
        state.mirror.remember(text, stored.entries.values());
        changed = true;
        continue;
      }
      const merged = mergeWithStored({ ours: state.entries, stored: stored.entries, mirror: state.mirror, archive: this.archive, scope: state.scope, keepUnstored: state.mirror.persistFailed });
      state.entries = merged.entries;
      this.adoptStoredDeleted(state, stored.deleted);
      state.mirror.remember(text, stored.entries.values());
      if (merged.tookStored > 0) changed = true;
      if (merged.keptNewer > 0) this.persistScope(state);
    }
    const looseText = this.read(this.keys.unassigned);
    if (looseText !== this.unassignedMirror.lastText) {
      const stored = readUnassignedRecord(looseText);
      const merged = this.merging
        ? mergeWithStored({ ours: this.unassigned, stored, mirror: this.unassignedMirror, archive: this.archive, scope: null, keepUnstored: this.unassignedMirror.persistFailed })
        : { entries: stored, tookStored: 1, keptNewer: 0 };
      this.unassigned = merged.entries;
      this.unassignedMirror.remember(looseText, stored.values());
      if (merged.tookStored > 0) changed = true;
      if (merged.keptNewer > 0) this.persistUnassigned();
    }
    if (changed) this.changed();
  }

  /**
   * Resolves once what was written so far reached the device (the library cache writes behind
   * the page); true when it did, false when storing failed.
   */
  async whenPersisted(): Promise<boolean> {
    const cache = this.storage as Partial<Pick<LibraryCache, 'whenIdle' | 'lastError'>>;
    await cache.whenIdle?.();
    const failure = cache.lastError?.() ?? null;
    if (failure) this.setPersistStatus(failure);
    return this.persistError === null;
  }

  /** The library cache's persistence status: a failure to report, or null once writes get through. */
  setPersistStatus(error: Error | null): void {
    const next = error ? { at: this.now(), message: error.message } : null;
    if ((next === null) === (this.persistError === null)) return;
    this.persistError = next;
    this.changed();
  }

  /** An account's library kept under the old key without owner moves under its prefix once. */
  private adoptSharedRecord(owner: string): void {
    if (this.read(this.keys.adopted) !== null) return;
    const target = this.keys.scope(`acct:${owner}`);
    const old = this.read(`${LIBRARY_STORAGE_PREFIX}:scope:acct:${owner}`);
    if (old !== null && this.read(target) === null) this.write(target, old);
    this.write(this.keys.adopted, new Date(this.now()).toISOString());
  }

  // ---------------------------------------------------------------- notifications and timers

  changed(): void {
    this.changeCount += 1;
    this.listCache = new Map();
    this.statusCache = null;
    if (!this.disposed) this.onChange();
  }

  localChange(): void {
    this.changed();
    if (!this.syncEnabled || this.disposed) return;
    this.cancelAutoSync();
    this.autoTimer = setTimeout(() => {
      this.autoTimer = null;
      void this.sync();
    }, AUTO_SYNC_DELAY_MS);
  }

  private cancelAutoSync(): void {
    if (this.autoTimer !== null) clearTimeout(this.autoTimer);
    this.autoTimer = null;
  }

  isDisposed = (): boolean => this.disposed;

  dispose(): void {
    this.disposed = true;
    this.cancelAutoSync();
  }
}

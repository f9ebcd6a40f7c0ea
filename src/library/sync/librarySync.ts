// The library facade: one for the whole front end, rebuilt when the local data owner changes
// (another account's prefix, or memory only when signed out), with subscribers that stay.
import { useSyncExternalStore } from 'react';
import { getLibraryCache } from '../../storage/libraryCache';
import { getLocalDataOwner, subscribeLocalDataOwner } from '../../storage/localDataOwner';
import { pageLocalStorage } from '../../storage/webStorage';
import type { DeviceLibraryTransport } from './deviceLibraryService';
import { LibrarySyncEngine, type LibraryItemInput, type LibraryListItem, type LibraryStatus } from './engine';
import type { EntryData, EntryOrigin } from './entries';
import { MemoryLibraryStorage, type LibraryStorage } from './localRecords';
import type { ConflictChoice } from './resolution';
import type { SyncResult } from './syncPass';

export type { LibraryItemInput, LibraryListItem, LibraryStatus, SyncResult };

type Listener = () => void;

interface FacadeSettings {
  transport: DeviceLibraryTransport | null;
  /** Where an owner's library is kept; the page's library cache, else its local storage. */
  storageFor: (owner: string | null) => LibraryStorage;
  mergeStoredRecords: boolean;
}

function pageStorageFor(owner: string | null): LibraryStorage {
  if (!owner) return new MemoryLibraryStorage();
  return getLibraryCache() ?? pageLocalStorage() ?? new MemoryLibraryStorage();
}

const settings: FacadeSettings = { transport: null, storageFor: pageStorageFor, mergeStoredRecords: true };
let engine: LibrarySyncEngine | null = null;
let recreations = -1;
let ownerWatch: (() => void) | null = null;
const listeners = new Set<Listener>();

function notify(): void {
  for (const listener of [...listeners]) {
    try {
      listener();
    } catch (error) {
      console.error('[librarySync] listener failed', error);
    }
  }
}

function rebuild(owner: string | null): LibrarySyncEngine {
  engine?.dispose();
  recreations += 1;
  const next: LibrarySyncEngine = new LibrarySyncEngine({
    owner,
    storage: settings.storageFor(owner),
    transport: settings.transport,
    mergeStoredRecords: settings.mergeStoredRecords,
    onChange: () => {
      if (engine === next) notify();
    },
  });
  engine = next;
  notify();
  return next;
}

function current(): LibrarySyncEngine {
  ownerWatch ??= subscribeLocalDataOwner((owner) => {
    if (owner !== engine?.owner) rebuild(owner);
  });
  return engine ?? rebuild(getLocalDataOwner());
}

/** Installed once at start-up: the backend the library syncs with. */
export function configureLibrarySync(options: { transport: DeviceLibraryTransport | null }): void {
  settings.transport = options.transport;
  rebuild(getLocalDataOwner());
}

export const libraryTransport = (): DeviceLibraryTransport | null => settings.transport;

export const librarySync = {
  get: (kind: string, id: string): EntryData | null => current().get(kind, id),
  list: (kind: string): LibraryListItem[] => current().list(kind),
  put: (kind: string, id: string, data: unknown): boolean => current().put(kind, id, data),
  putMany: (items: ReadonlyArray<LibraryItemInput>): number => current().putMany(items),
  putManyIn: (scope: string, items: ReadonlyArray<LibraryItemInput>, origin?: EntryOrigin): number => current().putManyIn(scope, items, origin),
  hasIn: (scope: string, kind: string, id: string): boolean => current().hasIn(scope, kind, id),
  remove: (kind: string, id: string): boolean => current().remove(kind, id),
  setScope: (scope: string | null): void => current().setScope(scope),
  getScope: (): string | null => current().getScope(),
  sync: (): Promise<SyncResult> => current().sync(),
  status: (): LibraryStatus => current().status(),
  resolveConflict: (kind: string, id: string, choice: ConflictChoice, scope?: string): boolean => current().resolveConflict(kind, id, choice, scope),
  assignUnassigned: (kind: string, id: string): boolean => current().assignUnassigned(kind, id),
  assignAllUnassigned: (): number => current().assignAllUnassigned(),
  discardUnassigned: (kind: string, id: string): boolean => current().discardUnassigned(kind, id),
  discardFailed: (kind: string, id: string): boolean => current().discardFailed(kind, id),
  dismissImagesDropped: (): void => current().dismissImagesDropped(),
  isKnownDeleted: (kind: string, id: string, data: unknown, scope?: string): boolean => current().isKnownDeleted(kind, id, data, scope),
  getArchive: () => current().getArchive(),
  /** Resolves once local writes so far reached the device: false when storing them failed. */
  whenPersisted: (): Promise<boolean> => current().whenPersisted(),
  subscribe(listener: Listener): () => void {
    listeners.add(listener);
    return () => {
      listeners.delete(listener);
    };
  },
  /** Changes on every change, across rebuilds of the facade too. */
  getVersion: (): number => {
    const active = current();
    return 1_000_000 * recreations + active.changeCount;
  },
  /** Page events: another window wrote the library, the page came back online or into view, storage status. */
  reloadFromStorage: (): void => current().reloadFromStorage(),
  syncFromPageEvent: (): void => current().syncFromPageEvent(),
  setPersistStatus: (error: Error | null): void => current().setPersistStatus(error),
};

const listCaches = new Map<string, { source: LibraryListItem[]; result: LibraryListItem[] }>();

/** The entries of one kind; the previous array while ids and data objects are the same. */
export function listLibraryEntries(kind: string): LibraryListItem[] {
  const source = librarySync.list(kind);
  const cached = listCaches.get(kind);
  if (cached?.source === source) return cached.result;
  const same = cached && cached.result.length === source.length && cached.result.every((item, i) => item.id === source[i].id && item.data === source[i].data);
  const result = same ? cached.result : source;
  listCaches.set(kind, { source, result });
  return result;
}

/** Sets the library scope the workspace works in; a scope (not none) starts a sync. */
export function setLibraryScope(scope: string | null): void {
  librarySync.setScope(scope);
}

export const syncLibrary = (): Promise<SyncResult> => librarySync.sync();
export const libraryStatus = (): LibraryStatus => librarySync.status();

/** The library status for views, re-rendered on every library change. */
export function useLibraryStatus(): LibraryStatus {
  return useSyncExternalStore(librarySync.subscribe, libraryStatus, libraryStatus);
}

/** Tests and benchmarks: a fresh facade over the given storage and transport. */
export function resetLibrarySyncForTests(options: Partial<FacadeSettings> = {}): void {
  settings.transport = options.transport ?? null;
  settings.storageFor = options.storageFor ?? pageStorageFor;
  settings.mergeStoredRecords = options.mergeStoredRecords ?? true;
  listCaches.clear();
  rebuild(getLocalDataOwner());
}

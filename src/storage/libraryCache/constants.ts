// Names of the device library cache: its database, row key forms, channel and lock.

export const LIBRARY_CACHE_DB = 'quorl-library-cache';
export const KV_STORE = 'kv';
export const LIBRARY_KEY_PREFIX = 'quorl-library-v2:';
export const CONSUMED_PREFIX = 'quorl-library-consumed:';
export const RECOVERY_PREFIX = 'quorl-library-recovery:';
export const LIBRARY_CHANNEL = 'quorl-library-cache';
export const MIGRATION_LOCK = 'quorl-library-migration';
export const OPEN_TIMEOUT_MS = 8_000;
export const CANCEL_POLL_MS = 250;

export const isLibraryKey = (key: unknown): key is string => typeof key === 'string' && key.startsWith(LIBRARY_KEY_PREFIX);
export const consumedKey = (libraryKey: string): string => `${CONSUMED_PREFIX}${libraryKey}`;

export interface LibraryCacheRow {
  key: string;
  value: string;
}

export interface LockFacility {
  request<T>(name: string, callback: () => Promise<T>): Promise<T>;
}

export interface ChannelLike {
  postMessage(message: unknown): void;
  close(): void;
  onmessage: ((event: { data: unknown }) => void) | null;
}

/** The platform parts the cache uses; each may be missing, and tests pass their own. */
export interface LibraryCachePlatform {
  indexedDB?: IDBFactory | null;
  localStorage?: Storage | null;
  locks?: LockFacility | null;
  openChannel?: ((name: string) => ChannelLike) | null;
}

// The device data removal of the account profile only sets a flag and reloads; the wipe itself
// runs here, first thing at the next start, before the application opens any database itself,
// so only other windows or tabs can block a deletion.

export const DEVICE_WIPE_FLAG_KEY = 'quorl-device-wipe-pending';
export const DEVICE_WIPE_BLOCK_TIMEOUT_MS = 3000;

/** The application's indexed databases, in the order a wipe deletes them. */
export const LOCAL_DATABASES = Object.freeze([
  'ra-rivedirud-projects',
  'quorl-revisions',
  'quorl-recovery',
  'quorl-attachments',
  'quorl-templates',
  'quorl-file-cache',
  'quorl-library-image-cache',
  'quorl-agent-proposals',
  'quorl-agent-consents',
  'quorl-library-cache',
] as const);

export interface DeviceWipeResult {
  ok: boolean;
  /** Databases that could not be deleted, then "web-storage" when clearing storage failed. */
  failed: string[];
}

/** Web-storage keys of the application; "sb-" keys hold the backend client's sign-in session. */
export function isAppStorageKey(key: string): boolean {
  return key.startsWith('quorl-') || key.startsWith('ra-rivedirud-') || key.startsWith('sb-') || key === 'loglevel';
}

interface WipeOptions {
  local?: Storage;
  session?: Storage;
  idb?: IDBFactory;
  timeoutMs?: number;
}

function deleteDatabase(idb: IDBFactory, name: string, timeoutMs: number): Promise<boolean> {
  return new Promise((resolve) => {
    let timer: ReturnType<typeof setTimeout> | undefined;
    const settle = (deleted: boolean) => {
      clearTimeout(timer);
      resolve(deleted);
    };
    try {
      const request = idb.deleteDatabase(name);
      request.onsuccess = () => settle(true);
      request.onerror = () => settle(false);
      // Another tab holds the database open; give it a moment to let go, then count it failed.
      request.onblocked = () => {
        if (timer === undefined) timer = setTimeout(() => settle(false), timeoutMs);
      };
    } catch {
      settle(false);
    }
  });
}

function clearAppKeys(storage: Storage): void {
  const keys: string[] = [];
  for (let i = 0; i < storage.length; i++) {
    const key = storage.key(i);
    if (key !== null && key !== DEVICE_WIPE_FLAG_KEY && isAppStorageKey(key)) keys.push(key);
  }
  for (const key of keys) storage.removeItem(key);
}

const pageStorage = (name: 'localStorage' | 'sessionStorage'): Storage | undefined => {
  try {
    return globalThis[name];
  } catch {
    return undefined;
  }
};

export async function runPendingDeviceWipe(options: WipeOptions = {}): Promise<DeviceWipeResult | null> {
  const local = 'local' in options ? options.local : pageStorage('localStorage');
  const session = 'session' in options ? options.session : pageStorage('sessionStorage');
  const idb = 'idb' in options ? options.idb : globalThis.indexedDB;
  const timeoutMs = options.timeoutMs ?? DEVICE_WIPE_BLOCK_TIMEOUT_MS;

  try {
    if (local?.getItem(DEVICE_WIPE_FLAG_KEY) !== '1') return null;
  } catch {
    return null;
  }

  const failed: string[] = [];
  if (idb) {
    for (const name of LOCAL_DATABASES) {
      if (!(await deleteDatabase(idb, name, timeoutMs))) failed.push(name);
    }
  }
  try {
    if (session) clearAppKeys(session);
    if (local) {
      clearAppKeys(local);
      // An incomplete wipe keeps the flag so the next start tries again.
      if (failed.length === 0) local.removeItem(DEVICE_WIPE_FLAG_KEY);
    }
  } catch {
    failed.push('web-storage');
  }
  return { ok: failed.length === 0, failed };
}

// Where the sign-in session is kept. "Stay signed in" writes it to local storage; otherwise it goes
// to session storage so the sign-in ends with the tab. When the browser refuses a store (private
// mode, full quota) the session degrades to session-only or memory-only and is marked volatile,
// so the user can be told that it will not survive a restart. Nothing here ever throws.

export const REMEMBER_KEY = 'quorl-auth-remember';

/** The part of the Web Storage interface this module needs. */
export interface KeyValueStore {
  getItem(key: string): string | null;
  setItem(key: string, value: string): void;
  removeItem(key: string): void;
}

export interface RememberMeStorage {
  getItem(key: string): string | null;
  setItem(key: string, value: string): void;
  removeItem(key: string): void;
  isRemembered(): boolean;
  setRemembered(remember: boolean): void;
  isVolatile(): boolean;
  subscribe(listener: () => void): () => void;
}

type StoreName = 'local' | 'session';

/** A store that falls back to a private in-memory map when the platform store cannot be reached. */
function memoryStore(): KeyValueStore {
  const values = new Map<string, string>();
  return {
    getItem: (key) => values.get(key) ?? null,
    setItem: (key, value) => void values.set(key, value),
    removeItem: (key) => void values.delete(key),
  };
}

function attempt(action: () => void): boolean {
  try {
    action();
    return true;
  } catch {
    return false;
  }
}

export function createRememberMeStorage(stores: { local: KeyValueStore; session: KeyValueStore }): RememberMeStorage {
  const { local, session } = stores;
  const byName: Record<StoreName, KeyValueStore> = { local, session };
  let rememberOverride: boolean | null = null;
  const memory = new Map<string, string>();
  const volatileKeys = new Set<string>();
  const failedRemovals: Record<StoreName, Set<string>> = { local: new Set(), session: new Set() };
  const listeners = new Set<() => void>();

  function changeVolatile(change: () => void): void {
    const before = volatileKeys.size > 0;
    change();
    if (before !== volatileKeys.size > 0) for (const listener of [...listeners]) listener();
  }

  function isRemembered(): boolean {
    if (rememberOverride !== null) return rememberOverride;
    try {
      return local.getItem(REMEMBER_KEY) !== '0';
    } catch {
      return true;
    }
  }

  function write(name: StoreName, key: string, value: string): boolean {
    const ok = attempt(() => byName[name].setItem(key, value));
    if (ok) failedRemovals[name].delete(key);
    return ok;
  }

  function remove(name: StoreName, key: string): void {
    if (attempt(() => byName[name].removeItem(key))) failedRemovals[name].delete(key);
    else failedRemovals[name].add(key);
  }

  function read(name: StoreName, key: string): string | null {
    if (failedRemovals[name].has(key)) return null;
    try {
      return byName[name].getItem(key);
    } catch {
      return null;
    }
  }

  return {
    getItem(key) {
      const inMemory = memory.get(key);
      if (inMemory !== undefined) return inMemory;
      return read('session', key) ?? read('local', key);
    },

    setItem(key, value) {
      const remembered = isRemembered();
      const primary: StoreName = remembered ? 'local' : 'session';
      const other: StoreName = remembered ? 'session' : 'local';
      if (write(primary, key, value)) {
        memory.delete(key);
        remove(other, key);
        changeVolatile(() => volatileKeys.delete(key));
        return;
      }
      remove('local', key);
      if (remembered && write('session', key, value)) {
        memory.delete(key);
      } else {
        remove('session', key);
        memory.set(key, value);
      }
      changeVolatile(() => volatileKeys.add(key));
    },

    removeItem(key) {
      memory.delete(key);
      remove('local', key);
      remove('session', key);
      changeVolatile(() => volatileKeys.delete(key));
    },

    isRemembered,

    setRemembered(remember) {
      rememberOverride = remember;
      attempt(() => local.setItem(REMEMBER_KEY, remember ? '1' : '0'));
    },

    isVolatile: () => volatileKeys.size > 0,

    subscribe(listener) {
      listeners.add(listener);
      return () => void listeners.delete(listener);
    },
  };
}

/** The page's store, or a memory map when merely touching it throws (some privacy settings do). */
function pageStore(name: 'localStorage' | 'sessionStorage'): KeyValueStore {
  try {
    const store = typeof window !== 'undefined' ? window[name] : undefined;
    if (store) return store;
  } catch {
    // fall through to memory
  }
  return memoryStore();
}

export const rememberMeStorage: RememberMeStorage = createRememberMeStorage({
  local: pageStore('localStorage'),
  session: pageStore('sessionStorage'),
});

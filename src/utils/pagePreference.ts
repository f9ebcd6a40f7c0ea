// A small page-wide preference kept in local storage: one value with its subscribers, which
// follows a change made in another window. A value that storage refuses holds for this page.
import { useSyncExternalStore } from 'react';

export interface PagePreference<T extends string> {
  get(): T;
  /** Anything but a valid value is ignored. */
  set(value: unknown): void;
  use(): T;
  /** Follows a change made in another window; a cleared storage counts as a change. */
  installSync(target: Window): () => void;
}

export function createPagePreference<T extends string>(key: string, isValid: (value: unknown) => value is T, fallback: T): PagePreference<T> {
  const readStored = (): T => {
    try {
      const stored = localStorage.getItem(key);
      return isValid(stored) ? stored : fallback;
    } catch {
      return fallback;
    }
  };
  let current = readStored();
  const listeners = new Set<() => void>();
  const notify = () => listeners.forEach((listener) => listener());
  const subscribe = (listener: () => void) => {
    listeners.add(listener);
    return () => void listeners.delete(listener);
  };
  const get = () => current;
  return {
    get,
    set(value) {
      if (!isValid(value) || value === current) return;
      current = value;
      try {
        localStorage.setItem(key, value);
      } catch {
        // Kept for this page only.
      }
      notify();
    },
    use: () => useSyncExternalStore(subscribe, get),
    installSync(target) {
      const onStorage = (event: StorageEvent) => {
        if (event.key !== null && event.key !== key) return;
        const next = readStored();
        if (next === current) return;
        current = next;
        notify();
      };
      target.addEventListener('storage', onStorage);
      return () => target.removeEventListener('storage', onStorage);
    },
  };
}

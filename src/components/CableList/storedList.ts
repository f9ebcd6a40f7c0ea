// A list kept in local storage as JSON, for this device and browser profile only: read once, kept
// in memory, written whole on every change and followed across windows through the storage event.
// A missing or unreadable value gives the fallback list.
import { useSyncExternalStore } from 'react';

export interface StoredList<T> {
  get(): readonly T[];
  set(list: readonly T[]): void;
  use(): readonly T[];
}

export function storedList<T>(key: string, parse: (value: unknown) => T[] | null, fallback: () => T[]): StoredList<T> {
  let cached: readonly T[] | null = null;
  const listeners = new Set<() => void>();
  const notify = () => listeners.forEach((listener) => listener());

  const get = (): readonly T[] => {
    if (cached) return cached;
    let parsed: T[] | null = null;
    try {
      const text = localStorage.getItem(key);
      parsed = text === null ? null : parse(JSON.parse(text));
    } catch {
      parsed = null;
    }
    cached = Object.freeze(parsed ?? fallback());
    return cached;
  };

  const set = (list: readonly T[]) => {
    cached = Object.freeze([...list]);
    try {
      localStorage.setItem(key, JSON.stringify(cached));
    } catch {
      // Kept in memory for this page when the storage refuses it.
    }
    notify();
  };

  const onStorage = (event: StorageEvent) => {
    if (event.key !== null && event.key !== key) return;
    cached = null;
    notify();
  };

  const subscribe = (listener: () => void) => {
    if (listeners.size === 0 && typeof window !== 'undefined') window.addEventListener('storage', onStorage);
    listeners.add(listener);
    return () => {
      listeners.delete(listener);
      if (listeners.size === 0 && typeof window !== 'undefined') window.removeEventListener('storage', onStorage);
    };
  };

  return { get, set, use: () => useSyncExternalStore(subscribe, get, get) };
}

// The current terms, loaded once and shared by every screen that shows legal links. The terms
// gate writes what it reads here too, so a check refreshes every subscriber.
import { useSyncExternalStore } from 'react';
import type { CurrentTerms } from './termsService';

export interface CurrentTermsStore {
  get(): CurrentTerms | null;
  set(terms: CurrentTerms | null): void;
  subscribe(listener: () => void): () => void;
  /** Loads once for the first subscriber; loads running at the same time share one request. */
  ensureLoaded(): Promise<void>;
}

export function createCurrentTermsStore(load: () => Promise<CurrentTerms | null>): CurrentTermsStore {
  let terms: CurrentTerms | null = null;
  let loaded = false;
  let inFlight: Promise<void> | null = null;
  const listeners = new Set<() => void>();

  const set = (next: CurrentTerms | null) => {
    loaded = true;
    terms = next;
    for (const listener of [...listeners]) listener();
  };

  const ensureLoaded = (): Promise<void> => {
    if (loaded) return Promise.resolve();
    if (!inFlight) {
      inFlight = load()
        .then(set, () => {
          // A failed load leaves the links hidden; the next subscriber tries again.
        })
        .finally(() => {
          inFlight = null;
        });
    }
    return inFlight;
  };

  return {
    get: () => terms,
    set,
    subscribe(listener) {
      listeners.add(listener);
      if (listeners.size === 1) void ensureLoaded();
      return () => void listeners.delete(listener);
    },
    ensureLoaded,
  };
}

export function useCurrentTermsFrom(store: CurrentTermsStore): CurrentTerms | null {
  return useSyncExternalStore(store.subscribe, store.get, store.get);
}

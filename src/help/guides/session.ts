// The guides shown since this page loaded: memory only, so each opening of Quorl starts afresh.
import { useSyncExternalStore } from 'react';

let seen = new Set<string>();
let version = 0;
const listeners = new Set<() => void>();

export const hasSeenGuide = (id: string): boolean => seen.has(id);

export function markGuideSeen(id: string): void {
  if (seen.has(id)) return;
  seen = new Set(seen).add(id);
}

/** Reviewing all guides brings them back in this session too. */
export function clearSeenGuides(): void {
  seen = new Set();
  version += 1;
  listeners.forEach((listener) => listener());
}

export function useSeenGuidesVersion(): number {
  return useSyncExternalStore(
    (listener) => {
      listeners.add(listener);
      return () => listeners.delete(listener);
    },
    () => version,
  );
}

export const seenGuides = (): ReadonlySet<string> => seen;

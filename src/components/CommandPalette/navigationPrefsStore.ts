// The signed-in account's navigation preferences on this device. Signed out there is nothing to
// read or write; the owner is set by whoever follows the sign-in state.
import { useSyncExternalStore } from 'react';
import { emptyNavigationPrefs, parseNavigationPrefs, type NavigationPrefs } from './navigationPrefs';

export const NAVIGATION_PREFS_KEY_PREFIX = 'quorl-navigation-prefs:';

const SIGNED_OUT: NavigationPrefs = Object.freeze(emptyNavigationPrefs());
let owner: string | null = null;
let cached: NavigationPrefs | null = null;
const listeners = new Set<() => void>();
const notify = () => listeners.forEach((listener) => listener());

function read(): NavigationPrefs {
  if (owner === null) return SIGNED_OUT;
  if (cached) return cached;
  try {
    cached = parseNavigationPrefs(localStorage.getItem(NAVIGATION_PREFS_KEY_PREFIX + owner));
  } catch {
    cached = emptyNavigationPrefs();
  }
  return cached;
}

export function setNavigationPrefsOwner(ownerId: string | null): void {
  if (ownerId === owner) return;
  owner = ownerId;
  cached = null;
  notify();
}

export const getNavigationPrefs = read;

export function updateNavigationPrefs(change: (prefs: NavigationPrefs) => NavigationPrefs): void {
  if (owner === null) return;
  const before = read();
  const after = change(before);
  if (after === before) return;
  cached = after;
  try {
    localStorage.setItem(NAVIGATION_PREFS_KEY_PREFIX + owner, JSON.stringify(after));
  } catch {
    // Kept in memory for this page.
  }
  notify();
}

function subscribe(listener: () => void): () => void {
  listeners.add(listener);
  return () => listeners.delete(listener);
}

export function useNavigationPrefs(): NavigationPrefs {
  return useSyncExternalStore(subscribe, read);
}

/** Another window changed the prefs (or cleared the storage): read them again. */
export function installNavigationPrefsSync(target: Window): () => void {
  const onStorage = (event: StorageEvent) => {
    if (event.key !== null && !event.key.startsWith(NAVIGATION_PREFS_KEY_PREFIX)) return;
    cached = null;
    notify();
  };
  target.addEventListener('storage', onStorage);
  return () => target.removeEventListener('storage', onStorage);
}

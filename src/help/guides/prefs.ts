// The guides' choices on this device, kept under one storage key and shared with other windows.
import { useSyncExternalStore } from 'react';

export const HELP_GUIDES_KEY = 'quorl-help-guides';
const MAX_DISMISSED = 100;
const MAX_ID_LENGTH = 60;

export interface HelpGuidePrefs {
  v: 1;
  enabled: boolean;
  dismissed: string[];
}

export const defaultGuidePrefs = (): HelpGuidePrefs => ({ v: 1, enabled: true, dismissed: [] });

export function parseGuidePrefs(raw: string | null): HelpGuidePrefs {
  let value: unknown;
  try {
    value = raw === null ? null : JSON.parse(raw);
  } catch {
    return defaultGuidePrefs();
  }
  if (!value || typeof value !== 'object' || Array.isArray(value)) return defaultGuidePrefs();
  const stored = value as Record<string, unknown>;
  if (stored.v !== 1) return defaultGuidePrefs();
  const dismissed: string[] = [];
  if (Array.isArray(stored.dismissed)) {
    for (const id of stored.dismissed) {
      if (typeof id !== 'string' || id.length < 1 || id.length > MAX_ID_LENGTH || dismissed.includes(id)) continue;
      dismissed.push(id);
      if (dismissed.length === MAX_DISMISSED) break;
    }
  }
  return { v: 1, enabled: stored.enabled !== false, dismissed };
}

let cached: HelpGuidePrefs | null = null;
let saveFailed = false;
const listeners = new Set<() => void>();

function readStored(): HelpGuidePrefs {
  try {
    return parseGuidePrefs(window.localStorage.getItem(HELP_GUIDES_KEY));
  } catch {
    return cached ?? defaultGuidePrefs();
  }
}

const notify = () => listeners.forEach((listener) => listener());

export function getGuidePrefs(): HelpGuidePrefs {
  if (!cached) cached = readStored();
  return cached;
}

export const guideSaveFailed = (): boolean => saveFailed;

const samePrefs = (a: HelpGuidePrefs, b: HelpGuidePrefs) => a.enabled === b.enabled && a.dismissed.length === b.dismissed.length && a.dismissed.every((id, i) => id === b.dismissed[i]);

/** Re-reads storage first, so that a change made in another window is not overwritten. */
export function updateGuidePrefs(change: (prefs: HelpGuidePrefs) => HelpGuidePrefs): void {
  const read = readStored();
  const next = change(read);
  cached = next;
  if (samePrefs(read, next)) {
    notify();
    return;
  }
  try {
    window.localStorage.setItem(HELP_GUIDES_KEY, JSON.stringify(next));
    saveFailed = false;
  } catch {
    // Storage full or blocked: the choice still holds for this session.
    saveFailed = true;
  }
  notify();
}

export const dismissGuide = (id: string) => (prefs: HelpGuidePrefs): HelpGuidePrefs =>
  prefs.dismissed.includes(id) ? prefs : { ...prefs, dismissed: [...prefs.dismissed, id].slice(0, MAX_DISMISSED) };

export const setGuidesEnabled = (enabled: boolean) => (prefs: HelpGuidePrefs): HelpGuidePrefs => ({ ...prefs, enabled });

export const resetGuides = (prefs: HelpGuidePrefs): HelpGuidePrefs => (prefs.enabled && prefs.dismissed.length === 0 ? prefs : defaultGuidePrefs());

function onStorage(event: StorageEvent) {
  if (event.key !== null && event.key !== HELP_GUIDES_KEY) return;
  cached = null;
  notify();
}

export function subscribeGuidePrefs(listener: () => void): () => void {
  if (listeners.size === 0) window.addEventListener('storage', onStorage);
  listeners.add(listener);
  return () => {
    listeners.delete(listener);
    if (listeners.size === 0) window.removeEventListener('storage', onStorage);
  };
}

export const useGuidePrefs = (): HelpGuidePrefs => useSyncExternalStore(subscribeGuidePrefs, getGuidePrefs);
export const useGuideSaveFailed = (): boolean => useSyncExternalStore(subscribeGuidePrefs, guideSaveFailed);

/** For tests: forget the cached value and the failure flag, as a new page would. */
export function resetGuidePrefsCache(): void {
  cached = null;
  saveFailed = false;
}

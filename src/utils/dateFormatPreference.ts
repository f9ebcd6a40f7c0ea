// The preferred print date format: one page-wide value, followed by every view and every window.
import { useSyncExternalStore } from 'react';
import { DEFAULT_DATE_FORMAT, isDateFormat, type DateFormatId } from './dates';

export const DATE_FORMAT_STORAGE_KEY = 'quorl-date-format';

function readStored(): DateFormatId {
  try {
    const stored = localStorage.getItem(DATE_FORMAT_STORAGE_KEY);
    return isDateFormat(stored) ? stored : DEFAULT_DATE_FORMAT;
  } catch {
    return DEFAULT_DATE_FORMAT;
  }
}

let current: DateFormatId = readStored();
const listeners = new Set<() => void>();
const notify = () => listeners.forEach((listener) => listener());

export const getDateFormatPreference = (): DateFormatId => current;

export function setDateFormatPreference(id: unknown): void {
  if (!isDateFormat(id) || id === current) return;
  current = id;
  try {
    localStorage.setItem(DATE_FORMAT_STORAGE_KEY, id);
  } catch {
    // Kept for this page only.
  }
  notify();
}

function subscribe(listener: () => void): () => void {
  listeners.add(listener);
  return () => listeners.delete(listener);
}

export function useDateFormatPreference(): DateFormatId {
  return useSyncExternalStore(subscribe, getDateFormatPreference);
}

/** Follows a change made in another window (a cleared storage counts as a change). */
export function installDateFormatPreferenceSync(target: Window): () => void {
  const onStorage = (event: StorageEvent) => {
    if (event.key !== null && event.key !== DATE_FORMAT_STORAGE_KEY) return;
    const next = readStored();
    if (next === current) return;
    current = next;
    notify();
  };
  target.addEventListener('storage', onStorage);
  return () => target.removeEventListener('storage', onStorage);
}

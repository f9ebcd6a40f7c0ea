// The user's update settings, kept in local storage: read once, sanitised, cached; a change is
// merged, sanitised, written back and announced.
import { useSyncExternalStore } from 'react';

export const UPDATE_PREFS_KEY = 'quorl-update-prefs';
export const UPDATE_CHANNELS = ['stable'] as const;
export type UpdateChannel = (typeof UPDATE_CHANNELS)[number];

export interface UpdatePrefs {
  v: 1;
  channel: UpdateChannel;
  autoCheck: boolean;
}

function sanitize(value: unknown): UpdatePrefs {
  const record = typeof value === 'object' && value !== null ? (value as Record<string, unknown>) : {};
  const channel = (UPDATE_CHANNELS as readonly unknown[]).includes(record.channel) ? (record.channel as UpdateChannel) : 'stable';
  return { v: 1, channel, autoCheck: typeof record.autoCheck === 'boolean' ? record.autoCheck : true };
}

function readStored(): unknown {
  try {
    const text = globalThis.localStorage?.getItem(UPDATE_PREFS_KEY);
    return text ? JSON.parse(text) : null;
  } catch {
    return null;
  }
}

let cached: UpdatePrefs | null = null;
const listeners = new Set<() => void>();

export function getUpdatePrefs(): UpdatePrefs {
  cached ??= sanitize(readStored());
  return cached;
}

export function setUpdatePrefs(fields: Partial<Omit<UpdatePrefs, 'v'>>): UpdatePrefs {
  cached = sanitize({ ...getUpdatePrefs(), ...fields });
  try {
    globalThis.localStorage?.setItem(UPDATE_PREFS_KEY, JSON.stringify(cached));
  } catch {
    // Storage refused: the setting lasts for this page only.
  }
  for (const listener of [...listeners]) listener();
  return cached;
}

function subscribe(listener: () => void): () => void {
  listeners.add(listener);
  return () => listeners.delete(listener);
}

export function useUpdatePrefs(): UpdatePrefs {
  return useSyncExternalStore(subscribe, getUpdatePrefs, getUpdatePrefs);
}

export function resetUpdatePrefsForTests(): void {
  cached = null;
  listeners.clear();
}

// Who is talking to the backend: this installation (kept across restarts), its kind, and this page
// load. Change events carry the installation, presence and edit intents carry the page load.
import { pageLocalStorage } from '../webStorage';
import { isDesktop } from '../../utils/shellBridge';

export const CLIENT_ID_KEY = 'quorl-client-id';

export type ClientType = 'desktop' | 'web' | 'unknown';

const randomUuid = (): string => globalThis.crypto.randomUUID();

/** The installation's id; where local storage refuses, every call makes a fresh one. */
export function getClientId(): string {
  const storage = pageLocalStorage();
  try {
    const stored = storage?.getItem(CLIENT_ID_KEY);
    if (stored) return stored;
    const created = randomUuid();
    storage?.setItem(CLIENT_ID_KEY, created);
    return created;
  } catch {
    return randomUuid();
  }
}

export function getClientType(): ClientType {
  try {
    return isDesktop() ? 'desktop' : typeof window !== 'undefined' ? 'web' : 'unknown';
  } catch {
    return 'unknown';
  }
}

/** One id per page load: a second window of the same installation is another session. */
export const SESSION_INSTANCE_ID: string = randomUuid();

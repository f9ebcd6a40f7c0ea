// The small start-up module: when the stored switch is on, load the agent host and restore it;
// when it is off or cannot be read, load nothing more.
import { indexedDbFactory } from '../storage/idb';
import { isDesktop } from '../utils/shellBridge';
import { CONSENT_DATABASE, getConsentIdb } from './consents/consentBackend';

/** Whether the authorisations' database exists; reading the switch must not create it. */
async function consentDatabaseExists(factory: IDBFactory): Promise<boolean> {
  if (typeof factory.databases !== 'function') return true;
  try {
    return (await factory.databases()).some((database) => database.name === CONSENT_DATABASE);
  } catch {
    return true;
  }
}

export async function restoreAgentAccess(): Promise<boolean> {
  // Agent access exists only in the desktop app; a switch never turned on leaves no database.
  const factory = indexedDbFactory();
  if (!isDesktop() || !factory || !(await consentDatabaseExists(factory))) return false;
  const idb = getConsentIdb();
  if (!idb) return false;
  let on: boolean;
  try {
    on = await idb.isSwitchedOn();
  } catch {
    return false;
  }
  if (!on) return false;
  const { getAgentAccess } = await import('./host/controller');
  const controller = getAgentAccess();
  await controller.restore();
  return controller.getState().enabled;
}

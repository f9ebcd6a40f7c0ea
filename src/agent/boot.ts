// The small start-up module: when the stored switch is on, load the agent host and restore it;
// when it is off or cannot be read, load nothing more.
import { getConsentIdb } from './consents/consentBackend';

export async function restoreAgentAccess(): Promise<boolean> {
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

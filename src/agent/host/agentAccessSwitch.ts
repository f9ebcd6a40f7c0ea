// The persisted agent-access switch, beside the authorisations it governs.
import { getConsentIdb } from '../consents/consentBackend';
import { getConsentStore } from '../consents/consentStore';

export interface AgentAccessSwitch {
  isSwitchedOn(): Promise<boolean>;
  setSwitchedOn(on: boolean): Promise<void>;
  /** Removes every stored authorisation of every account. */
  clear(): Promise<void>;
  settle(): Promise<boolean>;
}

/** The switch, or null where there is no IndexedDB to keep it. */
export function agentAccessSwitch(): AgentAccessSwitch | null {
  const idb = getConsentIdb();
  if (!idb) return null;
  const store = getConsentStore();
  return {
    isSwitchedOn: () => idb.isSwitchedOn(),
    setSwitchedOn: (on) => idb.setSwitchedOn(on),
    clear: () => store.clearAll(),
    settle: () => store.settle(),
  };
}

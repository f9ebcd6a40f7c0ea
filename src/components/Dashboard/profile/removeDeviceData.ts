// Removing the application's data from this device: ask, tell what exists nowhere else, then only
// set the request and reload. The next start deletes everything before the application opens
// anything, so nothing here can half-happen.
import { translate } from '../../../i18n';
import { DEVICE_WIPE_FLAG_KEY } from '../../../storage/deviceWipe';
import type { Confirm } from '../../confirm/ConfirmProvider';
import type { DeviceOnlyData } from './deviceOnlyData';

export type RemovalOutcome = 'cancelled' | 'requested';

export interface RemovalSteps {
  confirm: Confirm;
  signOut: () => Promise<unknown>;
  assess: () => Promise<readonly DeviceOnlyData[]>;
  setFlag?: () => void;
  reload?: () => void;
}

/** The kinds as the second question names them: count and label, joined by "; ". */
export function deviceOnlySummary(kinds: readonly DeviceOnlyData[]): string {
  return kinds.map((kind) => `${kind.count} ${kind.label}`).join('; ');
}

export async function removeDeviceData({
  confirm,
  signOut,
  assess,
  setFlag = () => localStorage.setItem(DEVICE_WIPE_FLAG_KEY, '1'),
  reload = () => window.location.reload(),
}: RemovalSteps): Promise<RemovalOutcome> {
  const first = await confirm(
    translate(
      'Rimuovere da questo dispositivo tutti i dati di Quorl, anche quelli degli altri account che lo hanno usato? Verranno eliminati l’accesso salvato, i progetti con le loro copie locali e cronologie locali, le copie di ripristino, foto e allegati, i modelli locali, lo stato della libreria, le bozze e le preferenze. Restano intatti l’account, i progetti e le librerie nel cloud e i file che hai esportato. Chiudi prima le altre finestre o schede di Quorl.',
    ),
    { confirmLabel: translate('Continua'), cancelLabel: translate('Annulla') },
  );
  if (first !== true) return 'cancelled';

  let kinds: readonly DeviceOnlyData[] = [];
  try {
    kinds = await assess();
  } catch {
    kinds = [];
  }
  if (kinds.length > 0) {
    const second = await confirm(
      translate(
        'ATTENZIONE — su questo dispositivo ci sono dati che non esistono altrove e andrebbero persi per sempre: {0}. Salva nel cloud o esporta ciò che vuoi conservare prima di continuare.',
        [deviceOnlySummary(kinds)],
      ),
      { confirmLabel: translate('Elimina definitivamente'), cancelLabel: translate('Annulla') },
    );
    if (second !== true) return 'cancelled';
  }

  setFlag();
  try {
    await signOut();
  } catch {
    // Signed in or not, the next start removes the saved sign-in with everything else.
  }
  reload();
  return 'requested';
}

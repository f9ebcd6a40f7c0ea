// Leaving a project whose last save failed: the edits exist only in this window, so the user
// chooses to try the save again, to leave with the edits kept in a recovery copy, or to stay.
import { translate } from '../i18n';
import type { Confirm } from '../components/confirm/ConfirmProvider';

export type UnsavedLeaveChoice = 'leave' | 'stay';

export interface UnsavedLeaveSteps {
  confirm: Confirm;
  /** Saves the project again; throws when it fails again. */
  retrySave(): Promise<void>;
  /** Keeps the edits as a recovery copy; throws when that cannot be written either. */
  keepRecoveryCopy(): Promise<void>;
}

const errorText = (error: unknown): string => (error instanceof Error && error.message ? error.message : translate('errore sconosciuto'));

/** Asks until the edits are safe or the user stays; nothing is dropped on the way out. */
export async function resolveUnsavedLeave(firstError: unknown, steps: UnsavedLeaveSteps): Promise<UnsavedLeaveChoice> {
  let problem = translate('Il progetto non è stato salvato: {0}', [errorText(firstError)]);
  for (;;) {
    const answer = await steps.confirm(
      `${problem}\n\n${translate('Le modifiche sono ancora aperte qui. Puoi riprovare, oppure uscire conservandole in una copia di recupero (Progetti → Copie di recupero).')}`,
      {
        confirmLabel: translate('Riprova'),
        extraLabel: translate('Esci con una copia di recupero'),
        extraValue: 'recovery',
        cancelLabel: translate('Resta nel progetto'),
      },
    );
    if (answer === true) {
      try {
        await steps.retrySave();
        return 'leave';
      } catch (error) {
        problem = translate('Il progetto non è stato salvato: {0}', [errorText(error)]);
      }
    } else if (answer === 'recovery') {
      try {
        await steps.keepRecoveryCopy();
        return 'leave';
      } catch (error) {
        problem = translate('Neppure la copia di recupero è stata salvata: {0}', [errorText(error)]);
      }
    } else {
      return 'stay';
    }
  }
}

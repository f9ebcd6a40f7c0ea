// A dialog that asks for one decision among a few actions, with a busy state while the chosen
// action runs and an error line under the message. The caller decides when it closes.
import type { ReactNode } from 'react';
import * as Dialog from '@radix-ui/react-dialog';
import { translate } from '../../i18n';

export interface DecisionAction {
  label: string;
  busyLabel?: string;
  onSelect: () => void;
  primary?: boolean;
  disabled?: boolean;
  role?: string;
}

export interface DecisionDialogProps {
  title: ReactNode;
  message?: ReactNode;
  children?: ReactNode;
  actions: ReadonlyArray<DecisionAction>;
  /** Which action runs now; every button is disabled meanwhile. */
  busyAction?: string | null;
  error?: string | null;
  destructive?: boolean;
  cancelLabel?: string;
  onCancel: () => void;
  role?: string;
}

export function DecisionDialog(props: DecisionDialogProps) {
  const { title, message, children, actions, busyAction = null, error, destructive, cancelLabel, onCancel, role } = props;
  const busy = busyAction !== null;
  return (
    <Dialog.Root open onOpenChange={(open) => !open && !busy && onCancel()}>
      <Dialog.Portal>
        <Dialog.Overlay className="dialog-overlay" />
        <Dialog.Content className={destructive ? 'dialog decision-dialog decision-dialog--destructive' : 'dialog decision-dialog'} aria-describedby={undefined} data-role={role}>
          <Dialog.Title className="decision-dialog__title">{title}</Dialog.Title>
          {message !== undefined && <div className="confirm-dialog__message">{message}</div>}
          {children}
          {error && (
            <p className="status-line status-line--error" role="alert">
              {error}
            </p>
          )}
          <div className="confirm-dialog__buttons">
            <button type="button" className="button button--secondary" disabled={busy} onClick={onCancel}>
              {cancelLabel ?? translate('Annulla')}
            </button>
            {actions.map((action) => (
              <button
                key={action.label}
                type="button"
                data-role={action.role}
                className={action.primary ? (destructive ? 'button button--danger' : 'button button--primary') : 'button button--secondary'}
                disabled={busy || action.disabled}
                onClick={action.onSelect}
              >
                {busyAction === action.label && action.busyLabel ? action.busyLabel : action.label}
              </button>
            ))}
          </div>
        </Dialog.Content>
      </Dialog.Portal>
    </Dialog.Root>
  );
}

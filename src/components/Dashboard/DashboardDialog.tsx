// A dialog of the start screen: a title, "✕ Chiudi", and Escape or a press outside close it unless
// the dialog is busy with work that must not be left half done.
import * as Dialog from '@radix-ui/react-dialog';
import type { ReactNode } from 'react';
import { translate } from '../../i18n';
import './dashboardDialog.css';

export interface DashboardDialogProps {
  title: string;
  onClose: () => void;
  /** While busy the dialog stays open. */
  busy?: boolean;
  role?: string;
  children: ReactNode;
}

export function DashboardDialog({ title, onClose, busy = false, role, children }: DashboardDialogProps) {
  return (
    <Dialog.Root open onOpenChange={(open) => !open && !busy && onClose()}>
      <Dialog.Portal>
        <Dialog.Overlay className="dialog-overlay" />
        <Dialog.Content className="dialog dashboard-dialog" aria-describedby={undefined} data-role={role}>
          <div className="dashboard-dialog__head">
            <Dialog.Title className="dashboard-dialog__title">{title}</Dialog.Title>
            <button type="button" className="button button--small button--secondary" disabled={busy} onClick={onClose}>
              {translate('✕ Chiudi')}
            </button>
          </div>
          {children}
        </Dialog.Content>
      </Dialog.Portal>
    </Dialog.Root>
  );
}

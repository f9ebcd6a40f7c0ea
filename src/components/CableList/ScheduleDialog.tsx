// The dialogs of the Cable Schedule: a title, "✕ Chiudi", and a press on the backdrop closes them.
import * as Dialog from '@radix-ui/react-dialog';
import type { ReactNode } from 'react';
import { translate } from '../../i18n';

export function ScheduleDialog({ title, onClose, wide, children, role }: { title: string; onClose: () => void; wide?: boolean; children: ReactNode; role?: string }) {
  return (
    <Dialog.Root open onOpenChange={(open) => !open && onClose()}>
      <Dialog.Portal>
        <Dialog.Overlay className="dialog-overlay" />
        <Dialog.Content className={`dialog schedule-dialog${wide ? ' schedule-dialog--wide' : ''}`} aria-describedby={undefined} data-role={role}>
          <div className="schedule-dialog__head">
            <Dialog.Title className="schedule-dialog__title">{title}</Dialog.Title>
            <button type="button" className="button button--small button--secondary" onClick={onClose}>
              {translate('✕ Chiudi')}
            </button>
          </div>
          {children}
        </Dialog.Content>
      </Dialog.Portal>
    </Dialog.Root>
  );
}

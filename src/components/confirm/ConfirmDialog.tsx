// The confirmation dialog itself. It is a module of its own so that the dialog primitives it
// brings stay out of the page's first load (see confirmDialogLoader.ts).
import { useRef } from 'react';
import * as Dialog from '@radix-ui/react-dialog';
import { translate } from '../../i18n';
import type { ConfirmAnswer, PendingQuestion } from './ConfirmProvider';

export interface ConfirmDialogProps {
  pending: PendingQuestion;
  answer: (value: ConfirmAnswer) => void;
}

// Focus trap and Escape come from the dialog primitive; the layer above every editor and window
// that may ask comes from `confirm-overlay` and `confirm-dialog` (see ui.css).
export function ConfirmDialog({ pending, answer }: ConfirmDialogProps) {
  const confirmButton = useRef<HTMLButtonElement>(null);
  const { options } = pending;
  return (
    <Dialog.Root open onOpenChange={(open) => !open && answer(false)}>
      <Dialog.Portal>
        <Dialog.Overlay className="dialog-overlay confirm-overlay" />
        <Dialog.Content
          role="alertdialog"
          className="dialog confirm-dialog"
          aria-describedby={undefined}
          onOpenAutoFocus={(event) => {
            event.preventDefault();
            confirmButton.current?.focus();
          }}
          onCloseAutoFocus={(event) => {
            event.preventDefault();
            // Unless the answer moved the focus on (or removed the asker), the asker has it back.
            const { asker } = pending;
            const unclaimed = document.activeElement === null || document.activeElement === document.body;
            if (unclaimed && asker instanceof HTMLElement && asker.isConnected) asker.focus({ preventScroll: true });
          }}
          // The keys belong to the question: an editor behind it (Delete, Ctrl+Z, Escape) must not
          // act on what the question is about. React hands them over at the portal's container, so
          // stopping them there keeps them from the document's and the window's listeners.
          onKeyDown={(event) => event.nativeEvent.stopPropagation()}
        >
          <Dialog.Title asChild>
            <p className="confirm-dialog__message">{pending.message}</p>
          </Dialog.Title>
          <div className="confirm-dialog__buttons">
            {!options.alertOnly && (
              <button type="button" className="button button--secondary" onClick={() => answer(false)}>
                {options.cancelLabel ?? translate('Annulla')}
              </button>
            )}
            {options.extraLabel !== undefined && (
              <button type="button" className="button button--secondary" onClick={() => answer(options.extraValue ?? 'extra')}>
                {options.extraLabel}
              </button>
            )}
            <button ref={confirmButton} type="button" className="button button--primary" onClick={() => answer(true)}>
              {options.confirmLabel ?? translate('Conferma')}
            </button>
          </div>
        </Dialog.Content>
      </Dialog.Portal>
    </Dialog.Root>
  );
}

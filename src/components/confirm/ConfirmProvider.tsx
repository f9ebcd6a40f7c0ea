import { createContext, useCallback, useContext, useRef, useState, type ReactNode } from 'react';
import * as Dialog from '@radix-ui/react-dialog';
import { translate } from '../../i18n';

export interface ConfirmOptions {
  cancelLabel?: string;
  confirmLabel?: string;
  /** Adds a third button answering `extraValue`. */
  extraLabel?: string;
  extraValue?: string;
  /** A message to acknowledge: only the confirm button is offered. */
  alertOnly?: boolean;
}

export type ConfirmAnswer = boolean | string;
export type Confirm = (message: string, options?: ConfirmOptions) => Promise<ConfirmAnswer>;

interface Pending {
  message: string;
  options: ConfirmOptions;
  resolve: (answer: ConfirmAnswer) => void;
}

const ConfirmContext = createContext<Confirm | null>(null);

/** The one confirmation dialog of the application; it asks one question at a time. */
export function ConfirmProvider({ children }: { children: ReactNode }) {
  const [pending, setPending] = useState<Pending | null>(null);
  const pendingRef = useRef<Pending | null>(null);

  const confirm = useCallback<Confirm>((message, options = {}) => {
    return new Promise<ConfirmAnswer>((resolve) => {
      // A later question takes the dialog over; the earlier caller must not wait forever.
      pendingRef.current?.resolve(false);
      const next = { message, options, resolve };
      pendingRef.current = next;
      setPending(next);
    });
  }, []);

  const answer = useCallback((value: ConfirmAnswer) => {
    const current = pendingRef.current;
    if (!current) return;
    pendingRef.current = null;
    setPending(null);
    current.resolve(value);
  }, []);

  return (
    <ConfirmContext.Provider value={confirm}>
      {children}
      {pending && <ConfirmDialog pending={pending} answer={answer} />}
    </ConfirmContext.Provider>
  );
}

// Focus trap, Escape and the layer above the page come from the dialog primitive.
function ConfirmDialog({ pending, answer }: { pending: Pending; answer: (value: ConfirmAnswer) => void }) {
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

export function useConfirm(): Confirm {
  const confirm = useContext(ConfirmContext);
  if (!confirm) throw new Error('useConfirm must be used within a ConfirmProvider');
  return confirm;
}

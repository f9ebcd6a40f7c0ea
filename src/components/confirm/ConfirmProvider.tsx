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
  /** What had the focus when the question was asked: it gets it back once answered. */
  asker: Element | null;
}

const ConfirmContext = createContext<Confirm | null>(null);

/**
 * The one confirmation dialog of the application; it asks one question at a time. Whatever asks
 * it (a page, a full-screen editor, a window opened over one), the question is the top layer of
 * the window: it shows above them, holds the focus and the keys until answered, then gives the
 * focus back to where it was.
 */
export function ConfirmProvider({ children }: { children: ReactNode }) {
  const [pending, setPending] = useState<Pending | null>(null);
  const pendingRef = useRef<Pending | null>(null);
  // The asker of the question just answered: a question asked on that answer (the focus then on
  // the closing dialog or already dropped to the page) returns the focus there too.
  const answeredAsker = useRef<Element | null>(null);

  const confirm = useCallback<Confirm>((message, options = {}) => {
    return new Promise<ConfirmAnswer>((resolve) => {
      // A later question takes the dialog over; the earlier caller must not wait forever.
      const earlier = pendingRef.current;
      earlier?.resolve(false);
      const focused = document.activeElement;
      const leftByQuestion = focused === null || focused === document.body || focused.closest('.confirm-dialog') !== null;
      const asker = earlier ? earlier.asker : leftByQuestion && answeredAsker.current ? answeredAsker.current : focused;
      const next = { message, options, resolve, asker };
      pendingRef.current = next;
      setPending(next);
    });
  }, []);

  const answer = useCallback((value: ConfirmAnswer) => {
    const current = pendingRef.current;
    if (!current) return;
    pendingRef.current = null;
    answeredAsker.current = current.asker;
    setTimeout(() => {
      if (answeredAsker.current === current.asker) answeredAsker.current = null;
    }, 0);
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

// Focus trap and Escape come from the dialog primitive; the layer above every editor and window
// that may ask comes from `confirm-overlay` and `confirm-dialog` (see ui.css).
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

export function useConfirm(): Confirm {
  const confirm = useContext(ConfirmContext);
  if (!confirm) throw new Error('useConfirm must be used within a ConfirmProvider');
  return confirm;
}

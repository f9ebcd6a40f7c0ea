import { createContext, useCallback, useContext, useEffect, useReducer, useRef, useState, type ReactNode } from 'react';
import { loadConfirmDialog, loadedConfirmDialog } from './confirmDialogLoader';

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

export interface PendingQuestion {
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
  const [pending, setPending] = useState<PendingQuestion | null>(null);
  const pendingRef = useRef<PendingQuestion | null>(null);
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

  const ConfirmDialog = useConfirmDialogFor(pending, answer);

  return (
    <ConfirmContext.Provider value={confirm}>
      {children}
      {pending && ConfirmDialog && <ConfirmDialog pending={pending} answer={answer} />}
    </ConfirmContext.Provider>
  );
}

/**
 * The dialog component, or null while its module is still loading for a question already asked.
 * A question that cannot be shown because the module fails to load is answered as cancelled, so
 * that its caller goes on without doing what it asked about.
 */
function useConfirmDialogFor(pending: PendingQuestion | null, answer: (value: ConfirmAnswer) => void) {
  const ConfirmDialog = loadedConfirmDialog();
  const [, dialogArrived] = useReducer((count: number) => count + 1, 0);
  useEffect(() => {
    if (!pending || ConfirmDialog) return;
    let asked = true;
    loadConfirmDialog().then(
      () => {
        if (asked) dialogArrived();
      },
      (error: unknown) => {
        console.error('[confirm] the confirmation dialog could not be loaded', error);
        if (asked) answer(false);
      },
    );
    return () => {
      asked = false;
    };
  }, [pending, ConfirmDialog, answer]);
  return ConfirmDialog;
}

export function useConfirm(): Confirm {
  const confirm = useContext(ConfirmContext);
  if (!confirm) throw new Error('useConfirm must be used within a ConfirmProvider');
  return confirm;
}

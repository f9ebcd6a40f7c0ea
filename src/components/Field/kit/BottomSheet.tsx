// A modal panel: from the bottom edge on a phone, a centred dialog elsewhere. A tap outside it or
// Escape (wherever the focus is) closes it; focus stays inside while it is open and goes back to
// where it was when it closes.
import * as Dialog from '@radix-ui/react-dialog';
import './kit.css';
import { useRef, useState, useSyncExternalStore, type ReactNode } from 'react';
import { translate } from '../../../i18n';
import { usePhoneLayout } from '../../useMediaQuery';

const PHONE_HEIGHT_SHARE = 0.92;

// The visible height shrinks when the on-screen keyboard opens; the sheet follows it so that the
// keyboard never covers its footer.
function subscribeViewport(onChange: () => void): () => void {
  const viewport = typeof window === 'undefined' ? undefined : window.visualViewport;
  if (!viewport) return () => {};
  viewport.addEventListener('resize', onChange);
  return () => viewport.removeEventListener('resize', onChange);
}
const visibleHeight = (): number => (typeof window === 'undefined' ? 0 : (window.visualViewport?.height ?? window.innerHeight));

export function BottomSheet({ title, onClose, footer, children }: { title: string; onClose: () => void; footer?: ReactNode; children: ReactNode }) {
  const phone = usePhoneLayout();
  const content = useRef<HTMLDivElement>(null);
  // The sheets open from their callers' own buttons, not from a dialog trigger, so the element to
  // give the focus back to is the one holding it when the sheet first shows.
  const [returnTo] = useState(() => (typeof document !== 'undefined' && document.activeElement instanceof HTMLElement ? document.activeElement : null));
  const height = useSyncExternalStore(subscribeViewport, visibleHeight);
  const style = phone && height > 0 ? { maxHeight: `${Math.floor(height * PHONE_HEIGHT_SHARE)}px` } : undefined;
  return (
    <Dialog.Root open onOpenChange={(open) => !open && onClose()}>
      <Dialog.Portal>
        <Dialog.Overlay className="bottom-sheet__overlay" />
        <Dialog.Content
          ref={content}
          className={`bottom-sheet phone-lift${phone ? ' bottom-sheet--phone' : ''}`}
          style={style}
          aria-describedby={undefined}
          data-role="bottom-sheet"
          onCloseAutoFocus={(event) => {
            event.preventDefault();
            if (returnTo?.isConnected) returnTo.focus();
          }}
          onOpenAutoFocus={(event) => {
            const wanted = content.current?.querySelector<HTMLElement>('[data-autofocus]');
            if (!wanted) return;
            event.preventDefault();
            wanted.focus();
          }}
        >
          <div className="bottom-sheet__head">
            <Dialog.Title className="bottom-sheet__title">{title}</Dialog.Title>
            <Dialog.Close className="button button--quiet button--icon" aria-label={translate('Chiudi')}>
              ✕
            </Dialog.Close>
          </div>
          <div className="bottom-sheet__body">{children}</div>
          {footer && <div className="bottom-sheet__footer">{footer}</div>}
        </Dialog.Content>
      </Dialog.Portal>
    </Dialog.Root>
  );
}

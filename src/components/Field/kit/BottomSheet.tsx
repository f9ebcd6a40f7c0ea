// A modal panel: from the bottom edge on a phone, a centred dialog elsewhere. A tap outside it or
// Escape (wherever the focus is) closes it.
import * as Dialog from '@radix-ui/react-dialog';
import './kit.css';
import type { ReactNode } from 'react';
import { translate } from '../../../i18n';
import { PHONE_LAYOUT_QUERY, useMediaQuery } from '../../useMediaQuery';

export function BottomSheet({ title, onClose, footer, children }: { title: string; onClose: () => void; footer?: ReactNode; children: ReactNode }) {
  const phone = useMediaQuery(PHONE_LAYOUT_QUERY);
  return (
    <Dialog.Root open onOpenChange={(open) => !open && onClose()}>
      <Dialog.Portal>
        <Dialog.Overlay className="bottom-sheet__overlay" />
        <Dialog.Content className={`bottom-sheet phone-lift${phone ? ' bottom-sheet--phone' : ''}`} aria-describedby={undefined} data-role="bottom-sheet">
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

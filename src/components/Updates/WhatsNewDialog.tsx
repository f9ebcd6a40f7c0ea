// The release notes of the version the user just updated to, once.
import { useEffect, useRef } from 'react';
import { translate } from '../../i18n';
import { ReleaseNotes } from './ReleaseNotes';

export function WhatsNewDialog({ version, notes, onClose }: { version: string; notes: string; onClose: () => void }) {
  const button = useRef<HTMLButtonElement>(null);
  useEffect(() => button.current?.focus(), []);
  return (
    <div className="modal-backdrop" data-role="whats-new-backdrop" onClick={(event) => event.target === event.currentTarget && onClose()}>
      <div
        role="dialog"
        aria-modal="true"
        aria-labelledby="whats-new-title"
        className="confirm-dialog whats-new"
        onKeyDown={(event) => {
          if (event.key !== 'Escape') return;
          event.preventDefault();
          event.stopPropagation();
          onClose();
        }}
      >
        <h2 id="whats-new-title">{translate('Novità di Quorl {0}', [version])}</h2>
        {notes.trim() ? <ReleaseNotes text={notes} /> : <p>{translate('Quorl è stato aggiornato alla versione {0}.', [version])}</p>}
        <div className="confirm-dialog__buttons">
          <button ref={button} type="button" className="button" onClick={onClose}>
            {translate('Ho capito')}
          </button>
        </div>
      </div>
    </div>
  );
}

// The dashboard header's update notice and the what's-new dialog. Mounting it starts the
// automatic check's timer; it never installs anything itself.
import { useEffect, useState } from 'react';
import { translate } from '../../i18n';
import { startAutoCheckTimer, useUpdaterState } from './updaterStore';
import { WhatsNewDialog } from './WhatsNewDialog';
import { acknowledgeWhatsNew, checkWhatsNew } from './whatsNew';
import './updates.css';

export function UpdateNotices({ onOpenUpdates }: { onOpenUpdates: () => void }) {
  const updater = useUpdaterState();
  const [whatsNew, setWhatsNew] = useState<{ version: string; notes: string } | null>(null);

  useEffect(() => startAutoCheckTimer(), []);
  useEffect(() => {
    let live = true;
    void checkWhatsNew().then((found) => live && setWhatsNew(found));
    return () => {
      live = false;
    };
  }, []);

  const label =
    updater.state === 'available' && updater.available
      ? translate('Aggiornamento {0} disponibile', [updater.available.version])
      : updater.state === 'ready-to-restart'
        ? translate('Riavvia per aggiornare')
        : null;

  return (
    <>
      {label && (
        <button type="button" className="update-notice" data-role="update-notice" onClick={onOpenUpdates}>
          {label}
        </button>
      )}
      {whatsNew && (
        <WhatsNewDialog
          version={whatsNew.version}
          notes={whatsNew.notes}
          onClose={() => {
            acknowledgeWhatsNew(whatsNew.version);
            setWhatsNew(null);
          }}
        />
      )}
    </>
  );
}

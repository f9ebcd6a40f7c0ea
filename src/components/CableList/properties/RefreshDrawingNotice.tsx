// Shown by the device properties for a device with a face drawing of its own: it no longer follows
// the library, and can be given the library's drawing back.
import { translate } from '../../../i18n';
import { getDeviceType, libraryDrawingRefreshPatch } from '../../../library/deviceTypes';
import type { Device } from '../../../project/records';
import { useProjectListing } from '../../../project/store';
import { useConfirm } from '../../confirm/ConfirmProvider';
import './properties.css';

export function RefreshDrawingNotice({ device, field, viewLabel }: { device: Device; field: 'front' | 'top'; viewLabel: string }) {
  const project = useProjectListing();
  const confirm = useConfirm();
  const refresh = async () => {
    const type = getDeviceType(device.typeId);
    const typeDrawing = field === 'top' ? type.drawingTop : type.drawing;
    const name = type.name || type.id;
    const message = typeDrawing
      ? translate(
          'Il disegno {0} personalizzato di questo dispositivo verrà sostituito con quello attuale del tipo "{1}" in libreria. Le modifiche fatte al disegno solo su questo dispositivo andranno perse. Posizione nel rack, collegamenti, codici e altri dati non cambiano.',
          [viewLabel, name],
        )
      : translate(
          'Il disegno {0} personalizzato di questo dispositivo verrà sostituito con quello attuale del tipo "{1}" in libreria (che non ha un disegno: verrà mostrato il blocco semplice). Le modifiche fatte al disegno solo su questo dispositivo andranno perse. Posizione nel rack, collegamenti, codici e altri dati non cambiano.',
          [viewLabel, name],
        );
    const answer = await confirm(message, { confirmLabel: translate('Aggiorna dalla libreria') });
    if (answer === true) project.setDeviceStyle(device.id, libraryDrawingRefreshPatch(field));
  };
  return (
    <div className="details-notice" role="note">
      <p>{translate('Disegno personalizzato su questo dispositivo: non segue le modifiche al tipo in libreria.')}</p>
      <button type="button" className="button button--small" disabled={!project.canEdit} onClick={() => void refresh()}>
        {translate('↻ Aggiorna disegno dalla libreria')}
      </button>
    </div>
  );
}

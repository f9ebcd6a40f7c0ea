// The banners of the modes that wait for a click: the armed click-to-connect source and the
// segment boundary pick.
import { memo } from 'react';
import { translate } from '../../../i18n';
import type { EffectiveDeviceType } from '../../../library/deviceTypes';
import type { Device } from '../../../project/records';
import { useProjectListing } from '../../../project/store';
import type { ArmedSource } from '../layers';

/** Given the armed device alone (not every device drawn), a drag of another device does not render it. */
export const EditorBanners = memo(function EditorBanners({
  armedSource,
  device,
  onDisarm,
  resolveType,
}: {
  armedSource: ArmedSource | null;
  device: Device | undefined;
  onDisarm: () => void;
  resolveType: (d: Device) => EffectiveDeviceType;
}) {
  const project = useProjectListing();
  const portLabel = armedSource && device ? (resolveType(device).ports.find((p) => p.id === armedSource.portId)?.label ?? armedSource.portId) : '';
  return (
    <>
      {armedSource && (
        <div className="schematic-banner schematic-banner--action" data-role="click-connect-banner">
          <strong>{translate('Sorgente: {0} · {1}', [device?.label ?? armedSource.deviceId, portLabel])}</strong>
          <span>{translate('🔌 Seleziona la porta di destinazione')}</span>
          <span className="muted">{translate('Spazio + trascina (o tasto centrale) per spostare la vista')}</span>
          <button type="button" className="button button--small" onClick={onDisarm}>
            {translate('Annulla (Esc)')}
          </button>
        </div>
      )}
      {project.boundaryPickMode && (
        <div className="schematic-banner schematic-banner--action" data-role="boundary-pick-banner">
          <span>
            {'📍 '}
            {project.boundaryPickBranchId ? translate('Clicca un punto sulla diramazione selezionata') : translate('Clicca un punto sul cavo selezionato')}
          </span>
          <button type="button" className="button button--small" onClick={() => project.setBoundaryPickMode(false)}>
            {translate('Annulla (Esc)')}
          </button>
        </div>
      )}
    </>
  );
});

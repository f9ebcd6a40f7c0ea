// The banners of the modes that wait for a click: the armed click-to-connect source and the
// segment boundary pick.
import { translate } from '../../../i18n';
import type { EffectiveDeviceType } from '../../../library/deviceTypes';
import type { Device } from '../../../project/records';
import { useProject } from '../../../project/store';
import type { ArmedSource } from '../layers';

export function EditorBanners({ armedSource, onDisarm, devices, resolveType }: { armedSource: ArmedSource | null; onDisarm: () => void; devices: ReadonlyArray<Device>; resolveType: (d: Device) => EffectiveDeviceType }) {
  const project = useProject();
  const device = armedSource ? devices.find((d) => d.id === armedSource.deviceId) : undefined;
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
}

// One device row of a placing list: its label, zone and whether it is placed; dragged onto the
// plan it is placed where it is dropped, and its "📍" button arms it for placing by a tap.

import { translate } from '../../../i18n';
import type { Device } from '../../../project/records';
import { deviceZoneName } from '../../../project/zones';

/** The drag data type that carries a device id onto the plan. */
export const DEVICE_DRAG_TYPE = 'application/x-project-device-id';

interface Props {
  device: Device;
  placed: boolean;
  /** Shown "Posizionato" / "Non posizionato"; lists of devices still to place leave it out. */
  showStatus?: boolean;
  selected: boolean;
  armed: boolean;
  onSelect(id: string): void;
  onArm(id: string | null): void;
}

export function DeviceListItem({ device, placed, showStatus = true, selected, armed, onSelect, onArm }: Props) {
  const armTitle = translate('Tocca, poi tocca il disegno per posizionarlo (alternativa al trascinamento)');
  return (
    <li
      className={`device-layout__device${selected ? ' is-active' : ''}`}
      data-role="layout-device-row"
      data-device-id={device.id}
      data-placed={placed ? 'true' : 'false'}
      draggable
      onDragStart={(event) => {
        event.dataTransfer.setData(DEVICE_DRAG_TYPE, device.id);
        event.dataTransfer.effectAllowed = 'copyMove';
      }}
      onClick={() => onSelect(device.id)}
    >
      <span className="device-layout__device-label">{device.label || device.id}</span>
      <span className="device-layout__device-zone muted">{deviceZoneName(device)}</span>
      {showStatus && <span className="device-layout__device-status" data-role="layout-device-status">{placed ? translate('Posizionato') : translate('Non posizionato')}</span>}
      <button
        type="button"
        className={`button button--ghost${armed ? ' is-active' : ''}`}
        data-role="arm-device"
        title={armTitle}
        aria-label={armTitle}
        aria-pressed={armed}
        onClick={(event) => {
          event.stopPropagation();
          onArm(armed ? null : device.id);
        }}
      >
        {armed ? '✕' : '📍'}
      </button>
    </li>
  );
}

// A device of the guided setup's zone: its label, its zone and whether it is placed; dragged onto
// the plan with the device's id.
import { translate } from '../../../i18n';
import type { Device } from '../../../project/records';
import { useProject } from '../../../project/store';

const DRAG_TYPE = 'application/x-project-device-id';

export function WizardDeviceRow({ device }: { device: Device }) {
  const project = useProject();
  return (
    <li
      className="device-layout__device"
      data-role="device-row"
      data-device-id={device.id}
      draggable
      onDragStart={(e) => {
        e.dataTransfer.setData(DRAG_TYPE, device.id);
        e.dataTransfer.effectAllowed = 'move';
      }}
      onClick={() => project.select({ kind: 'device', id: device.id })}
    >
      <span>{device.label}</span>
      <span className="device-layout__hint">{device.zone}</span>
      <span>{device.layoutDrawingId ? translate('Posizionato') : translate('Non posizionato')}</span>
    </li>
  );
}

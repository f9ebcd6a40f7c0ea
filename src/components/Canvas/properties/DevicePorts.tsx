// The ports of one placed device in its properties: the port list editor over the device's own
// ports, with the schematic's port drag mode and the project's remapping of cable ends.
import { getEffectiveDeviceTypeCached } from '../../../library/deviceTypes';
import { usePortTypes } from '../../../library/portTypes';
import type { Device } from '../../../project/records';
import { useProject } from '../../../project/store';
import { PortEditor } from '../../TypeEditor/PortEditor';

export function DevicePorts({ device, disabled }: { device: Device; disabled: boolean }) {
  const project = useProject();
  const portTypes = usePortTypes();
  return (
    <PortEditor
      ports={getEffectiveDeviceTypeCached(device).ports}
      onChange={(ports) => project.setDevicePorts(device.id, ports)}
      portTypes={portTypes}
      dragMode={project.portEditMode}
      onDragModeChange={project.setPortEditMode}
      showDragToggle
      devices={project.devices}
      connections={project.connections}
      scope={{ kind: 'instance', deviceId: device.id }}
      remap={project.remapPortEndpoints}
      disabled={disabled}
    />
  );
}

// The ports of one placed device in its properties: the port list editor over the device's own
// ports, with the schematic's port drag mode and the project's remapping of cable ends.
import { memo, useCallback, useMemo } from 'react';
import { getEffectiveDeviceTypeCached } from '../../../library/deviceTypes';
import { usePortTypes } from '../../../library/portTypes';
import { usePlacementFreeDevice, usePlacementFreeDevices } from '../../../project/placementFreeDevices';
import type { Port } from '../../../library/types';
import type { Device } from '../../../project/records';
import { useProjectListing } from '../../../project/store';
import { PortEditor } from '../../TypeEditor/PortEditor';

// A drag rewrites the device's position on every move: the port rows, which show none, stay as they are.
const KeptPortEditor = memo(PortEditor);

export function DevicePorts({ device, disabled }: { device: Device; disabled: boolean }) {
  const project = useProjectListing();
  const portTypes = usePortTypes();
  const listed = usePlacementFreeDevice(device);
  const devices = usePlacementFreeDevices(project.devices);
  const { setDevicePorts } = project;
  const onChange = useCallback((ports: Port[]) => setDevicePorts(listed.id, ports), [setDevicePorts, listed.id]);
  const scope = useMemo(() => ({ kind: 'instance' as const, deviceId: listed.id }), [listed.id]);
  return (
    <KeptPortEditor
      ports={getEffectiveDeviceTypeCached(listed).ports}
      onChange={onChange}
      portTypes={portTypes}
      dragMode={project.portEditMode}
      onDragModeChange={project.setPortEditMode}
      showDragToggle
      devices={devices}
      connections={project.connections}
      scope={scope}
      remap={project.remapPortEndpoints}
      disabled={disabled}
    />
  );
}

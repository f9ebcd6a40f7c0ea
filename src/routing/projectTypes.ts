// Project device records already carry what the router places (id, x, y, rotation); their size
// and ports are those of the library's effective device type, cached per device record.
import { getEffectiveDeviceTypeCached, type DeviceOverlayFields } from '../library/deviceTypes';
import { captionBounds, portGroupCaptions } from '../library/portCaptions';
import { getPortTypes } from '../library/portTypes';
import { setCableLayoutTypeResolver } from './typeResolver';
import type { RoutingDevice, RoutingDeviceType } from './types';

const isDeviceRecord = (device: RoutingDevice): device is RoutingDevice & DeviceOverlayFields =>
  typeof (device as { typeId?: unknown }).typeId === 'string';

/** The router's view of a device record's type; a bare position without a type id has none. */
export function projectDeviceType(device: RoutingDevice): RoutingDeviceType | null {
  if (!isDeviceRecord(device)) return null;
  const type = getEffectiveDeviceTypeCached(device);
  const captions = portGroupCaptions(type, device.rotation ?? 0, getPortTypes()).map(captionBounds);
  return { width: type.width, height: type.height, ports: type.ports, captions };
}

/** Start-up: layouts on the page resolve project device records through the library. */
export function installProjectTypeResolver(): void {
  setCableLayoutTypeResolver(projectDeviceType);
}

// The types a project uses, resolved, so that a project export can be read without this library:
// device types, then rack accessory types, then DIN module types. The first type found for an id
// stays; ids nothing resolves are left out.
import { getDeviceType } from '../deviceTypes';
import type { DeviceType } from '../types';
import { getDinModuleType, type DinModuleType } from './dinModuleTypes';
import { getRackAccessoryType, type RackAccessoryType } from './rackAccessoryTypes';

export type ManifestType = DeviceType | RackAccessoryType | DinModuleType;

interface BundleLike {
  devices?: ReadonlyArray<{ typeId?: unknown }> | null;
  rackAccessories?: ReadonlyArray<{ typeId?: unknown }> | null;
  dinPanelAccessories?: ReadonlyArray<{ typeId?: unknown }> | null;
}

const typeIds = (list: ReadonlyArray<{ typeId?: unknown }> | null | undefined): string[] =>
  (Array.isArray(list) ? list : []).map((item) => item?.typeId).filter((id): id is string => typeof id === 'string' && id !== '');

export function buildDeviceTypeManifest(bundle: BundleLike): Record<string, ManifestType> {
  const manifest: Record<string, ManifestType> = {};
  const add = (id: string, resolve: (id: string) => ManifestType | null) => {
    if (Object.prototype.hasOwnProperty.call(manifest, id)) return;
    const type = resolve(id);
    if (type) manifest[id] = type;
  };
  for (const id of typeIds(bundle.devices)) {
    add(id, (typeId) => {
      const type = getDeviceType(typeId);
      return type.unresolved ? null : type;
    });
  }
  for (const id of typeIds(bundle.rackAccessories)) add(id, getRackAccessoryType);
  for (const id of typeIds(bundle.dinPanelAccessories)) add(id, getDinModuleType);
  return manifest;
}

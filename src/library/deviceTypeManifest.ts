// The types a project uses, resolved, so that a project written out as JSON can be read without
// the library it was made with: each type id once, in the order it is first used.
import type { DinAccessory, ProjectState, RackAccessory } from '../project/records';
import { getLiveDeviceType } from './deviceTypes';

export type ResolveTypeId = (id: string) => unknown;

export interface TypeManifestResolvers {
  device: ResolveTypeId;
  rackAccessory: ResolveTypeId;
  dinModule: ResolveTypeId;
}

type ManifestSource = Pick<ProjectState, 'devices' | 'deviceTypeFallbacks'> & {
  rackAccessories?: ReadonlyArray<Pick<RackAccessory, 'typeId'>>;
  dinPanelAccessories?: ReadonlyArray<Pick<DinAccessory, 'typeId'>>;
};

/** Device types from the live library, else the project's own saved copy; others unknown. */
export function projectTypeResolvers(state: Pick<ProjectState, 'deviceTypeFallbacks'>): TypeManifestResolvers {
  const fallbacks = new Map((state.deviceTypeFallbacks ?? []).map((f) => [f.id, f]));
  return {
    device: (id) => getLiveDeviceType(id) ?? fallbacks.get(id) ?? null,
    // No catalogue of rack accessory or DIN module types is installed yet: their ids stay out.
    rackAccessory: () => null,
    dinModule: () => null,
  };
}

/** Type id → resolved type for every device, rack accessory and DIN accessory; unknown ids are left out. */
export function buildDeviceTypeManifest(state: ManifestSource, resolvers: TypeManifestResolvers = projectTypeResolvers(state)): Record<string, unknown> {
  const manifest: Record<string, unknown> = {};
  const add = (typeId: unknown, resolve: ResolveTypeId) => {
    if (typeof typeId !== 'string' || typeId === '' || Object.prototype.hasOwnProperty.call(manifest, typeId)) return;
    const type = resolve(typeId);
    if (type) manifest[typeId] = type;
  };
  for (const device of state.devices ?? []) add(device.typeId, resolvers.device);
  for (const accessory of state.rackAccessories ?? []) add(accessory.typeId, resolvers.rackAccessory);
  for (const accessory of state.dinPanelAccessories ?? []) add(accessory.typeId, resolvers.dinModule);
  return manifest;
}

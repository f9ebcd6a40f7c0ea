// The saved project: the saved state fields followed by the twelve catalogue lists, in a fixed
// order; and filling the catalogue stores from such a bundle when a project is opened.

import { getLiveDeviceType } from '../library/deviceTypes';
export { hydrateCatalogueStores } from './catalogue/stores';
import { CATALOGUE_STORES, type DinPanel, type Drawing, type Floor, type LayoutFloor, type LayoutJunction, type LayoutRoute, type LayoutZone, type PhysicalCableType, type Rack, type Vlan, type Zone } from './catalogue/stores';
import type { LayoutDimension } from './catalogue/dimensions';
import { SAVED_STATE_FIELDS, type ProjectDocument, type ProjectState } from './records';
import { getCurrentProjectState } from './storeCore';
import { computeTypeFallbacks } from './typeFallbacks';

export interface CatalogueLists {
  racks: Rack[];
  zones: Zone[];
  floors: Floor[];
  vlans: Vlan[];
  dinPanels: DinPanel[];
  drawings: Drawing[];
  deviceLayoutRoutes: LayoutRoute[];
  deviceLayoutZones: LayoutZone[];
  deviceLayoutFloors: LayoutFloor[];
  deviceLayoutJunctions: LayoutJunction[];
  deviceLayoutDimensions: LayoutDimension[];
  physicalCableTypes: PhysicalCableType[];
}

export type ProjectBundle = ProjectDocument & CatalogueLists;

export const PROJECT_BUNDLE_KEYS = [...SAVED_STATE_FIELDS, ...CATALOGUE_STORES.map(([key]) => key)] as const;

export function buildProjectBundle(state: ProjectState): ProjectBundle {
  const bundle: Record<string, unknown> = {};
  for (const key of SAVED_STATE_FIELDS) {
    bundle[key] =
      key === 'deviceTypeFallbacks'
        ? computeTypeFallbacks({
            devices: state.devices,
            connections: state.connections,
            kitInstances: state.kitInstances,
            currentFallbacks: state.deviceTypeFallbacks,
            resolveLiveType: getLiveDeviceType,
          })
        : state[key];
  }
  for (const [key, store] of CATALOGUE_STORES) bundle[key] = store.get();
  return bundle as unknown as ProjectBundle;
}

/** A deep copy that later edits cannot reach, for PDF jobs and revision snapshots. */
export function snapshotProjectBundle(): (ProjectBundle & { zoneFilter: string[] }) | null {
  const state = getCurrentProjectState();
  if (!state) return null;
  return structuredClone({ ...buildProjectBundle(state), zoneFilter: state.zoneFilter });
}

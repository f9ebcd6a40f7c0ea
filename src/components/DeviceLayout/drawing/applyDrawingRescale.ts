// Stretching everything placed on a drawing by fx and fy as one undo step: after a replace of
// another size, or by hand when an earlier replace left the content at the old proportions.
import { getDrawings, layoutFloorsStore, layoutJunctionsStore, layoutRoutesStore, layoutZonesStore } from '../../../project/catalogue/stores';
import { applyStoreChanges, storeChangesBetween } from '../../../project/catalogue/storeChanges';
import type { ProjectStoreApi } from '../../../project/store';
import { rescaleDrawingContent } from './rescale';

export function applyDrawingRescale(project: ProjectStoreApi, drawingId: string, fx: number, fy: number): void {
  const before = {
    drawings: getDrawings(),
    deviceLayoutZones: layoutZonesStore.get(),
    deviceLayoutFloors: layoutFloorsStore.get(),
    deviceLayoutJunctions: layoutJunctionsStore.get(),
    deviceLayoutRoutes: layoutRoutesStore.get(),
  };
  const plan = rescaleDrawingContent({ ...before, devices: project.devices, connections: project.connections }, drawingId, fx, fy);
  // Only the records the rescale moved are written and recorded for undo.
  const changes = storeChangesBetween({
    drawing: { from: before.drawings, to: plan.stores.drawings },
    zone: { from: before.deviceLayoutZones, to: plan.stores.deviceLayoutZones },
    floor: { from: before.deviceLayoutFloors, to: plan.stores.deviceLayoutFloors },
    junction: { from: before.deviceLayoutJunctions, to: plan.stores.deviceLayoutJunctions },
    route: { from: before.deviceLayoutRoutes, to: plan.stores.deviceLayoutRoutes },
  });
  applyStoreChanges(changes.after);
  project.applyDrawingRevisionAlignment(plan.deviceUpdates, plan.connectionUpdates, changes.before, changes.after);
}

// Writing a planned alignment: the shapes go to their stores, the devices and cables through the
// project, and both travel in one project step that carries the store records before and after,
// so that one undo puts everything back.
import {
  getDrawings,
  layoutFloorsStore,
  layoutJunctionsStore,
  layoutRoutesStore,
  layoutZonesStore,
  updateDeviceLayoutFloorsGeometry,
  updateDeviceLayoutJunctionsGeometry,
  updateDeviceLayoutRoutesGeometry,
  updateDeviceLayoutZonesGeometry,
} from '../../../project/catalogue/stores';
import { recordUpsert, type StoreChangeKind, type StoreChanges } from '../../../project/catalogue/storeChanges';
import type { Identified } from '../../../project/catalogue/listStore';
import type { RevisionAlignmentPlan } from './revisionAlignment';

export interface AlignmentTargetRef {
  type: string;
  id: string;
}

/** Every record the plan writes, as collaborators' edit intents name them. */
export function alignmentTargets(plan: RevisionAlignmentPlan): AlignmentTargetRef[] {
  return [
    ...plan.deviceUpdates.map((u) => ({ type: 'device', id: u.id })),
    ...plan.connectionUpdates.map((u) => ({ type: 'connection', id: u.id })),
    ...plan.zoneUpdates.map((u) => ({ type: layoutZonesStore.changeType, id: u.id })),
    ...plan.floorUpdates.map((u) => ({ type: layoutFloorsStore.changeType, id: u.id })),
    ...plan.routeUpdates.map((u) => ({ type: layoutRoutesStore.changeType, id: u.id })),
    ...plan.junctionUpdates.map((u) => ({ type: layoutJunctionsStore.changeType, id: u.id })),
  ];
}

/**
 * The whole records before and after: undo and redo replace records, so a record holding only
 * the moved fields would lose the others.
 */
function storeChangesOf(plan: RevisionAlignmentPlan): { before: StoreChanges; after: StoreChanges } {
  const pair = { before: {} as StoreChanges, after: {} as StoreChanges };
  const add = (kind: StoreChangeKind, current: ReadonlyArray<Identified>, updates: ReadonlyArray<{ id: string }>) => {
    const byId = new Map(current.map((r) => [r.id, r]));
    for (const u of updates) {
      const record = byId.get(u.id);
      if (record) recordUpsert(pair, kind, { ...record, ...u }, record);
    }
  };
  add('zone', layoutZonesStore.get(), plan.zoneUpdates);
  add('floor', layoutFloorsStore.get(), plan.floorUpdates);
  add('route', layoutRoutesStore.get(), plan.routeUpdates);
  add('junction', layoutJunctionsStore.get(), plan.junctionUpdates);
  return pair;
}

export type ApplyAlignmentOutcome = 'applied' | 'drawing-missing';

export interface AlignmentDispatch {
  applyDrawingRevisionAlignment(deviceUpdates: readonly unknown[], connectionUpdates: readonly unknown[], before?: unknown, after?: unknown): void;
}

export function applyRevisionAlignment(plan: RevisionAlignmentPlan, sourceId: string, targetId: string, project: AlignmentDispatch): ApplyAlignmentOutcome {
  // Read at the moment of writing: a drawing deleted meanwhile (here or by a collaborator) stops all.
  const ids = new Set(getDrawings().map((d) => d.id));
  if (!ids.has(sourceId) || !ids.has(targetId)) return 'drawing-missing';
  const { before, after } = storeChangesOf(plan);
  updateDeviceLayoutZonesGeometry(plan.zoneUpdates);
  updateDeviceLayoutFloorsGeometry(plan.floorUpdates);
  updateDeviceLayoutRoutesGeometry(plan.routeUpdates);
  updateDeviceLayoutJunctionsGeometry(plan.junctionUpdates);
  project.applyDrawingRevisionAlignment(plan.deviceUpdates, plan.connectionUpdates, before, after);
  return 'applied';
}

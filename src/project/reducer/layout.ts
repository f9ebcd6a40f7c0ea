// Floor-plan placement actions and the CAD transactions of the plan editor.

import { nextEntityId } from '../ids';
import type { Device, ProjectState } from '../records';
import { unplacedCopy } from './kits';
import { finite, isObject, isText, updateById, updateWhere, withDevices, withFields, type Payload } from './util';

const LAYOUT_UPDATE_FIELDS = [
  'layoutX',
  'layoutY',
  'layoutRotation',
  'layoutMirrorX',
  'layoutMirrorY',
  'layoutZ',
  'layoutFloorId',
  'layoutWidthMm',
  'layoutHeightMm',
  'layoutDepthMm',
] as const;

const OFF_PLAN = { layoutDrawingId: null, layoutX: null, layoutY: null, layoutFloorId: null, layoutRotation: 0 } as const;

/** A device put on a plan at a corner; the floor changes only when the payload names it. */
function placedFields(d: Device, drawingId: string, a: Payload): Partial<Device> {
  const fields: Partial<Device> = {
    layoutDrawingId: drawingId,
    layoutX: finite(a.layoutX) ? a.layoutX : null,
    layoutY: finite(a.layoutY) ? a.layoutY : null,
    layoutRotation: d.layoutRotation ?? 0,
  };
  if ('layoutFloorId' in a) fields.layoutFloorId = isText(a.layoutFloorId) ? a.layoutFloorId : null;
  return fields;
}

function applyCadTransaction(state: ProjectState, a: Payload): ProjectState {
  const drawingId = a.drawingId;
  if (!isText(drawingId)) return state;
  const before = new Map(state.devices.map((d) => [d.id, d]));
  let devices = state.devices;
  for (const update of Array.isArray(a.deviceUpdates) ? a.deviceUpdates : []) {
    if (!isObject(update)) continue;
    devices = updateById(devices, update.id, (d) => {
      // A rack's mounted devices follow it onto this plan from wherever they stood; every other
      // update touches only the devices already on it.
      if (update.place) return withFields(d, placedFields(d, drawingId, update));
      if (d.layoutDrawingId !== drawingId) return d;
      if (update.unplace) return withFields(d, OFF_PLAN);
      const fields: Partial<Device> = {};
      for (const f of LAYOUT_UPDATE_FIELDS) if (f in update && !Object.is(update[f], d[f])) (fields as Record<string, unknown>)[f] = update[f];
      return withFields(d, fields);
    });
  }
  const copies: Device[] = [];
  for (const copy of Array.isArray(a.deviceCopies) ? a.deviceCopies : []) {
    if (!isObject(copy)) continue;
    const source = isText(copy.sourceId) ? before.get(copy.sourceId) : undefined;
    if (!source) continue;
    const id = isText(copy.newId) && copy.newId !== '' ? copy.newId : nextEntityId('dev');
    if (before.has(id) || copies.some((c) => c.id === id)) continue;
    const base = unplacedCopy(source, id);
    const { kitInstanceId: _k, kitRole: _r, ...rest } = base;
    copies.push({
      ...(rest as Device),
      layoutDrawingId: drawingId,
      layoutX: finite(copy.layoutX) ? copy.layoutX : null,
      layoutY: finite(copy.layoutY) ? copy.layoutY : null,
      layoutRotation: finite(copy.layoutRotation) ? copy.layoutRotation : 0,
      layoutMirrorX: !!copy.layoutMirrorX,
      layoutMirrorY: !!copy.layoutMirrorY,
      layoutZ: null,
      layoutFloorId: isText(copy.layoutFloorId) ? copy.layoutFloorId : null,
    });
  }
  if (copies.length > 0) devices = [...devices, ...copies];
  return withDevices(state, devices);
}

function applyRevisionAlignment(state: ProjectState, a: Payload): ProjectState {
  let devices = state.devices;
  for (const u of Array.isArray(a.deviceUpdates) ? a.deviceUpdates : []) {
    if (!isObject(u)) continue;
    devices = updateById(devices, u.id, (d) =>
      withFields(d, {
        layoutDrawingId: (u.layoutDrawingId ?? null) as string | null,
        layoutX: (u.layoutX ?? null) as number | null,
        layoutY: (u.layoutY ?? null) as number | null,
        layoutRotation: finite(u.layoutRotation) ? u.layoutRotation : 0,
        layoutFloorId: (u.layoutFloorId ?? null) as string | null,
      }),
    );
  }
  let connections = state.connections;
  for (const u of Array.isArray(a.connectionUpdates) ? a.connectionUpdates : []) {
    if (!isObject(u)) continue;
    connections = updateById(connections, u.id, (c) => withFields(c, { layoutRoute: (u.layoutRoute ?? null) as never }));
  }
  if (devices === state.devices && connections === state.connections) return state;
  return { ...state, devices, connections };
}

export function reduceLayout(state: ProjectState, a: Payload & { type: string }): ProjectState {
  switch (a.type) {
    case 'SET_DEVICE_LAYOUT_PLACEMENT':
      return withDevices(
        state,
        updateById(state.devices, a.id, (d) =>
          isText(a.drawingId) && a.drawingId !== ''
            ? withFields(d, placedFields(d, a.drawingId, { ...a, layoutX: a.x, layoutY: a.y }))
            : withFields(d, OFF_PLAN),
        ),
      );
    case 'MOVE_DEVICE_LAYOUT':
      if (!finite(a.x) || !finite(a.y)) return state;
      return withDevices(
        state,
        updateById(state.devices, a.id, (d) =>
          withFields(d, 'layoutFloorId' in a ? { layoutX: a.x as number, layoutY: a.y as number, layoutFloorId: isText(a.layoutFloorId) ? a.layoutFloorId : null } : { layoutX: a.x as number, layoutY: a.y as number }),
        ),
      );
    case 'ROTATE_DEVICE_LAYOUT':
      return withDevices(state, updateById(state.devices, a.id, (d) => ({ ...d, layoutRotation: (((d.layoutRotation ?? 0) + 90) % 360 + 360) % 360 })));
    case 'UNASSIGN_DRAWING':
      if (!isText(a.drawingId)) return state;
      return withDevices(state, updateWhere(state.devices, (d) => d.layoutDrawingId === a.drawingId, (d) => withFields(d, OFF_PLAN)));
    case 'APPLY_CAD_TRANSACTION':
      return applyCadTransaction(state, a);
    case 'APPLY_DRAWING_REVISION_ALIGNMENT':
      return applyRevisionAlignment(state, a);
    default:
      return state;
  }
}

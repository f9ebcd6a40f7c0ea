// Segment actions on a cable's own segments and on the segments of one branch end.

import {
  addSegment,
  applySegmentFieldsFrom,
  branchKey,
  newBranchId,
  removeSegment,
  restoreSegmentFieldsFrom,
  updateSegment,
  type SegmentResult,
} from '../cables/segments';
import type { BranchEndpoint, CableSegment, Connection, ProjectState } from '../records';
import { finite, isText, textList, updateById, type Payload } from './util';

type SegmentOp = (base: Connection, segments: CableSegment[] | undefined) => SegmentResult | CableSegment[] | null;

function operation(a: Payload & { type: string }): SegmentOp | null {
  const kind = a.type.replace('_BRANCH_', '_CABLE_');
  switch (kind) {
    case 'ADD_CABLE_SEGMENT':
      return (_b, s) => addSegment(s, a.segment as Partial<CableSegment>);
    case 'UPDATE_CABLE_SEGMENT':
      return (_b, s) => (isText(a.segmentId) ? updateSegment(s, a.segmentId, a.patch as Partial<CableSegment>) : null);
    case 'REMOVE_CABLE_SEGMENT':
      return (_b, s) => (isText(a.segmentId) ? removeSegment(s, a.segmentId) : null);
    case 'APPLY_CABLE_SEGMENT_FIELDS':
      return (b, s) => (finite(a.fraction) ? applySegmentFieldsFrom(b, s, a.fraction, (a.fieldValues ?? {}) as Record<string, unknown>) : null);
    case 'RESTORE_CABLE_SEGMENT_FIELDS':
      return (b, s) => (finite(a.fraction) ? restoreSegmentFieldsFrom(b, s, a.fraction, textList(a.fields)) : null);
    default:
      return null;
  }
}

/** The new segment list, or null when the operation failed. */
function run(op: SegmentOp, base: Connection, segments: CableSegment[] | undefined): CableSegment[] | null {
  const result = op(base, segments);
  if (result === null) return null;
  if (Array.isArray(result)) return result;
  return result.ok ? result.segments : null;
}

const sameSegments = (a: CableSegment[] | undefined, b: CableSegment[]) => JSON.stringify(a ?? []) === JSON.stringify(b);

export function reduceCableSegments(state: ProjectState, a: Payload & { type: string }): ProjectState {
  const op = operation(a);
  if (!op) return state;
  const isBranch = a.type.includes('_BRANCH_');
  const connections = updateById(state.connections, isBranch ? a.connectionId : a.id, (cable) => {
    if (!isBranch) {
      const segments = run(op, cable, cable.segments);
      return segments === null || sameSegments(cable.segments, segments) ? cable : { ...cable, segments };
    }
    if (!isText(a.branchId) || !Array.isArray(cable.toEndpoints)) return cable;
    const index = cable.toEndpoints.findIndex((b) => b && branchKey(b) === a.branchId);
    if (index < 0) return cable;
    const branch = cable.toEndpoints[index];
    const base = { ...cable, installStatus: cable.installStatus ?? '', physicalCableTypeId: cable.physicalCableTypeId ?? '' } as Connection;
    const segments = run(op, base, branch.segments);
    if (segments === null || sameSegments(branch.segments, segments)) return cable;
    const next: BranchEndpoint = { ...branch, id: isText(branch.id) && branch.id !== '' ? branch.id : newBranchId(), segments };
    return { ...cable, toEndpoints: cable.toEndpoints.map((b, i) => (i === index ? next : b)) };
  });
  return connections === state.connections ? state : { ...state, connections };
}

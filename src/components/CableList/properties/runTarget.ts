// One run of a cable, the main run or a branch, and the segment operations that edit it: the
// panels' editors work on either through the same calls.
import { branchKey, findBranch } from '../../../project/cables/segments';
import type { CableSegment, Connection } from '../../../project/records';
import type { ProjectListingApi } from '../../../project/store';

export interface RunTarget {
  connection: Connection;
  /** The branch key, or null for the main run. */
  branchId: string | null;
  segments: CableSegment[] | undefined;
  add(segment: CableSegment): void;
  update(segmentId: string, patch: Partial<CableSegment>): void;
  remove(segmentId: string): void;
  apply(fraction: number, values: Record<string, unknown>): void;
  restore(fraction: number, fields: string[]): void;
}

export function runTarget(project: ProjectListingApi, connection: Connection, branchId: string | null): RunTarget {
  if (branchId === null) {
    const id = connection.id;
    return {
      connection,
      branchId,
      segments: connection.segments,
      add: (segment) => project.addCableSegment(id, segment),
      update: (segmentId, patch) => project.updateCableSegment(id, segmentId, patch),
      remove: (segmentId) => project.removeCableSegment(id, segmentId),
      apply: (fraction, values) => project.applyCableSegmentFields(id, fraction, values),
      restore: (fraction, fields) => project.restoreCableSegmentFields(id, fraction, fields),
    };
  }
  const id = connection.id;
  return {
    connection,
    branchId,
    segments: findBranch(connection.toEndpoints, branchId)?.segments,
    add: (segment) => project.addBranchSegment(id, branchId, segment),
    update: (segmentId, patch) => project.updateBranchSegment(id, branchId, segmentId, patch),
    remove: (segmentId) => project.removeBranchSegment(id, branchId, segmentId),
    apply: (fraction, values) => project.applyBranchSegmentFields(id, branchId, fraction, values),
    restore: (fraction, fields) => project.restoreBranchSegmentFields(id, branchId, fraction, fields),
  };
}

export { branchKey };

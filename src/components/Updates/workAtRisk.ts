// What a restart could cost right now: a failed local save blocks it; changes not yet on the
// cloud are only worth a note, since they are kept on the device and sent after the restart.
import { getLocalSaveError } from '../../storage';

export type SyncStatus = 'idle' | 'dirty' | 'syncing' | 'offline' | 'conflict' | 'failed' | string;

export interface WorkAtRiskSources {
  localSaveError: () => { message: string } | null;
  /** The cloud sync session's status; absent while no sync session exists in this build. */
  syncStatus?: () => SyncStatus | null;
  /** The revision upload queue's state. */
  revisionUploads?: () => { pending: number; status: string } | null;
}

export interface WorkAtRisk {
  blocking: boolean;
  localSaveError: string | null;
  cloudPending: boolean;
  conflict: boolean;
}

let sources: WorkAtRiskSources = { localSaveError: () => getLocalSaveError() };

/** Called by the composition root when the sync session and the revision queue are mounted. */
export function setWorkAtRiskSources(next: Partial<WorkAtRiskSources>): void {
  sources = { ...sources, ...next };
}

const PENDING_SYNC: ReadonlySet<string> = new Set(['dirty', 'syncing', 'offline', 'conflict']);

export function workAtRisk(): WorkAtRisk {
  const saveError = sources.localSaveError();
  const sync = sources.syncStatus?.() ?? null;
  const revisions = sources.revisionUploads?.() ?? null;
  return {
    blocking: saveError !== null,
    localSaveError: saveError?.message ?? null,
    cloudPending: (sync !== null && PENDING_SYNC.has(sync)) || (revisions !== null && (revisions.pending > 0 || revisions.status === 'waiting')),
    conflict: sync === 'conflict',
  };
}

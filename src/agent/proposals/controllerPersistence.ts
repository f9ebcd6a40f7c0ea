// Where an applied proposal's change lives now (only in the open editor, stored, or stored and
// synchronised), and whether a project is saved far enough to close it during an approval run.
import { hasAppliedMarker } from '../batches';
import type { Persistence, ProposalRecordLike } from './controllerDeps';

export interface PersistenceSources {
  /** The live editor, or null when none is published. */
  openEditor(): { providerId: string; readState(): unknown } | null;
  hydration(): { projectId: string | null; providerId: string | null };
  persistenceState(): { localId: string | null; unsaved: boolean; saving: boolean; failed: boolean };
  /** The local id of the project cloud synchronisation follows, and its status. */
  syncedProject(): { localId: string | null; status: string };
  loadBundle(localId: string): Promise<unknown>;
  getMeta(localId: string): Promise<{ cloudProjectId?: string | null } | null | undefined>;
}

function savedLocally(sources: PersistenceSources, localId: string): boolean {
  const saving = sources.persistenceState();
  return saving.localId === localId && !saving.unsaved && !saving.saving && !saving.failed;
}

function syncedWithCloud(sources: PersistenceSources, localId: string): boolean {
  const sync = sources.syncedProject();
  return sync.localId === localId && sync.status === 'synced';
}

export function createPersistenceOf(sources: PersistenceSources) {
  return async function persistenceOf(record: ProposalRecordLike): Promise<Persistence | null> {
    if (record.state !== 'applied') return null;
    if (record.kind === 'new') return 'local';
    const localId = record.target.localId;
    if (!localId) return 'unknown';
    const editor = sources.openEditor();
    const hydration = sources.hydration();
    if (editor && hydration.projectId === localId && hydration.providerId === editor.providerId) {
      if (hasAppliedMarker(editor.readState() as never, record.id)) {
        if (!savedLocally(sources, localId)) return 'memory';
        return syncedWithCloud(sources, localId) ? 'synced' : 'local';
      }
    }
    try {
      return hasAppliedMarker((await sources.loadBundle(localId)) as never, record.id) ? 'local' : 'unknown';
    } catch {
      return 'unknown';
    }
  };
}

export function createIsProjectSaved(sources: PersistenceSources) {
  return async function isProjectSaved(localId: string): Promise<boolean> {
    if (!savedLocally(sources, localId)) return false;
    const meta = await sources.getMeta(localId);
    if (!meta) return false;
    return !meta.cloudProjectId || syncedWithCloud(sources, localId);
  };
}

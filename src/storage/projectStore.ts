// The local project store: one meta and one data record per project, owned by a signed-in account.
import {
  projectBackend,
  setProjectBackend,
  createMemoryProjectBackend,
  isKeyConflict,
  type MemoryProjectMaps,
  type ProjectBackend,
  type ProjectTx,
} from './projectBackend';
import {
  getLocalDataOwner,
  isOwnedBy,
  ownerFromGrant,
  ownerOfProjectMeta,
  requireLocalDataOwner,
  type LocalWriteGrant,
} from './localDataOwner';
import { ProjectIdTakenError, ProjectReadError, ProjectWriteAborted, projectNotFoundError } from './errors';
import { emptyProjectBundle } from './emptyProjectBundle';
import { mintProjectId } from './ids';
import { CLOUD_LINK_FIELDS, isBundleLike, isRecord, type CloudLink, type ProjectMeta } from './projectTypes';
import { deleteProjectSnapshots } from './revisionSnapshots';
import { createRecoveryCopy, stampUnownedRecoveryCopies } from './recoveryCopies';
import { translate } from '../i18n/translate';

export { mintProjectId } from './ids';
export { emptyProjectBundle } from './emptyProjectBundle';

const UNTITLED_PROJECT = 'Progetto senza nome';

// The `updatedAt` this tab last read or wrote per project: a stored value that moved past it
// means another tab saved in between, and that version is kept before it is overwritten.
const knownStamps = new Map<string, number>();

const byNewestUpdate = (a: ProjectMeta, b: ProjectMeta) => b.updatedAt - a.updatedAt;

export async function listProjects(): Promise<ProjectMeta[]> {
  await recordLegacyOwnership().catch(() => undefined);
  const owner = getLocalDataOwner();
  if (!owner) return [];
  const metas = await projectBackend().transact('readonly', (tx) => tx.allMetas());
  return metas.filter((meta) => isOwnedBy(meta, owner)).sort(byNewestUpdate);
}

export async function getProjectMeta(id: string): Promise<ProjectMeta | undefined> {
  const owner = getLocalDataOwner();
  if (!owner) return undefined;
  const meta = await projectBackend().transact('readonly', (tx) => tx.getMeta(id));
  return isOwnedBy(meta, owner) ? meta : undefined;
}

/**
 * The stored bundle of an owned project, or null when there is none for this account. A stored
 * record that is not a project throws, so the caller shows an error and opens nothing.
 */
export async function loadProjectBundle<B = Record<string, unknown>>(id: string): Promise<B | null> {
  const owner = getLocalDataOwner();
  if (!owner) return null;
  const { meta, record } = await projectBackend().transact('readonly', async (tx) => ({
    meta: await tx.getMeta(id),
    record: await tx.getData(id),
  }));
  if (!meta || !isOwnedBy(meta, owner)) return null;
  if (!record || !isBundleLike(record.data)) throw new ProjectReadError();
  knownStamps.set(id, meta.updatedAt);
  return record.data as B;
}

export interface CreateProjectOptions {
  id?: string;
  guard?: () => boolean;
  agentProposalId?: string;
}

export async function createProject(name: string, bundle?: unknown, options: CreateProjectOptions = {}): Promise<string> {
  const owner = requireLocalDataOwner();
  const explicitId = typeof options.id === 'string' && options.id !== '';
  const id = explicitId ? (options.id as string) : mintProjectId();
  const now = Date.now();
  const meta: ProjectMeta = {
    id,
    name: name.trim() || UNTITLED_PROJECT,
    createdAt: now,
    updatedAt: now,
    ownerUserId: owner,
  };
  if (options.agentProposalId) meta.agentProposalId = options.agentProposalId;
  const data = bundle === undefined || bundle === null ? emptyProjectBundle() : bundle;
  try {
    await projectBackend().transact('readwrite', async (tx) => {
      // Checked right before the first write: a sign-out or a caller's change of mind in the
      // meantime must not leave a project in an account that did not ask for it.
      if (getLocalDataOwner() !== owner || (options.guard && !options.guard())) throw new ProjectWriteAborted();
      await tx.putData({ id, data }, explicitId);
      await tx.putMeta(meta, explicitId);
    });
  } catch (error) {
    if (explicitId && isKeyConflict(error)) throw new ProjectIdTakenError();
    throw error;
  }
  knownStamps.set(id, now);
  return id;
}

type SaveOutcome = { saved: true; updatedAt: number } | { saved: false; stored: unknown; meta: ProjectMeta };

/** The synchronisation bookkeeping of a project, written into its meta at the moment of a write. */
export type SyncMarkersProvider = (projectId: string) => Partial<ProjectMeta> | null;

// The sync outbox installs this at start-up: a bundle written with the outbox of the same moment,
// in one transaction, can never be durable without the keys that say what it changed.
let bundleSaveMarkers: SyncMarkersProvider = () => null;

export function installBundleSaveMarkers(provider: SyncMarkersProvider | null): void {
  bundleSaveMarkers = provider ?? (() => null);
}

const MAX_SAVE_ATTEMPTS = 8;

export async function saveProjectBundle(id: string, bundle: unknown, grant?: LocalWriteGrant | null): Promise<void> {
  const owner = ownerFromGrant(grant);
  if (!isBundleLike(bundle)) throw new Error(translate('Il progetto non è completo: non è stato salvato.'));
  for (let attempt = 0; attempt < MAX_SAVE_ATTEMPTS; attempt += 1) {
    const outcome = await projectBackend().transact<SaveOutcome>('readwrite', async (tx) => {
      const meta = await tx.getMeta(id);
      if (!meta || !isOwnedBy(meta, owner)) throw projectNotFoundError();
      // Read only now: an earlier save of this tab that committed meanwhile has moved it already.
      const expected = knownStamps.get(id);
      if (expected !== undefined && meta.updatedAt !== expected) {
        return { saved: false, stored: (await tx.getData(id))?.data, meta };
      }
      const updatedAt = Math.max(Date.now(), meta.updatedAt + 1);
      await tx.putData({ id, data: bundle });
      await tx.putMeta({ ...meta, ...bundleSaveMarkers(id), id: meta.id, ownerUserId: meta.ownerUserId, updatedAt });
      return { saved: true, updatedAt };
    });
    if (outcome.saved) {
      knownStamps.set(id, outcome.updatedAt);
      return;
    }
    if (isRecord(outcome.stored)) {
      await createRecoveryCopy(
        {
          projectId: id,
          cloudProjectId: outcome.meta.cloudProjectId ?? null,
          projectName: outcome.meta.name,
          kind: 'conflict-tab',
          bundle: outcome.stored,
          cloudRevision: outcome.meta.cloudRevision ?? null,
        },
        owner,
      );
    }
    knownStamps.set(id, outcome.meta.updatedAt);
  }
  throw new Error(translate('Salvataggio locale non riuscito.'));
}

/** Reads, changes and writes one meta in a single transaction; true when something was written. */
async function updateOwnedMeta(
  id: string,
  mutate: (meta: ProjectMeta, owner: string) => ProjectMeta | null,
  owner = getLocalDataOwner(),
): Promise<boolean> {
  if (!owner) return false;
  return projectBackend().transact('readwrite', async (tx) => {
    const meta = await tx.getMeta(id);
    if (!meta || !isOwnedBy(meta, owner)) return false;
    const next = mutate(meta, owner);
    if (!next) return false;
    await tx.putMeta(next);
    return true;
  });
}

export async function renameProject(id: string, name: string): Promise<void> {
  await updateOwnedMeta(id, (meta, owner) => ({ ...meta, name: name.trim() || meta.name, ownerUserId: owner }));
}

/**
 * Writes the cloud link and clears the last sync error. `cloudDirty` follows the pending changes:
 * false unless `extra` says otherwise (a save cycle passes whether its outbox still holds entries,
 * and the outbox itself as it stands in that transaction).
 */
export async function setCloudMapping(id: string, link: CloudLink, extra?: () => Partial<ProjectMeta>): Promise<void> {
  await updateOwnedMeta(id, (meta, owner) => {
    const next: ProjectMeta = { ...meta, ownerUserId: owner, cloudDirty: false, lastSyncError: null, ...extra?.() };
    for (const field of CLOUD_LINK_FIELDS) (next as unknown as Record<string, unknown>)[field] = link[field] ?? null;
    return next;
  });
}

/** Merges fields into an owned project's meta; a function is asked inside the write's transaction. */
export async function setCloudSyncState(id: string, fields: Partial<ProjectMeta> | ((meta: ProjectMeta) => Partial<ProjectMeta> | null)): Promise<void> {
  await updateOwnedMeta(id, (meta, owner) => {
    const changes = typeof fields === 'function' ? fields(meta) : fields;
    return changes ? { ...meta, ...changes, id: meta.id, ownerUserId: owner } : null;
  });
}

const SYNC_MARKERS_CLEARED_WITH_LINK = ['cloudDirty', 'syncStatus', 'localChangeVersion', 'lastSyncError'] as const;

export async function clearCloudMapping(id: string): Promise<void> {
  await updateOwnedMeta(id, (meta) => {
    const next = { ...meta } as Record<string, unknown>;
    for (const field of [...CLOUD_LINK_FIELDS, ...SYNC_MARKERS_CLEARED_WITH_LINK]) delete next[field];
    return next as unknown as ProjectMeta;
  });
}

export async function deleteProject(id: string): Promise<void> {
  const owner = requireLocalDataOwner();
  await projectBackend().transact('readwrite', async (tx) => {
    const meta = await tx.getMeta(id);
    if (!meta || !isOwnedBy(meta, owner)) throw projectNotFoundError();
    await tx.deleteMeta(id);
    await tx.deleteData(id);
  });
  knownStamps.delete(id);
  await deleteProjectSnapshots(id).catch(() => undefined);
}

export interface DuplicateContext {
  sourceProjectId: string;
  sourceName: string;
  at: string;
  seed: string;
}

export type DuplicatePreparation = (bundle: Record<string, unknown>, context: DuplicateContext) => Record<string, unknown>;

// Project governance resets lifecycle, revisions and the activity log of a copy; it installs its
// preparation here at start-up (with the current actor), so storage does not depend on it.
let prepareDuplicate: DuplicatePreparation = (bundle) => bundle;

export function installDuplicatePreparation(prepare: DuplicatePreparation): void {
  prepareDuplicate = prepare;
}

export function prepareCopyForNewProject(
  bundle: Record<string, unknown>,
  source: { projectId: string; name: string },
  seedSuffix: '-dup' | '-rec',
): Record<string, unknown> {
  const now = Date.now();
  return prepareDuplicate(structuredClone(bundle), {
    sourceProjectId: source.projectId,
    sourceName: source.name,
    at: new Date(now).toISOString(),
    seed: `${now.toString(36)}${seedSuffix}`,
  });
}

export async function duplicateProject(id: string): Promise<string> {
  const meta = await getProjectMeta(id);
  const bundle = meta ? await loadProjectBundle(id) : null;
  if (!meta || !bundle) throw projectNotFoundError();
  const copy = prepareCopyForNewProject(bundle, { projectId: id, name: meta.name }, '-dup');
  return createProject(translate('{0} (copia)', [meta.name]), copy);
}

export async function listProjectsDeviceWide(): Promise<ProjectMeta[]> {
  return projectBackend().transact('readonly', (tx) => tx.allMetas());
}

export async function loadAllProjectBundlesDeviceWide(): Promise<unknown[]> {
  const records = await projectBackend().transact('readonly', (tx) => tx.allData());
  return records.map((record) => record.data);
}

let legacyOwnership: Promise<void> | null = null;

/** Writes the owner into metas and recovery copies that predate explicit owners; once per page. */
export function recordLegacyOwnership(): Promise<void> {
  if (!legacyOwnership) {
    legacyOwnership = stampLegacyOwners();
    legacyOwnership.catch(() => (legacyOwnership = null));
  }
  return legacyOwnership;
}

async function stampLegacyOwners(): Promise<void> {
  const metas = await projectBackend().transact('readonly', (tx: ProjectTx) => tx.allMetas());
  for (const meta of metas) {
    const owner = ownerOfProjectMeta(meta);
    if (owner && owner !== meta.ownerUserId) {
      await updateOwnedMeta(meta.id, (current) => ({ ...current, ownerUserId: owner }), owner);
    }
  }
  const ownerById = new Map(metas.map((meta) => [meta.id, ownerOfProjectMeta(meta)]));
  await stampUnownedRecoveryCopies((projectId) => ownerById.get(projectId) ?? null);
}

export function installMemoryProjectStore(maps?: MemoryProjectMaps): { backend: ProjectBackend; maps: MemoryProjectMaps } {
  const used = maps ?? { metas: new Map(), data: new Map() };
  const backend = createMemoryProjectBackend(used);
  setProjectBackend(backend);
  legacyOwnership = null;
  knownStamps.clear();
  return { backend, maps: used };
}

/** Back to the device's IndexedDB (tests and a page that regains storage). */
export function resetProjectStoreBackend(): void {
  setProjectBackend(null);
  legacyOwnership = null;
  knownStamps.clear();
}

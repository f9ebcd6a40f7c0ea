// Saving a local project to the cloud from the project list: the first save creates the cloud
// project where the user chose, later saves send the stored bundle as a new revision. A local copy
// replaced by the cloud side is kept as a recovery copy first when it holds work the cloud lacks.
import { translate } from '../../i18n';
import { getProjectMeta, loadProjectBundle, renameProject, saveProjectBundle, setCloudMapping, setCloudSyncState } from '../projectStore';
import { createRecoveryCopy } from '../recoveryCopies';
import type { ProjectMeta } from '../projectTypes';
import { createCloudProject, loadCloudProject, saveCloudProject, type CloudProject, type CreatedCloudProject, type SavedRevision } from './cloudProjects';
import { getClientId, getClientType } from './installation';
import { cloudLinkOf } from './localCopies';
import { hasUnsentHistory } from './unsentHistory';
import { inlineLocalGeometry } from '../files/localGeometry';

/** The device library a cloud project's types come from. */
export function libraryScopeOf(project: { organizationId?: string | null; ownerId: string }): string {
  return project.organizationId ? `org:${project.organizationId}` : `acct:${project.ownerId}`;
}

/** The outbox entries of a meta, with their versions, as they stood when read. */
function outboxOf(meta: ProjectMeta | undefined): Map<string, number> {
  const entries = new Map<string, number>();
  const versions = meta?.pendingEntityVersions ?? {};
  for (const key of [...(meta?.pendingEntityDirtyKeys ?? []), ...(meta?.pendingEntityDeletedKeys ?? [])]) entries.set(key, versions[key] ?? 0);
  return entries;
}

/** The meta fields left once the entries a sent bundle already held are acknowledged. */
function acknowledgedFields(meta: ProjectMeta, sent: ReadonlyMap<string, number>, metaVersion: number | null): Partial<ProjectMeta> {
  const versions = { ...(meta.pendingEntityVersions ?? {}) };
  const stays = (key: string) => !(sent.has(key) && sent.get(key) === (versions[key] ?? 0));
  const dirty = (meta.pendingEntityDirtyKeys ?? []).filter(stays);
  const deleted = (meta.pendingEntityDeletedKeys ?? []).filter(stays);
  for (const key of Object.keys(versions)) if (!dirty.includes(key) && !deleted.includes(key)) delete versions[key];
  const metaStays = !!meta.pendingEntityMetaDirty && (meta.pendingEntityMetaVersion ?? 0) !== metaVersion;
  return {
    pendingEntityDirtyKeys: dirty,
    pendingEntityDeletedKeys: deleted,
    pendingEntityVersions: versions,
    pendingEntityMetaDirty: metaStays,
    pendingEntityMetaVersion: metaStays ? meta.pendingEntityMetaVersion : 0,
    pendingChangeCategories: [],
    cloudDirty: dirty.length > 0 || deleted.length > 0 || metaStays,
  };
}

/** Reads the outbox, then the bundle: whatever is marked was already in the bundle read after it. */
async function storedBundleWithOutbox(localId: string) {
  const meta = await getProjectMeta(localId);
  const sent = outboxOf(meta);
  const metaVersion = meta?.pendingEntityMetaDirty ? (meta.pendingEntityMetaVersion ?? 0) : null;
  const stored = await loadProjectBundle(localId);
  if (!meta || !stored) throw new Error(translate('progetto non trovato'));
  // Plan geometry kept in this device's cache leaves inline; opening the cloud project moves it
  // into the file service, deletions and all.
  const bundle = await inlineLocalGeometry(stored);
  return { meta, bundle, sent, metaVersion };
}

const acknowledge = (localId: string, sent: ReadonlyMap<string, number>, metaVersion: number | null) =>
  setCloudSyncState(localId, (meta) => acknowledgedFields(meta, sent, metaVersion));

export interface FirstCloudSave {
  localId: string;
  name: string;
  organizationId?: string | null;
  clientId?: string | null;
  userId: string;
}

/** Creates the cloud project from the stored bundle and links the local project to it. */
export async function saveLocalProjectToCloud(request: FirstCloudSave): Promise<CreatedCloudProject> {
  const { localId, name, organizationId = null, clientId = null, userId } = request;
  const { bundle, sent, metaVersion } = await storedBundleWithOutbox(localId);
  const created = await createCloudProject(name, bundle, organizationId, clientId);
  await setCloudMapping(localId, cloudLinkOf({ ...created, organizationId, clientId }, userId));
  await acknowledge(localId, sent, metaVersion);
  return created;
}

/** Sends the stored bundle of a linked project as the revision after the one it holds. */
export async function saveLinkedProjectToCloud(localId: string, options: { force?: boolean; expectedRevision?: number | null } = {}): Promise<SavedRevision> {
  const { meta, bundle, sent, metaVersion } = await storedBundleWithOutbox(localId);
  if (!meta.cloudProjectId) throw new Error(translate('progetto non trovato'));
  const saved = await saveCloudProject(meta.cloudProjectId, {
    name: meta.name,
    bundle,
    expectedRevision: options.expectedRevision !== undefined ? options.expectedRevision : (meta.cloudRevision ?? null),
    force: options.force ?? false,
    clientId: getClientId(),
    clientType: getClientType(),
    changeSource: options.force ? 'force_overwrite' : 'manual_save',
  });
  await setCloudMapping(localId, {
    cloudProjectId: meta.cloudProjectId,
    cloudRevision: saved.cloudRevision,
    cloudOwnerId: meta.cloudOwnerId ?? null,
    cloudOrganizationId: meta.cloudOrganizationId ?? null,
    cloudClientId: meta.cloudClientId ?? null,
    cloudLinkedUserId: meta.cloudLinkedUserId ?? null,
    cloudAccessRole: meta.cloudAccessRole ?? null,
    cloudSavedAt: Date.now(),
  });
  await acknowledge(localId, sent, metaVersion);
  return saved;
}

/**
 * Writes the cloud project over a local copy and links it. The local side is kept first as a
 * recovery copy when asked, or when it holds work the cloud lacks.
 */
export async function replaceLocalWithCloud(localId: string, userId: string, options: { keepLocal?: boolean; localRevision?: number | null } = {}): Promise<CloudProject> {
  const meta = await getProjectMeta(localId);
  if (!meta?.cloudProjectId) throw new Error(translate('progetto non trovato'));
  const [cloud, local] = await Promise.all([loadCloudProject(meta.cloudProjectId), loadProjectBundle(localId)]);
  if (local && (options.keepLocal || hasUnsentHistory(local, cloud.bundle, { dirty: meta.cloudDirty === true }))) {
    await createRecoveryCopy({
      projectId: localId,
      cloudProjectId: cloud.id,
      projectName: meta.name,
      kind: 'conflict-local',
      bundle: local,
      cloudRevision: options.localRevision !== undefined ? options.localRevision : (meta.cloudRevision ?? null),
    });
  }
  await saveProjectBundle(localId, cloud.bundle);
  if (cloud.name !== meta.name) await renameProject(localId, cloud.name);
  await setCloudMapping(localId, cloudLinkOf(cloud, userId));
  await setCloudSyncState(localId, {
    pendingChangeCategories: [],
    pendingEntityDirtyKeys: [],
    pendingEntityDeletedKeys: [],
    pendingEntityVersions: {},
    pendingEntityMetaDirty: false,
    pendingEntityMetaVersion: 0,
    cloudDirty: false,
  });
  return cloud;
}

/** Overwrites the cloud with the local copy, keeping the cloud side as a recovery copy first. */
export async function overwriteCloudWithLocal(localId: string, currentRevision: number): Promise<SavedRevision> {
  const meta = await getProjectMeta(localId);
  if (!meta?.cloudProjectId) throw new Error(translate('progetto non trovato'));
  const cloud = await loadCloudProject(meta.cloudProjectId);
  await createRecoveryCopy({
    projectId: localId,
    cloudProjectId: cloud.id,
    projectName: cloud.name || meta.name,
    kind: 'conflict-cloud',
    bundle: cloud.bundle,
    cloudRevision: cloud.cloudRevision,
  });
  return saveLinkedProjectToCloud(localId, { force: true, expectedRevision: currentRevision });
}

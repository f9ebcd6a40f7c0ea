// The two ways out of a conflict with the cloud copy of the open project. Each keeps the side it
// replaces as a recovery copy before anything is overwritten, so a failure at any step loses
// nothing.
import { sourceText, translate } from '../../i18n';
import { createRecoveryCopy, getProjectMeta, loadProjectBundle, setCloudMapping } from '../../storage';
import {
  acknowledgeChangeCategories,
  acknowledgeOutbox,
  clearChangeCategories,
  clearOutbox,
  CloudError,
  getClientId,
  getClientType,
  getSyncState,
  hasUnsentHistory,
  loadCloudProject,
  localCopyWritten,
  outboxHasEntries,
  outboxMarkersFor,
  PATCH_SCHEMA_VERSION,
  resetDerivedBaseline,
  resumeAfterConflictResolved,
  saveCloudProject,
  outgoingChanges,
  toCloudError,
} from '../../storage/cloud';

type Bundle = Readonly<Record<string, unknown>>;

export interface ResolutionContext {
  projectId: string;
  userId: string;
  getBundle: () => Bundle | null;
  applyBundle: (bundle: Record<string, unknown>) => void;
  readChangeVersion: () => number;
}

const messageOf = (error: unknown, fallback: string): string =>
  error instanceof CloudError ? error.message : error instanceof Error && error.name === 'CloudError' && error.message ? error.message : translate(fallback);

/** Replaces the open project by its cloud copy; the local copy is kept unless asked otherwise and the cloud has all of it. */
export async function downloadCloud(context: ResolutionContext, options: { keepLocal?: boolean } = {}): Promise<void> {
  const keepLocal = options.keepLocal ?? true;
  const meta = await getProjectMeta(context.projectId);
  if (!meta?.cloudProjectId) return;
  try {
    const cloud = await loadCloudProject(meta.cloudProjectId);
    // The copy must hold what the cloud bundle replaces: an edit made while a copy was being
    // written is taken into a fresh copy before anything is applied.
    let copiedAt: number | null = null;
    for (;;) {
      const version = context.readChangeVersion();
      if (copiedAt === version) break;
      const local = context.getBundle() ?? (await loadProjectBundle(context.projectId));
      if (!local || !(keepLocal || copiedAt !== null || hasUnsentHistory(local, cloud.bundle, { dirty: outboxHasEntries() }))) break;
      await createRecoveryCopy({
        projectId: context.projectId,
        cloudProjectId: meta.cloudProjectId,
        projectName: meta.name,
        kind: 'conflict-local',
        bundle: local,
        cloudRevision: getSyncState().cloudRevision,
      });
      copiedAt = version;
    }
    context.applyBundle(cloud.bundle);
    resetDerivedBaseline(context.getBundle());
    clearChangeCategories();
    clearOutbox();
    await setCloudMapping(context.projectId, {
      cloudProjectId: cloud.id,
      cloudRevision: cloud.cloudRevision,
      cloudOwnerId: cloud.ownerId,
      cloudOrganizationId: cloud.organizationId,
      cloudClientId: cloud.clientId,
      cloudLinkedUserId: context.userId,
      cloudAccessRole: cloud.accessRole,
      cloudSavedAt: Date.now(),
    }, () => outboxMarkersFor(context.projectId) ?? {});
    resumeAfterConflictResolved(cloud.cloudRevision, context.readChangeVersion());
  } catch (error) {
    throw new Error(messageOf(error, sourceText('Scaricamento non riuscito.')));
  }
}

/**
 * Writes the open project over the cloud copy. The cloud revision is kept as a recovery copy
 * first, and the save expects exactly that revision: a save that came in meanwhile is answered
 * with a conflict instead of being overwritten unseen, and the dialog asks again.
 */
export async function overwriteCloud(context: ResolutionContext): Promise<void> {
  const meta = await getProjectMeta(context.projectId);
  if (!meta?.cloudProjectId) return;
  const notReady = new Error(translate('Il progetto locale non è ancora pronto: sovrascrittura annullata. Riprova tra poco.'));
  if (!context.getBundle()) throw notReady;
  let cloud;
  try {
    cloud = await loadCloudProject(meta.cloudProjectId);
  } catch (error) {
    const failure = toCloudError(error);
    throw new CloudError(
      `${translate('Impossibile conservare la versione cloud: sovrascrittura annullata.')} ${failure.message.trim()}`.trim(),
      failure.kind === 'unknown' ? 'network' : failure.kind,
    );
  }
  try {
    await createRecoveryCopy({
      projectId: context.projectId,
      cloudProjectId: meta.cloudProjectId,
      projectName: cloud.name || meta.name,
      kind: 'conflict-cloud',
      bundle: cloud.bundle,
      cloudRevision: cloud.cloudRevision,
    });
    // The bundle and the outbox snapshot of one moment: what is acknowledged is what was sent, and
    // an edit made while the cloud copy was kept goes out with it.
    const bundle = context.getBundle();
    if (!bundle) throw notReady;
    const { categories, snapshot, operations } = outgoingChanges(bundle);
    const categoryList = [...categories.categories.keys()];
    const saved = await saveCloudProject(meta.cloudProjectId, {
      name: meta.name,
      bundle,
      expectedRevision: cloud.cloudRevision,
      clientId: getClientId(),
      clientType: getClientType(),
      changeSource: 'force_overwrite',
      changeSummary: categoryList.length > 0 ? { categories: categoryList } : null,
      patchSchemaVersion: operations.length > 0 ? PATCH_SCHEMA_VERSION : null,
      patchOperations: operations.length > 0 ? operations : null,
    });
    acknowledgeChangeCategories(categories);
    acknowledgeOutbox(snapshot, context.projectId);
    if (await localCopyWritten(context.projectId)) {
      await setCloudMapping(context.projectId, {
        cloudProjectId: meta.cloudProjectId,
        cloudRevision: saved.cloudRevision,
        cloudOwnerId: meta.cloudOwnerId ?? null,
        cloudOrganizationId: meta.cloudOrganizationId ?? null,
        cloudClientId: meta.cloudClientId ?? null,
        cloudLinkedUserId: context.userId,
        cloudAccessRole: meta.cloudAccessRole ?? null,
        cloudSavedAt: Date.now(),
      }, () => ({ ...outboxMarkersFor(context.projectId), cloudDirty: outboxHasEntries() }));
    }
    resumeAfterConflictResolved(saved.cloudRevision, context.readChangeVersion());
  } catch (error) {
    if ((error instanceof CloudError && error.kind === 'conflict') || error === notReady) throw error;
    throw new Error(messageOf(error, sourceText('Salvataggio non riuscito.')));
  }
}

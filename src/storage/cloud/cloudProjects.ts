// The cloud project store: project rows, their revisions through the save procedure, the merge
// context, and the user's role on each. Every operation resolves the signed-in user first and
// fails with a `CloudError`.
import { translate } from '../../i18n';
import type { CloudAccessRole } from '../projectTypes';
import { accessRoleOf, capabilitiesOf, type CloudCapabilities, type RoleSources } from './accessRoles';
import { cloudClient } from './activeClient';
import { CloudError, toCloudError } from './cloudError';
import { readAllRows } from './pagedRead';
import type { ChangeSet, EntityPatch } from './patches';
import { SUPPORTED_SCHEMA_VERSION } from './schemaVersion';

export { SUPPORTED_SCHEMA_VERSION } from './schemaVersion';
export const MAX_BUNDLE_BYTES = 52_428_800;

export interface CloudProjectSummary extends CloudCapabilities {
  id: string;
  name: string;
  ownerId: string;
  organizationId: string | null;
  organizationName: string | null;
  clientId: string | null;
  clientName: string | null;
  clientArchived: boolean;
  cloudRevision: number;
  schemaVersion: number;
  createdAt: string;
  updatedAt: string;
  lastSavedAt: string;
  accessRole: CloudAccessRole;
}

export interface CloudProject extends CloudCapabilities {
  id: string;
  ownerId: string;
  organizationId: string | null;
  clientId: string | null;
  name: string;
  bundle: Record<string, unknown>;
  cloudRevision: number;
  updatedAt: string;
  accessRole: CloudAccessRole;
}

export interface CreatedCloudProject extends CloudCapabilities {
  id: string;
  cloudRevision: number;
  updatedAt: string;
  ownerId: string;
  accessRole: CloudAccessRole;
}

export interface SaveRequest {
  name: string;
  bundle: unknown;
  expectedRevision: number | null;
  force?: boolean;
  clientId?: string | null;
  clientType?: string;
  changeSource?: string | null;
  changeSummary?: { categories: string[] } | null;
  patchSchemaVersion?: number | null;
  patchOperations?: EntityPatch[] | null;
}

export interface SavedRevision {
  id: string;
  cloudRevision: number;
  updatedAt: string;
  eventId: string | null;
}

export interface MergeContext {
  currentRevision: number;
  schemaVersion: number;
  bundle: Record<string, unknown>;
  changeSets: ChangeSet[];
  historyIncomplete: boolean;
}

export type CloudAccess =
  | { status: 'ok'; userId: string; accessRole: CloudAccessRole; canEdit: boolean }
  | { status: 'denied' }
  | { status: 'unavailable' };

const relogin = () => new CloudError(translate('Accedi nuovamente per usare il cloud.'), 'auth');
const notFoundOrGone = () => new CloudError(translate('Progetto cloud non trovato (o non è più tuo).'), 'not_found');

/** The signed-in user's id; a missing user, or a failure without a clearer kind, asks to sign in. */
export async function requireCloudUserId(): Promise<string> {
  let answer: Awaited<ReturnType<ReturnType<typeof cloudClient>['auth']['getUser']>>;
  try {
    answer = await cloudClient().auth.getUser();
  } catch (error) {
    answer = { data: { user: null }, error } as never;
  }
  if (answer.error) {
    const failure = toCloudError(answer.error);
    throw failure.kind === 'unknown' || failure.kind === 'server' ? relogin() : failure;
  }
  if (!answer.data.user) throw relogin();
  return answer.data.user.id;
}

/** Runs a backend call that answers `{data, error}`; a thrown failure counts as its error. */
async function answerOf<T>(call: PromiseLike<{ data: T | null; error: unknown }>): Promise<T | null> {
  let result: { data: T | null; error: unknown };
  try {
    result = await call;
  } catch (error) {
    throw toCloudError(error);
  }
  if (result.error) throw toCloudError(result.error);
  return result.data;
}

export function checkBundleSize(bundle: unknown): number {
  const length = JSON.stringify(bundle ?? null).length;
  if (length > MAX_BUNDLE_BYTES) {
    const mb = (value: number) => (value / 1_048_576).toFixed(1);
    throw new CloudError(
      translate('Il progetto è troppo grande per il salvataggio cloud ({0} MB, limite {1} MB).', [mb(length), String(MAX_BUNDLE_BYTES / 1_048_576)]),
      'too_large',
      { size: length },
    );
  }
  return length;
}

async function readRoleSources(userId: string, projectId?: string): Promise<RoleSources> {
  const client = cloudClient();
  const [organizations, shares] = await Promise.all([
    readAllRows<{ organization_id: string; role: string }>((from, to) =>
      client.from('organization_members').select('organization_id,role', { count: 'exact' }).eq('user_id', userId).order('organization_id').range(from, to),
    ),
    readAllRows<{ project_id: string; role: string }>((from, to) => {
      let query = client.from('project_members').select('project_id,role', { count: 'exact' }).eq('user_id', userId);
      if (projectId) query = query.eq('project_id', projectId);
      return query.order('project_id').range(from, to);
    }),
  ]);
  return {
    userId,
    organizationRoles: new Map(organizations.map((row) => [row.organization_id, row.role])),
    projectRoles: new Map(shares.map((row) => [row.project_id, row.role])),
  };
}

interface ProjectRow {
  id: string;
  name: string | null;
  owner_id: string;
  organization_id: string | null;
  client_id: string | null;
  cloud_revision: number;
  schema_version: number;
  created_at: string;
  updated_at: string;
  last_saved_at: string;
}

export async function listCloudProjects(): Promise<CloudProjectSummary[]> {
  const userId = await requireCloudUserId();
  const client = cloudClient();
  const [rows, sources, organizations, clients] = await Promise.all([
    readAllRows<ProjectRow>((from, to) =>
      client
        .from('projects')
        .select('id,name,owner_id,organization_id,client_id,cloud_revision,schema_version,created_at,updated_at,last_saved_at', { count: 'exact' })
        .order('updated_at', { ascending: false })
        .order('id')
        .range(from, to),
    ),
    readRoleSources(userId),
    readAllRows<{ id: string; name: string }>((from, to) => client.from('organizations').select('id,name', { count: 'exact' }).order('id').range(from, to)),
    readAllRows<{ id: string; display_name: string; archived_at: string | null }>((from, to) =>
      client.from('clients').select('id,display_name,archived_at', { count: 'exact' }).order('id').range(from, to),
    ),
  ]);
  const organizationNames = new Map(organizations.map((row) => [row.id, row.name]));
  const clientsById = new Map(clients.map((row) => [row.id, row]));
  return rows.map((row) => {
    const accessRole = accessRoleOf(row, sources);
    const customer = row.client_id ? clientsById.get(row.client_id) : undefined;
    return {
      id: row.id,
      name: row.name ?? '',
      ownerId: row.owner_id,
      organizationId: row.organization_id,
      organizationName: row.organization_id ? (organizationNames.get(row.organization_id) ?? null) : null,
      clientId: row.client_id,
      clientName: customer?.display_name ?? null,
      clientArchived: !!customer?.archived_at,
      cloudRevision: row.cloud_revision,
      schemaVersion: row.schema_version,
      createdAt: row.created_at,
      updatedAt: row.updated_at,
      lastSavedAt: row.last_saved_at,
      accessRole,
      ...capabilitiesOf(accessRole),
    };
  });
}

export async function createCloudProject(name: string, bundle: unknown, organizationId: string | null = null, clientId: string | null = null): Promise<CreatedCloudProject> {
  checkBundleSize(bundle);
  const userId = await requireCloudUserId();
  const row = await answerOf(
    cloudClient()
      .from('projects')
      .insert({
        id: globalThis.crypto.randomUUID(),
        owner_id: userId,
        name,
        project_bundle: bundle,
        schema_version: SUPPORTED_SCHEMA_VERSION,
        organization_id: organizationId,
        client_id: clientId,
        last_saved_at: new Date().toISOString(),
      })
      .select('id,cloud_revision,updated_at')
      .single(),
  );
  const created = row as unknown as { id: string; cloud_revision: number; updated_at: string };
  return { id: created.id, cloudRevision: created.cloud_revision, updatedAt: created.updated_at, ownerId: userId, accessRole: 'owner', ...capabilitiesOf('owner') };
}

/** The row's lifecycle is the authoritative one; without it the bundle carries none. */
export function withAuthoritativeLifecycle(bundle: Record<string, unknown>, lifecycle: unknown): Record<string, unknown> {
  const next = { ...bundle };
  if (lifecycle && typeof lifecycle === 'object' && !Array.isArray(lifecycle)) next.lifecycle = lifecycle;
  else delete next.lifecycle;
  return next;
}

export async function loadCloudProject(id: string): Promise<CloudProject> {
  const userId = await requireCloudUserId();
  const [row, sources] = await Promise.all([
    answerOf(
      cloudClient()
        .from('projects')
        .select('id,owner_id,organization_id,client_id,name,project_bundle,lifecycle,cloud_revision,updated_at,schema_version')
        .eq('id', id)
        .maybeSingle(),
    ),
    readRoleSources(userId, id),
  ]);
  if (!row) throw notFoundOrGone();
  const project = row as ProjectRow & { project_bundle: unknown; lifecycle: unknown };
  if (!(project.schema_version >= 1 && project.schema_version <= SUPPORTED_SCHEMA_VERSION)) {
    throw new CloudError(
      translate('Questo progetto cloud usa una versione dati ({0}) non supportata da questa versione di Quorl.', [String(project.schema_version)]),
      'unsupported_schema',
    );
  }
  const bundle = project.project_bundle && typeof project.project_bundle === 'object' ? (project.project_bundle as Record<string, unknown>) : {};
  const accessRole = accessRoleOf(project, sources);
  return {
    id: project.id,
    ownerId: project.owner_id,
    organizationId: project.organization_id,
    clientId: project.client_id,
    name: project.name ?? '',
    bundle: withAuthoritativeLifecycle(bundle, project.lifecycle),
    cloudRevision: project.cloud_revision,
    updatedAt: project.updated_at,
    accessRole,
    ...capabilitiesOf(accessRole),
  };
}

/** The row's current revision, or null when the row is out of reach. */
export async function readCloudRevision(id: string): Promise<number | null> {
  await requireCloudUserId();
  const row = await answerOf(cloudClient().from('projects').select('cloud_revision').eq('id', id).maybeSingle());
  return row ? (row as { cloud_revision: number }).cloud_revision : null;
}

export async function saveCloudProject(id: string, request: SaveRequest): Promise<SavedRevision> {
  checkBundleSize(request.bundle);
  await requireCloudUserId();
  let expected = request.expectedRevision;
  if (request.force) {
    const current = await readCloudRevision(id);
    if (current === null) throw notFoundOrGone();
    expected = current;
  }
  const data = await answerOf(
    cloudClient().rpc('save_project_revision', {
      p_project_id: id,
      p_expected_revision: expected,
      p_project_bundle: request.bundle,
      p_schema_version: SUPPORTED_SCHEMA_VERSION,
      p_project_name: request.name,
      p_client_id: request.clientId ?? null,
      p_client_type: request.clientType ?? 'unknown',
      p_change_source: request.changeSource || (request.force ? 'force_overwrite' : 'manual_save'),
      p_change_summary: request.changeSummary ?? null,
      p_patch_schema_version: request.patchSchemaVersion ?? null,
      p_patch_operations: request.patchOperations ?? null,
    }),
  );
  const answer = (Array.isArray(data) ? data[0] : data) as Record<string, unknown> | null;
  if (!answer) throw new CloudError(translate('Risposta non valida dal server.'), 'server');
  if (answer.status === 'conflict') {
    throw new CloudError(translate('Il progetto è stato modificato da un altro client.'), 'conflict', {
      currentRevision: answer.current_revision as number,
      currentUpdatedAt: answer.current_updated_at as string,
      currentName: answer.current_name as string,
    });
  }
  return { id, cloudRevision: answer.new_revision as number, updatedAt: answer.saved_at as string, eventId: (answer.event_id as string) ?? null };
}

export async function getProjectMergeContext(id: string, baseRevision: number | null): Promise<MergeContext> {
  await requireCloudUserId();
  const data = await answerOf(cloudClient().rpc('get_project_merge_context', { p_project_id: id, p_base_revision: baseRevision }));
  const context = (Array.isArray(data) ? data[0] : data) as Record<string, unknown> | null;
  if (!context) throw notFoundOrGone();
  const sets = Array.isArray(context.change_sets) ? (context.change_sets as Array<Record<string, unknown>>) : [];
  return {
    currentRevision: context.current_revision as number,
    schemaVersion: context.schema_version as number,
    bundle: (context.bundle ?? {}) as Record<string, unknown>,
    changeSets: sets.map((set) => ({
      revision: set.revision as number,
      patchSchemaVersion: set.patchSchemaVersion as number,
      operations: Array.isArray(set.operations) ? (set.operations as EntityPatch[]) : [],
    })),
    historyIncomplete: context.history_incomplete === true,
  };
}

export async function renameCloudProject(id: string, name: string): Promise<{ id: string; name: string }> {
  await requireCloudUserId();
  const row = await answerOf(cloudClient().from('projects').update({ name }).eq('id', id).select('id,name').maybeSingle());
  if (!row) throw notFoundOrGone();
  return row as { id: string; name: string };
}

/** Only the client column changes: the project's revision and sync state stay as they are. */
export async function setCloudProjectClient(id: string, clientId: string | null): Promise<{ id: string; clientId: string | null }> {
  await requireCloudUserId();
  const row = await answerOf(cloudClient().from('projects').update({ client_id: clientId }).eq('id', id).select('id,client_id').maybeSingle());
  if (!row) throw notFoundOrGone();
  const updated = row as { id: string; client_id: string | null };
  return { id: updated.id, clientId: updated.client_id };
}

/** A delete that the row rules filtered out removed nothing: that is a refusal, not a success. */
export async function deleteCloudProject(id: string): Promise<void> {
  await requireCloudUserId();
  const rows = await answerOf(cloudClient().from('projects').delete().eq('id', id).select('id'));
  if (!Array.isArray(rows) || rows.length === 0) throw new CloudError(translate('Non hai i permessi per questa operazione.'), 'rls');
}

const DENYING_KINDS: ReadonlySet<string> = new Set(['rls', 'forbidden', 'not_found']);

export async function fetchCloudAccess(id: string): Promise<CloudAccess> {
  try {
    const userId = await requireCloudUserId();
    const [row, sources] = await Promise.all([
      answerOf(cloudClient().from('projects').select('id,owner_id,organization_id').eq('id', id).maybeSingle()),
      readRoleSources(userId, id),
    ]);
    if (!row) return { status: 'denied' };
    const accessRole = accessRoleOf(row as { id: string; owner_id: string; organization_id: string | null }, sources);
    return { status: 'ok', userId, accessRole, canEdit: capabilitiesOf(accessRole).canEdit };
  } catch (error) {
    return DENYING_KINDS.has(toCloudError(error).kind) ? { status: 'denied' } : { status: 'unavailable' };
  }
}

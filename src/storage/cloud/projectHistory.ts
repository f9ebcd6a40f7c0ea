// The backend's own record of a cloud project: every save, checkpoint and restore it took, and the
// restore points ("versions") it keeps. Both are read newest first, 50 rows a page, continuing
// from the last row's time and id. Every failure comes out as a CloudError.
import { translate } from '../../i18n/translate';
import { cloudClient } from './activeClient';
import { CloudError, toCloudError } from './cloudError';
import { getClientId, getClientType } from './installation';

export const HISTORY_PAGE_SIZE = 50;

export interface PageCursor {
  createdAt: string;
  id: string;
}

export interface ChangeEvent {
  id: string;
  projectRevision: number | null;
  previousRevision: number | null;
  actorId: string | null;
  clientId: string | null;
  clientType: string;
  eventType: string;
  changeSource: string | null;
  changeSummary: { categories?: unknown } | null;
  metadata: Record<string, unknown>;
  createdAt: string;
}

export interface ProjectVersion {
  id: string;
  projectId: string;
  sourceRevision: number;
  createdBy: string | null;
  createdAt: string;
  name: string | null;
  description: string | null;
  versionType: string;
  schemaVersion: number;
  sizeBytes: number | null;
}

async function rowsOf<T>(call: PromiseLike<{ data: unknown; error: unknown }>): Promise<T[]> {
  let answer: { data: unknown; error: unknown };
  try {
    answer = await call;
  } catch (error) {
    throw toCloudError(error);
  }
  if (answer.error) throw toCloudError(answer.error);
  return (Array.isArray(answer.data) ? answer.data : []) as T[];
}

/** A full page's last row is where the next page starts; a shorter page is the last. */
export function nextCursor(rows: ReadonlyArray<{ createdAt: string; id: string }>): PageCursor | null {
  if (rows.length !== HISTORY_PAGE_SIZE) return null;
  const last = rows[rows.length - 1];
  return { createdAt: last.createdAt, id: last.id };
}

/** The filter for rows after the cursor in (created_at desc, id desc) order. */
export const afterCursor = (cursor: PageCursor): string => `created_at.lt.${cursor.createdAt},and(created_at.eq.${cursor.createdAt},id.lt.${cursor.id})`;

interface PagedQuery<Q> {
  or(filter: string): Q;
  order(column: string, options: { ascending: boolean }): Q;
  limit(count: number): Q;
}

function page<Q extends PagedQuery<Q>>(query: Q, cursor: PageCursor | null): Q {
  const continued = cursor ? query.or(afterCursor(cursor)) : query;
  return continued.order('created_at', { ascending: false }).order('id', { ascending: false }).limit(HISTORY_PAGE_SIZE);
}

interface EventRow {
  id: string;
  project_revision: number | null;
  previous_revision: number | null;
  actor_id: string | null;
  client_id: string | null;
  client_type: string;
  event_type: string;
  change_source: string | null;
  change_summary: { categories?: unknown } | null;
  metadata: Record<string, unknown> | null;
  created_at: string;
}

export async function listChangeEvents(cloudProjectId: string, cursor: PageCursor | null = null): Promise<{ events: ChangeEvent[]; nextCursor: PageCursor | null }> {
  const query = cloudClient()
    .from('project_change_events')
    .select('id,project_revision,previous_revision,actor_id,client_id,client_type,event_type,change_source,change_summary,metadata,created_at')
    .eq('project_id', cloudProjectId);
  const rows = await rowsOf<EventRow>(page(query, cursor));
  const events = rows.map((row) => ({
    id: row.id,
    projectRevision: row.project_revision,
    previousRevision: row.previous_revision,
    actorId: row.actor_id,
    clientId: row.client_id,
    clientType: row.client_type,
    eventType: row.event_type,
    changeSource: row.change_source,
    changeSummary: row.change_summary,
    metadata: row.metadata ?? {},
    createdAt: row.created_at,
  }));
  return { events, nextCursor: nextCursor(events) };
}

interface VersionRow {
  id: string;
  project_id: string;
  source_revision: number;
  created_by: string | null;
  created_at: string;
  name: string | null;
  description: string | null;
  version_type: string;
  schema_version: number;
  size_bytes: number | null;
}

export async function listProjectVersions(cloudProjectId: string, cursor: PageCursor | null = null): Promise<{ versions: ProjectVersion[]; nextCursor: PageCursor | null }> {
  // The stored bundle stays on the server: a list needs only what describes each version.
  const query = cloudClient()
    .from('project_versions')
    .select('id,project_id,source_revision,created_by,created_at,name,description,version_type,schema_version,size_bytes')
    .eq('project_id', cloudProjectId);
  const rows = await rowsOf<VersionRow>(page(query, cursor));
  const versions = rows.map((row) => ({
    id: row.id,
    projectId: row.project_id,
    sourceRevision: row.source_revision,
    createdBy: row.created_by,
    createdAt: row.created_at,
    name: row.name,
    description: row.description,
    versionType: row.version_type,
    schemaVersion: row.schema_version,
    sizeBytes: row.size_bytes,
  }));
  return { versions, nextCursor: nextCursor(versions) };
}

async function rpc(name: string, args: Record<string, unknown>): Promise<unknown> {
  let answer: { data: unknown; error: unknown };
  try {
    answer = await cloudClient().rpc(name, args);
  } catch (error) {
    throw toCloudError(error);
  }
  if (answer.error) throw toCloudError(answer.error);
  return answer.data;
}

export async function createProjectCheckpoint(
  cloudProjectId: string,
  expectedRevision: number,
  { name, description }: { name?: string; description?: string },
): Promise<{ versionId: string; eventId: string; sourceRevision: number; createdAt: string }> {
  const data = await rpc('create_project_checkpoint', {
    p_project_id: cloudProjectId,
    p_expected_revision: expectedRevision,
    p_name: name || null,
    p_description: description || null,
    p_client_id: getClientId(),
    p_client_type: getClientType(),
  });
  const row = (Array.isArray(data) ? data[0] : data) as { version_id: string; event_id: string; source_revision: number; created_at: string } | undefined;
  if (!row) throw new CloudError(translate('Creazione versione non riuscita.'), 'server');
  return { versionId: row.version_id, eventId: row.event_id, sourceRevision: row.source_revision, createdAt: row.created_at };
}

export interface RestoredVersion {
  newRevision: number;
  restoredBundle: Record<string, unknown>;
  restoredSchemaVersion: number;
  savedAt: string;
  safetyVersionId: string;
  eventId: string;
}

export async function restoreProjectVersion(cloudProjectId: string, versionId: string, expectedRevision: number): Promise<RestoredVersion> {
  const data = (await rpc('restore_project_version', {
    p_project_id: cloudProjectId,
    p_version_id: versionId,
    p_expected_revision: expectedRevision,
    p_client_id: getClientId(),
    p_client_type: getClientType(),
    p_client_schema_version: 2,
  })) as Record<string, unknown> | null;
  if (data?.status === 'conflict') {
    throw new CloudError(translate('Il progetto è stato modificato da un altro client dopo l’apertura della cronologia.'), 'conflict', {
      currentRevision: data.current_revision as number,
      currentUpdatedAt: data.current_updated_at as string,
      currentName: data.current_name as string,
    });
  }
  if (!data || data.status !== 'ok') throw new CloudError(translate('Ripristino non riuscito.'), 'server');
  return {
    newRevision: data.new_revision as number,
    restoredBundle: (data.restored_bundle ?? {}) as Record<string, unknown>,
    restoredSchemaVersion: data.restored_schema_version as number,
    savedAt: data.saved_at as string,
    safetyVersionId: data.safety_version_id as string,
    eventId: data.event_id as string,
  };
}

export async function deleteProjectVersion(versionId: string): Promise<void> {
  const rows = await rowsOf<{ id: string }>(cloudClient().from('project_versions').delete().eq('id', versionId).select('id'));
  if (rows.length === 0) throw new CloudError(translate('Eliminazione non riuscita.'), 'forbidden');
}

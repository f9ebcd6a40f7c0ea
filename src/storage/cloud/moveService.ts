// The move service of the running program: members, memberships and the atomic move from the
// backend, the project's bundles from the cloud and its linked local copies. The device library
// lives on this device alone (one library, whatever the scope), so the destination has every type
// the project uses: nothing to flush, no signal type missing and nothing to carry over. A library
// kept per scope in the cloud replaces the last four operations.
import { getPortTypes, isCustomSignalType } from '../../library/portTypes';
import { listProjects, loadProjectBundle, setCloudSyncState } from '../projectStore';
import { cloudClient } from './activeClient';
import { loadCloudProject, requireCloudUserId } from './cloudProjects';
import { toCloudError } from './cloudError';
import type { CarryOverPlan, MoveService, Person, Relink, SignalTypeDefinition } from './projectMove';

async function rpcRows<T>(name: string, args: Record<string, unknown>): Promise<T[]> {
  let answer: { data: unknown; error: unknown };
  try {
    answer = await cloudClient().rpc(name, args);
  } catch (error) {
    throw toCloudError(error);
  }
  if (answer.error) throw toCloudError(answer.error);
  return (Array.isArray(answer.data) ? answer.data : answer.data ? [answer.data] : []) as T[];
}

const people = (rows: Array<{ user_id: string; email: string | null }>): Person[] => rows.map((row) => ({ userId: row.user_id, email: row.email ?? '' }));

const EMPTY_PLAN: CarryOverPlan = { customTypes: [], fixes: 0, unresolvedToday: [], conflicts: [], entries: [] };

export const moveService: MoveService = {
  listProjectMembers: async (id) => people(await rpcRows('list_project_members', { p_project_id: id })),
  listOrganizationMembers: async (id) => people(await rpcRows('list_organization_members', { p_org_id: id })),
  async moveProjectAtomic(id, organizationId, clientId) {
    const [answer] = await rpcRows<{ removed_members?: unknown }>('move_project_atomic', { p_project_id: id, p_organization_id: organizationId, p_client_id: clientId });
    const removed = Array.isArray(answer?.removed_members) ? answer.removed_members.filter((m): m is string => typeof m === 'string') : [];
    return { removedMembers: removed };
  },
  async isOrganizationMember(organizationId) {
    const userId = await requireCloudUserId();
    const { data, error } = await cloudClient().from('organization_members').select('user_id').eq('organization_id', organizationId).eq('user_id', userId).limit(1);
    if (error) throw toCloudError(error);
    return (data ?? []).length > 0;
  },
  async loadProjectBundles(id) {
    const [cloud, locals] = await Promise.all([loadCloudProject(id), listProjects()]);
    const linked = await Promise.all(locals.filter((meta) => meta.cloudProjectId === id).map((meta) => loadProjectBundle(meta.id)));
    return [cloud.bundle, ...linked.filter((bundle): bundle is Record<string, unknown> => bundle !== null)];
  },
  flushLibrary: async () => undefined,
  planCarryOver: async () => EMPTY_PLAN,
  applyCarryOver: async () => ({ failed: 0, types: 0, fixes: 0, imagesNotCarried: 0 }),
  fetchScopeSignalTypes: async () => new Map<string, SignalTypeDefinition>(getPortTypes()),
  isCustomSignalType,
};

export const relinkLocalCopies: Relink = async (cloudProjectId, { organizationId, clientId }) => {
  const linked = (await listProjects()).filter((meta) => meta.cloudProjectId === cloudProjectId);
  for (const meta of linked) await setCloudSyncState(meta.id, { cloudOrganizationId: organizationId, cloudClientId: clientId });
  return linked.length;
};

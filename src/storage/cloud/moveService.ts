// The move service of the running program: members, memberships and the atomic move from the
// backend, the project's bundles from the cloud and its linked local copies, and the library of
// each scope read and written straight on the backend, since the destination is usually not the
// scope this page syncs.
import { isCustomSignalType } from '../../library/portTypes';
import { syncLibrary } from '../../library/sync/librarySync';
import { applyCarryOver, planCarryOver, type CarryOverDeps } from '../../library/transfer/carryOver';
import { pageCarryOverDeps } from '../../library/transfer/pageTransfer';
import { fetchScopeSignalTypes } from '../../library/transfer/scopeReads';
import { listProjects, loadProjectBundle, setCloudSyncState } from '../projectStore';
import { cloudClient } from './activeClient';
import { loadCloudProject, requireCloudUserId } from './cloudProjects';
import { toCloudError } from './cloudError';
import type { MoveService, Person, Relink } from './projectMove';

type Bundle = Readonly<Record<string, unknown>>;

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

export interface MoveServiceDeps {
  /** The bundles of the local projects linked to the cloud project. */
  linkedLocalBundles(cloudProjectId: string): Promise<Bundle[]>;
  /** Sends the library changes still waiting on this device. */
  flushLibrary(): Promise<unknown>;
  /** What reads other scopes' libraries and writes into them; asked at each use, as the sign-in may change. */
  library(): CarryOverDeps;
}

export function createMoveService(deps: MoveServiceDeps): MoveService {
  return {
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
      const [cloud, linked] = await Promise.all([loadCloudProject(id), deps.linkedLocalBundles(id)]);
      return [cloud.bundle, ...linked];
    },
    flushLibrary: () => deps.flushLibrary(),
    planCarryOver: (request) => planCarryOver(deps.library(), request),
    applyCarryOver: (destScope, plan) => applyCarryOver(deps.library(), destScope, plan),
    fetchScopeSignalTypes: (scope, ids) => fetchScopeSignalTypes(deps.library().reader, scope, ids),
    isCustomSignalType,
  };
}

/** The bundles of this device's local projects linked to the cloud project. */
export async function linkedLocalBundles(cloudProjectId: string): Promise<Bundle[]> {
  const linked = (await listProjects()).filter((meta) => meta.cloudProjectId === cloudProjectId);
  const bundles = await Promise.all(linked.map((meta) => loadProjectBundle<Record<string, unknown>>(meta.id)));
  return bundles.filter((bundle): bundle is Record<string, unknown> => bundle !== null);
}

export const moveService: MoveService = createMoveService({ linkedLocalBundles, flushLibrary: syncLibrary, library: pageCarryOverDeps });

export const relinkLocalCopies: Relink = async (cloudProjectId, { organizationId, clientId }) => {
  const linked = (await listProjects()).filter((meta) => meta.cloudProjectId === cloudProjectId);
  for (const meta of linked) await setCloudSyncState(meta.id, { cloudOrganizationId: organizationId, cloudClientId: clientId });
  return linked.length;
};

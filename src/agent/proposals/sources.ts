// The page's proposal sources, built once: the inbox on this computer's indexed database, the
// device types agents may place, and the project store and open editor that approvals write to.
// The agent access host submits and approves through them; the proposals screens list the inbox.
import { DEVICE_LIBRARY, getLiveDeviceType } from '../../library/deviceTypes';
import { arePortTypesCompatible, getPortTypes } from '../../library/portTypes';
import { buildProjectBundle } from '../../project/bundle';
import { floorsStore, racksStore, zonesStore } from '../../project/catalogue/stores';
import { openEditorSlot } from '../../project/outsideHandles';
import { createProject, currentHydration, emptyProjectBundle, getProjectMeta, loadProjectBundle, mintProjectId, persistBlockReason } from '../../storage';
import { fetchCloudAccess, getSessionLocalId, getSyncState } from '../../storage/cloud';
import { withLimits, type AgentAccessLimits } from '../limits';
import type { ProposalEditor, ProposalProjectStore, ProposalSources } from './approval';
import { createInbox } from './inbox';
import { createIdbInboxBackend } from './inboxBackends';
import { createTypeCatalogue } from './typeCatalogue';

const store: ProposalProjectStore = {
  createProject: (name, bundle, options) => createProject(name, bundle, options),
  mintId: mintProjectId,
  getMeta: async (id) => (await getProjectMeta(id)) ?? null,
  loadBundle: (id) => loadProjectBundle(id),
};

/** The open project's local id and, while cloud synchronisation follows it, its cloud id. */
function currentPair(): { localId: string; cloudId: string | null | undefined } | null {
  const localId = currentHydration().projectId;
  if (localId === null) return null;
  return { localId, cloudId: getSessionLocalId() === localId ? (getSyncState().cloudProjectId ?? null) : undefined };
}

const editor: ProposalEditor = {
  current: () => openEditorSlot.read(),
  hydration: () => currentHydration(),
  persistBlockReason: (projectId) => persistBlockReason(projectId),
  currentPair,
  async cloudLink(localId) {
    const meta = await getProjectMeta(localId);
    return meta === undefined ? undefined : (meta.cloudProjectId ?? null);
  },
  verifyCloudAccess: (cloudId) => fetchCloudAccess(cloudId),
  stores: () => ({ zones: zonesStore.get(), floors: floorsStore.get(), racks: racksStore.get() }),
  buildBundle: (state) => buildProjectBundle(state as never),
  liveLookup: getLiveDeviceType,
};

let shared: ProposalSources | null = null;

export function getProposalSources(limits?: Partial<AgentAccessLimits>): ProposalSources {
  if (shared) return shared;
  const merged = withLimits(limits);
  shared = {
    inbox: createInbox({ backend: createIdbInboxBackend(), limits: merged }),
    catalogue: createTypeCatalogue({
      permittedIds: () => DEVICE_LIBRARY.map((type) => type.id),
      lookup: getLiveDeviceType,
      portTypeIds: () => [...getPortTypes().keys()],
      compatible: arePortTypesCompatible,
      limits: merged,
    }),
    emptyBundle: emptyProjectBundle,
    store,
    editor,
  };
  return shared;
}

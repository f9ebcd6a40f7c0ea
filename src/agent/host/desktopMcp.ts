// Starts the agent host of the desktop app once, over the page's real neighbours: the local
// projects of the signed-in account, the open editor, the device library, the backend and the relay.
import type { AgentAccessLimits } from '../limits';
import type { SandboxSpawn } from '../sandbox/protocol';
import type { AgentAccessHost } from './agentAccessHost';

let shared: Promise<AgentAccessHost> | null = null;

export interface StartOptions {
  spawn: SandboxSpawn;
  port?: number;
  limits?: Partial<AgentAccessLimits>;
}

async function startHost({ spawn, port, limits }: StartOptions): Promise<AgentAccessHost> {
  const runtime = await import('../../utils/runtimeInfo');
  const info = await runtime.getRuntimeInfo();
  if (info.runtime !== 'desktop') throw new Error('The MCP host runs in the desktop app only');
  const [storage, project, bundle, library, cloudClient, cloudSettings, consentStore, hostModule, localAdapter, openAdapter, supabaseCloud, shellRelay, limitsModule, cloudSync, proposalSources] =
    await Promise.all([
      import('../../storage'),
      import('../../project/outsideHandles'),
      import('../../project/bundle'),
      import('../../library/deviceTypes'),
      import('../../storage/cloud/client'),
      import('../../storage/cloud/settings'),
      import('../consents/consentStore'),
      import('./agentAccessHost'),
      import('../runs/localAdapter'),
      import('../runs/openAdapter'),
      import('../cloud/supabaseCloud'),
      import('../relay/shellRelay'),
      import('../limits'),
      import('../../storage/cloud'),
      import('../proposals/sources'),
    ]);
  const settings = cloudSettings.cloudSettings();
  const merged = limitsModule.withLimits(limits);
  // The open project's flags come from the sync session while it follows that project.
  const readFlags = openAdapter.createOpenFlagsReader(storage.getPersistenceState, {
    getSessionLocalId: cloudSync.getSessionLocalId,
    getSyncState: cloudSync.getSyncState,
    hasUnsentAfterFailure: cloudSync.hasUnsentAfterFailure,
  });
  const host = hostModule.createAgentAccessHost({
    consents: consentStore.getConsentStore(),
    getOwner: storage.getLocalDataOwner,
    subscribeOwner: storage.subscribeLocalDataOwner,
    local: localAdapter.createLocalAdapter({
      getProjectMeta: storage.getProjectMeta,
      loadProjectBundle: storage.loadProjectBundle,
      listProjects: storage.listProjects,
    }),
    cloud: supabaseCloud.createSupabaseCloud({
      supabase: cloudClient.supabase,
      apiKey: settings.publishableKey,
      supabaseUrl: settings.url,
      supportedSchemaVersion: cloudSync.SUPPORTED_SCHEMA_VERSION,
      limits: merged,
    }),
    openAdapter: (epoch) =>
      openAdapter.createOpenAdapter({
        currentHydration: storage.currentHydration,
        persistBlockReason: (id) => storage.persistBlockReason(id),
        committed: project.committedProject,
        buildBundle: (state) => bundle.buildProjectBundle(state as never),
        readFlags,
        epoch,
      }),
    liveLookup: library.getLiveDeviceType,
    proposalSources: proposalSources.getProposalSources(merged),
    spawn,
    relay: await shellRelay.loadShellRelay(),
    limits: merged,
    version: info.version,
  });
  await host.start(port ?? merged.relayPort);
  return host;
}

export function startDesktopMcp(options: StartOptions): Promise<AgentAccessHost> {
  if (typeof options?.spawn !== 'function') return Promise.reject(new Error('startDesktopMcp needs a sandbox spawn function'));
  if (!shared) {
    const starting = startHost(options);
    shared = starting;
    starting.catch(() => {
      if (shared === starting) shared = null;
    });
  }
  return shared;
}

export async function stopDesktopMcp(): Promise<void> {
  const previous = shared;
  shared = null;
  if (!previous) return;
  const host = await previous.catch(() => null);
  await host?.stop();
}

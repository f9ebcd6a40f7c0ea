// The page's one agent-access controller: the switch, the host it starts, the signed-in account's
// authorisations and the project choices of a new one. The settings screen renders its state.
import { ConsentError, type ConsentCapabilities, type ConsentScope, type PublicConsent } from '../consents/consentRecord';
import type { GatewayStatus } from '../relay/gateway';
import type { AgentAccessHost } from './agentAccessHost';
import { getLocalDataOwner, subscribeLocalDataOwner } from '../../storage/localDataOwner';
import { agentAccessSwitch, type AgentAccessSwitch } from './agentAccessSwitch';
import { buildConnectionDetails, buildProjectChoices, consentTtls, type ConnectionDetails, type ProjectChoices } from './projectChoices';

export type ControllerError = null | 'start_failed' | 'stop_failed' | 'revoke_failed' | 'choices_failed';

export interface AgentAccessState {
  enabled: boolean;
  busy: boolean;
  host: GatewayStatus;
  owner: string | null;
  consents: PublicConsent[];
  choices: ProjectChoices | null;
  error: ControllerError;
}

export interface NewConsent {
  label: string;
  choiceKeys: ReadonlyArray<string>;
  ttl: string;
  scope: ConsentScope;
  capabilities: ConsentCapabilities;
}

export type CreateConsentResult = ({ ok: true; consent: PublicConsent; token: string } & ConnectionDetails) | { ok: false; code: string };

export interface AgentAccessController {
  getState(): AgentAccessState;
  subscribe(listener: (state: AgentAccessState) => void): () => void;
  refresh(): Promise<void>;
  enable(): Promise<void>;
  restore(): Promise<void>;
  disable(): Promise<void>;
  loadChoices(): Promise<void>;
  createConsent(request: NewConsent): Promise<CreateConsentResult>;
  revoke(consentId: string): Promise<boolean>;
}

export interface ControllerDeps {
  start(): Promise<AgentAccessHost>;
  stop(): Promise<void>;
  getOwner(): string | null;
  subscribeOwner(listener: (owner: string | null) => void): () => void;
  switch: AgentAccessSwitch | null;
  listChoices(): Promise<ProjectChoices>;
}

const HOST_OFF: GatewayStatus = Object.freeze({ state: 'off', port: null, code: null });

export function createAgentAccessController(deps: ControllerDeps): AgentAccessController {
  let state: AgentAccessState = { enabled: false, busy: false, host: HOST_OFF, owner: deps.getOwner(), consents: [], choices: null, error: null };
  const listeners = new Set<(state: AgentAccessState) => void>();
  let host: AgentAccessHost | null = null;
  let hostSubscriptions: Array<() => void> = [];
  let choicesLoad = 0;

  const set = (patch: Partial<AgentAccessState>) => {
    state = { ...state, ...patch };
    for (const listener of [...listeners]) listener(state);
  };
  const dropSubscriptions = () => {
    for (const unsubscribe of hostSubscriptions.splice(0)) unsubscribe();
  };

  async function refresh(): Promise<void> {
    const owner = deps.getOwner();
    const startedWith = host;
    let consents: PublicConsent[] = [];
    if (startedWith && owner !== null) {
      try {
        consents = await startedWith.consents.list(owner);
      } catch {
        return;
      }
    }
    if (host !== startedWith) return;
    set(owner !== state.owner ? { consents, owner, choices: null } : { consents });
  }

  async function startSequence(fresh: boolean): Promise<void> {
    try {
      if (fresh) await deps.switch?.clear();
      const started = await deps.start();
      host = started;
      hostSubscriptions = [started.gateway.subscribe((status) => set({ host: status })), started.consents.subscribe(() => void refresh())];
      if (fresh && !deps.switch) await started.consents.clearAll();
      set({ enabled: true, host: started.gateway.status() });
      await deps.switch?.setSwitchedOn(true).catch(() => undefined);
      await refresh();
    } catch {
      dropSubscriptions();
      await deps.stop().catch(() => undefined);
      host = null;
      set({ enabled: false, host: HOST_OFF, error: 'start_failed' });
    } finally {
      set({ busy: false });
    }
  }

  deps.subscribeOwner(() => void refresh());

  return {
    getState: () => state,
    subscribe(listener) {
      listeners.add(listener);
      return () => listeners.delete(listener);
    },
    refresh,

    async enable() {
      if (state.busy || state.enabled) return;
      set({ busy: true, error: null });
      await startSequence(true);
    },

    async restore() {
      if (!deps.switch || state.busy || state.enabled) return;
      set({ busy: true, error: null });
      const on = await deps.switch.isSwitchedOn().catch(() => false);
      if (!on) {
        set({ busy: false });
        return;
      }
      try {
        await deps.switch.settle();
      } catch {
        set({ busy: false, error: 'start_failed' });
        return;
      }
      await startSequence(false);
    },

    async disable() {
      if (state.busy || !state.enabled) return;
      set({ busy: true });
      let error: ControllerError = null;
      try {
        if (deps.switch) await deps.switch.clear();
        else await host?.consents.clearAll();
      } catch {
        error = 'stop_failed';
      }
      await deps.switch?.setSwitchedOn(false).catch(() => {
        error = 'stop_failed';
      });
      dropSubscriptions();
      try {
        await deps.stop();
      } catch {
        error = 'stop_failed';
      }
      host = null;
      set({ enabled: false, busy: false, host: HOST_OFF, consents: [], choices: null, error });
    },

    async loadChoices() {
      const owner = deps.getOwner();
      const load = ++choicesLoad;
      set({ choices: null });
      const current = () => load === choicesLoad && deps.getOwner() === owner;
      try {
        const choices = await deps.listChoices();
        if (current()) set({ choices });
      } catch {
        if (current()) set({ choices: { items: [], cloudAvailable: false }, error: 'choices_failed' });
      }
    },

    async createConsent({ label, choiceKeys, ttl, scope, capabilities }) {
      const startedWith = host;
      const owner = deps.getOwner();
      if (!startedWith || owner === null) return { ok: false, code: 'not_ready' };
      if (!Object.prototype.hasOwnProperty.call(consentTtls, ttl)) return { ok: false, code: 'bad_ttl' };
      const chosen = new Set(choiceKeys);
      const projects =
        scope === 'all' ? [] : (state.choices?.items ?? []).filter((c) => chosen.has(c.key)).map((c) => ({ localId: c.localId, cloudId: c.cloudId }));
      try {
        const { consent, token } = await startedWith.consents.create({
          accountId: owner,
          clientLabel: label,
          projects,
          ttlMs: consentTtls[ttl as keyof typeof consentTtls],
          scope,
          capabilities,
        });
        const port = startedWith.gateway.status().port;
        const ownerChanged = deps.getOwner() !== owner;
        if (port === null || host !== startedWith || ownerChanged) {
          await startedWith.consents.revoke(owner, consent.consentId).catch(() => undefined);
          return { ok: false, code: ownerChanged && port !== null && host === startedWith ? 'not_ready' : 'not_running' };
        }
        if (state.error === 'revoke_failed') set({ error: null });
        return { ok: true, consent, token, ...buildConnectionDetails(port, token) };
      } catch (error) {
        return { ok: false, code: error instanceof ConsentError ? error.code : 'failed' };
      }
    },

    async revoke(consentId) {
      const startedWith = host;
      const owner = deps.getOwner();
      if (!startedWith || owner === null) return false;
      try {
        const revoked = await startedWith.consents.revoke(owner, consentId);
        if (state.error === 'revoke_failed') set({ error: null });
        return revoked;
      } catch {
        set({ error: 'revoke_failed' });
        return false;
      }
    },
  };
}

let pageController: AgentAccessController | null = null;

/** The page's one controller, over the desktop host's real parts. */
export function getAgentAccess(): AgentAccessController {
  pageController ??= createAgentAccessController({
    async start() {
      const [{ startDesktopMcp }, { createSandboxSpawner }] = await Promise.all([import('./desktopMcp'), import('../sandbox/spawner')]);
      return startDesktopMcp({ spawn: createSandboxSpawner() });
    },
    async stop() {
      const { stopDesktopMcp } = await import('./desktopMcp');
      await stopDesktopMcp();
    },
    getOwner: getLocalDataOwner,
    subscribeOwner: subscribeLocalDataOwner,
    switch: agentAccessSwitch(),
    async listChoices() {
      const [{ listProjects }, { listCloudProjects }] = await Promise.all([import('../../storage'), import('../../storage/cloud')]);
      const [local, cloud] = await Promise.all([listProjects(), listCloudProjects().catch(() => null)]);
      // A failed cloud list offers the local projects alone.
      return { items: buildProjectChoices(local, cloud ?? []), cloudAvailable: cloud !== null };
    },
  });
  return pageController;
}

// The application side of a simulated device: the real project store, local storage, autosave,
// sync session, realtime, merging and conflict resolutions, driven by the fault model the way the
// workspace drives them (the driver plays the user; this file plays the page's renders).
import type { MessagePort } from 'node:worker_threads';
import { installStartupHooks } from '../../../src/App/startupHooks';
import { bindCloudServices, type OpenProjectAccess } from '../../../src/components/Workspace/cloudBinding';
import { downloadCloud, overwriteCloud, type ResolutionContext } from '../../../src/components/Workspace/conflictResolution';
import { guardedOpenProjectBundle } from '../../../src/components/Workspace/useProjectWorkspaceBinding';
import { buildProjectBundle } from '../../../src/project/bundle';
import { hydrateCatalogueStores } from '../../../src/project/catalogue/stores';
import { INITIAL_TITLE_BLOCK } from '../../../src/project/records';
import { getCurrentProjectState, ProjectStoreCore } from '../../../src/project/storeCore';
import { buildOperations } from '../../../src/project/storeOperations';
import { installSyntheticTypes } from '../../../src/project/testFixtures';
import {
  beginProjectHydration,
  bindPersistence,
  claimProvider,
  getProjectMeta,
  listProjects,
  listRecoveryCopies,
  getRecoveryCopyBundle,
  loadProjectBundle,
  notifyPersistentMutation,
  saveProjectBundle,
  setLocalDataOwner,
} from '../../../src/storage';
import { createIndexedProjectBackend, setProjectBackend, type ProjectBackend } from '../../../src/storage/projectBackend';
import {
  createLocalCopy,
  getMergeState,
  getSyncState,
  isSyncInFlight,
  loadCloudProject,
  noteRendered,
  outboxHasEntries,
  setActiveCloudClient,
  subscribeMergeState,
  subscribeOutbox,
  isRenderSettled,
  dispatchCount,
  subscribeSyncState,
} from '../../../src/storage/cloud';
import { createCloudClient } from '../../../src/storage/cloud/createCloudClient';
import { createRememberMeStorage } from '../../../src/storage/auth/rememberMeStorage';
import { seededRandom } from '../../../src/utils/seededRandom';
import type { NetworkControl } from './network';
import type { DeviceConfig, DeviceMessage, DeviceStatus, DriverMessage, DurableSnapshot, SettleCondition } from './protocol';
import type { Labels } from './ledger';
import { comparableBundle } from './comparable';

interface Host {
  port: MessagePort;
  network: NetworkControl;
  freeze: () => void;
  snapshot: () => Promise<DurableSnapshot>;
}

type Bundle = Record<string, unknown>;

const labelsOf = (bundle: Readonly<Bundle> | null | undefined): Labels =>
  (Array.isArray(bundle?.devices) ? (bundle!.devices as Array<{ id: string; label: string }>) : []).map((d) => ({ id: d.id, label: d.label }));

/** The local project store, reporting every committed bundle to the driver as durable. */
function observedBackend(inner: ProjectBackend, report: (devices: Labels) => void): ProjectBackend {
  return {
    kind: inner.kind,
    async transact(mode, body) {
      const written: unknown[] = [];
      const result = await inner.transact(mode, (tx) =>
        body({
          ...tx,
          putData: (record, insertOnly) => {
            written.push(record.data);
            return tx.putData(record, insertOnly);
          },
        }),
      );
      for (const data of written) report(labelsOf(data as Bundle));
      return result;
    },
  };
}

/** For traces: every save of a revision with the device labels it carries, and its answer. */
function tracedSaves(inner: typeof fetch, log: (text: string) => void): typeof fetch {
  return async (input, init) => {
    const request = new Request(input, init);
    if (!request.url.includes('rpc/save_project_revision')) return inner(request);
    const body = (await request.clone().json()) as { p_expected_revision: number; p_change_source: string; p_patch_operations: Array<{ op: string; entityType: string; entityId: string; value?: { label?: string } }> | null };
    const ops = (body.p_patch_operations ?? [])
      .filter((op) => op.entityType === 'device')
      .map((op) => `${op.entityId.slice(0, 8)}${op.op === 'delete' ? ' deleted' : `=${op.value?.label}`}`);
    const sent = `save on ${body.p_expected_revision} (${body.p_change_source}) [${ops.join(', ')}]`;
    try {
      const answer = await inner(request);
      const data = (await answer.clone().json().catch(() => null)) as unknown;
      const row = (Array.isArray(data) ? data[0] : data) as { status?: string; new_revision?: number; current_revision?: number } | null;
      log(`${sent}: ${row?.status ?? answer.status} ${row?.new_revision ?? row?.current_revision ?? ''}`);
      return answer;
    } catch (error) {
      log(`${sent}: no answer`);
      throw error;
    }
  };
}

export async function runDevice(config: DeviceConfig, host: Host): Promise<void> {
  const post = (message: DeviceMessage) => host.port.postMessage(message);
  const random = seededRandom(config.seed * 104_729 + config.incarnation * 31 + config.name.length);
  // A killed device reports nothing more: what survived the kill is read from its snapshot.
  let killed = false;
  setProjectBackend(observedBackend(createIndexedProjectBackend(), (devices) => !killed && post({ type: 'durable', devices })));

  const storage = createRememberMeStorage({ local: globalThis.localStorage, session: globalThis.sessionStorage });
  const log = (text: string) => post({ type: 'log', text });
  const fetchImpl = config.trace ? tracedSaves(host.network.fetch, log) : host.network.fetch;
  const client = createCloudClient({ url: config.backendUrl, publishableKey: config.publishableKey }, storage, fetchImpl);
  setActiveCloudClient(client);
  const signedIn = await client.auth.signInWithPassword({ email: config.email, password: config.password });
  if (signedIn.error || !signedIn.data.user) throw new Error(`sign-in failed: ${signedIn.error?.message}`);
  const userId = signedIn.data.user.id;
  setLocalDataOwner(userId);
  installStartupHooks();
  installSyntheticTypes();

  // The dashboard's way in: the local copy of the cloud project, made on first use.
  const existing = (await listProjects()).find((meta) => meta.cloudProjectId === config.cloudProjectId);
  const projectId = existing?.id ?? (await createLocalCopy(await loadCloudProject(config.cloudProjectId), userId));
  const meta = await getProjectMeta(projectId);
  const stored = await loadProjectBundle<Bundle>(projectId);
  if (!meta || !stored) throw new Error('the local copy could not be read');

  beginProjectHydration(projectId);
  hydrateCatalogueStores(stored);
  const core = new ProjectStoreCore(stored, { canEdit: true, accessRole: meta.cloudAccessRole ?? 'owner' });
  claimProvider(core.providerId);
  const ops = buildOperations(core);
  let seenVersion = core.getHistory().changeVersion;
  /** What a render of the page does after the store changed. */
  const render = () => {
    const version = core.getHistory().changeVersion;
    if (version !== seenVersion) {
      seenVersion = version;
      notifyPersistentMutation();
    }
    noteRendered(core.localEditCount);
  };
  const getBundle = () => guardedOpenProjectBundle(projectId);
  const access: OpenProjectAccess = {
    getBundle,
    readChangeVersion: () => core.getHistory().changeVersion,
    applyBundle: (bundle) => {
      hydrateCatalogueStores(bundle);
      core.dispatch({ type: 'LOAD_PROJECT', data: bundle });
      render();
      const saved = getBundle();
      if (saved) void saveProjectBundle(projectId, saved).catch(() => undefined);
    },
    getTitleBlock: () => getCurrentProjectState()?.titleBlock ?? INITIAL_TITLE_BLOCK,
    setTitleBlock: (patch) => {
      core.dispatch({ type: 'SET_TITLE_BLOCK', patch });
      render();
    },
    getRackAccessories: () => getCurrentProjectState()?.rackAccessories ?? [],
    setRackAccessoryStyle: (id, patch) => {
      core.dispatch({ type: 'SET_RACK_ACCESSORY_STYLE', id, patch });
      render();
    },
    getConnections: () => getCurrentProjectState()?.connections ?? [],
    setConnectionFields: (id, patch) => {
      const verdict = ops.setConnectionFields(id, patch);
      render();
      return verdict;
    },
  };
  bindPersistence(projectId, getBundle);
  setInterval(() => {
    const bundle = getBundle();
    if (bundle) void saveProjectBundle(projectId, bundle).catch(() => undefined);
  }, 60_000);
  bindCloudServices(projectId, userId, meta, access);

  const resolution: ResolutionContext = { projectId, userId, getBundle, applyBundle: access.applyBundle, readChangeVersion: access.readChangeVersion };
  let counter = 0;
  const token = () => `${config.name}.${config.incarnation}-${(counter += 1)}`;

  // Like a user typing into one field, most edits go to the record edited last.
  let lastEdited: string | null = null;
  const edit = (disjoint: boolean) => {
    const devices = core.getState().devices;
    const mine = devices.filter((d) => String(d.label).startsWith(`${config.name}.`));
    const candidates = disjoint ? mine : devices;
    const recent = candidates.find((d) => d.id === lastEdited);
    const target = recent && random() < 0.6 ? recent : candidates.length > 0 ? candidates[Math.floor(random() * candidates.length)] : null;
    if (target) lastEdited = target.id;
    const roll = random();
    if (!target || roll < 0.3) {
      const label = token();
      ops.addDevice('test-box-1u', Math.round(random() * 800), Math.round(random() * 800));
      const created = core.getState().devices.at(-1);
      if (!created) return;
      lastEdited = created.id;
      core.dispatch({ type: 'RENAME_DEVICE', id: created.id, label });
      render();
      post({ type: 'edit', record: { client: config.name, entity: created.id, token: label, saw: null } });
      if (config.trace) log(`edit create ${created.id.slice(0, 8)}=${label}`);
      return;
    }
    if (roll < 0.75) {
      const label = token();
      const saw = String(target.label);
      core.dispatch({ type: 'RENAME_DEVICE', id: target.id, label });
      render();
      post({ type: 'edit', record: { client: config.name, entity: target.id, token: label, saw } });
      if (config.trace) log(`edit rename ${target.id.slice(0, 8)}=${label} (was ${saw})`);
      return;
    }
    if (roll < 0.9) {
      core.dispatch({ type: 'MOVE_DEVICE', id: target.id, x: Math.round(random() * 800), y: Math.round(random() * 800) });
      render();
      return;
    }
    const saw = String(target.label);
    core.dispatch({ type: 'REMOVE_DEVICE', id: target.id });
    render();
    post({ type: 'edit', record: { client: config.name, entity: target.id, token: null, saw } });
    if (config.trace) log(`edit delete ${target.id.slice(0, 8)} (was ${saw})`);
  };

  // The user's answer to a conflict dialog, a moment after it opened.
  let resolving = false;
  setInterval(() => {
    if (resolving) return;
    const sync = getSyncState();
    const merge = getMergeState().state;
    const merging = merge === 'checking-merge' || merge === 'rebasing';
    const kind = sync.status === 'conflict' && !merging ? 'conflict' : sync.remoteNewer && sync.status === 'dirty' && !merging ? 'changed' : null;
    if (!kind) return;
    resolving = true;
    const choice = random() < 0.5 ? 'download' : 'overwrite';
    void (choice === 'download' ? downloadCloud(resolution) : overwriteCloud(resolution)).then(
      () => post({ type: 'dialog', kind, choice, outcome: 'done' }),
      (error: unknown) => post({ type: 'dialog', kind, choice, outcome: error instanceof Error ? error.message : 'failed' }),
    ).finally(() => {
      resolving = false;
      render();
    });
  }, 1_000);

  const status = async (): Promise<DeviceStatus> => {
    const bundle = buildProjectBundle(core.getState()) as unknown as Bundle;
    const copies = await listRecoveryCopies();
    const recoveryDevices = await Promise.all(copies.map(async (copy) => labelsOf((await getRecoveryCopyBundle(copy.id)) as Bundle)));
    const sync = getSyncState();
    return {
      status: sync.status,
      outboxEmpty: !outboxHasEntries(),
      inFlight: isSyncInFlight(),
      merge: getMergeState().state,
      remoteNewer: sync.remoteNewer,
      cloudRevision: sync.cloudRevision,
      devices: labelsOf(bundle),
      comparable: comparableBundle(bundle),
      recoveryDevices,
    };
  };

  // The driver paces edits by this device's saves. The condition is checked after every change of
  // the sync, merge or outbox state, in a task of its own: a save frees the session only after it
  // has reported its new state.
  const saved = () => {
    const merge = getMergeState().state;
    return getSyncState().status === 'synced' && !outboxHasEntries() && !isSyncInFlight() && merge !== 'checking-merge' && merge !== 'rebasing';
  };
  const settled = (until: SettleCondition) => saved() || (until === 'sending' && isSyncInFlight());
  const settle = (id: number, until: SettleCondition) => {
    const unsubscribe: Array<() => void> = [];
    let answered = false;
    const check = () => {
      if (answered || !settled(until)) return;
      answered = true;
      for (const stop of unsubscribe) stop();
      post({ type: 'settled', id });
    };
    const later = () => void setTimeout(check, 0);
    unsubscribe.push(subscribeSyncState(later), subscribeMergeState(later), subscribeOutbox(later));
    check();
  };

  host.port.on('message', (message: DriverMessage) => {
    switch (message.type) {
      case 'edit':
        edit(message.disjoint);
        return;
      case 'faults':
        host.network.setRates(message.rates);
        return;
      case 'cut':
        host.network.cut();
        return;
      case 'heal':
        host.network.heal();
        return;
      case 'drop-sockets':
        host.network.dropSockets();
        return;
      case 'status':
        void status().then((s) => post({ type: 'status', id: message.id, status: s }));
        return;
      case 'settle':
        settle(message.id, message.until);
        return;
      case 'kill':
        killed = true;
        host.freeze();
        void host.snapshot().then((snapshot) => {
          // A write still on its way when the kill came counts only if the snapshot holds it.
          for (const record of snapshot.data) post({ type: 'durable', devices: labelsOf((record as { data?: Bundle }).data) });
          post({ type: 'killed', id: message.id, snapshot });
        });
        return;
      default:
    }
  });
  if (config.trace) {
    let last = '';
    const trace = () => {
      const sync = getSyncState();
      const line = `${sync.status} base=${sync.cloudRevision} remoteNewer=${sync.remoteNewer}/${sync.remoteRevision} merge=${getMergeState().state} ${getMergeState().lastConflict?.reason ?? ''} err=${sync.errorKind ?? ''}`;
      if (line !== last) post({ type: 'log', text: (last = line) });
    };
    subscribeSyncState(trace);
    subscribeMergeState(trace);
    let unsettledSince = 0;
    setInterval(() => {
      if (isRenderSettled()) unsettledSince = 0;
      else if (!unsettledSince) unsettledSince = Date.now();
      else if (Date.now() - unsettledSince > 50) post({ type: 'log', text: `render unsettled: dispatched ${dispatchCount()} rendered-by-core ${core.localEditCount}` });
    }, 5);
  }
  post({ type: 'ready' });
}

// ./bench/run sync: the sync session of an open synthetic 2,000-device cloud project, with its
// linked local copy in this device's project store (IndexedDB in memory).
// (a) A save cycle after one device was edited (the outbox, its patch, the revision saved with it,
// the outbox acknowledged and the link stored), beside a bare save_project_revision of the same
// bundle. (b) An auto-merge of a revision another device saved with one device changed, while a
// local edit waits (merge context, checks, the merged bundle applied and sent), beside a bare
// merge-context read plus a bare save_project_revision of the merged bundle. Every save sends the
// whole bundle, the merge's own included, so a reference without that save (the context read plus
// one load of the project, still printed) mostly measures the size of the bundle sent.
// First: the page's modules build its backend client on import, and Node 20 lacks a WebSocket.
import '../../cloud/tests/contract/nodeWebSocket';
import { benchClient, signUpWithTerms } from '../lib/benchAccounts';
import { elapsed, median } from '../lib/paired';
import { syntheticBundle } from '../storage/syntheticProject';
import { setLocalDataOwner } from '../../src/storage';
import { setActiveCloudClient } from '../../src/storage/cloud/activeClient';
import type { CloudClient } from '../../src/storage/cloud/client';
import { createCloudProject, getProjectMergeContext, loadCloudProject, SUPPORTED_SCHEMA_VERSION } from '../../src/storage/cloud/cloudProjects';
import { cancelPendingAutosync, getSyncState, notifyMutation, runSync, setLocalBaseRevision, startSession } from '../../src/storage/cloud/cloudSync';
import { createLocalCopy } from '../../src/storage/cloud/localCopies';
import { bindMergeController, getMergeState, onRemoteRevision, subscribeMergeState } from '../../src/storage/cloud/merge/mergeController';
import { bindSyncOutbox, markEntityDirty } from '../../src/storage/cloud/outbox';
import { freshStorageEnvironment } from '../../src/storage/testing/storageTestEnv';

const [url, key] = process.argv.slice(2);
const DEVICES = 2000;
const ROUNDS = 9;

type Bundle = Record<string, unknown>;
type Device = { id: string; label: string; [field: string]: unknown };

async function main() {
  freshStorageEnvironment();
  const client = benchClient(url, key);
  const { userId } = await signUpWithTerms(client, 'sync-owner');
  setActiveCloudClient(client as unknown as CloudClient);
  setLocalDataOwner(userId);
  const created = await createCloudProject('Synthetic sync', syntheticBundle(DEVICES, []));
  const localId = await createLocalCopy(await loadCloudProject(created.id), userId);

  // The open project: its document is `local`, and its store reports each change to the session.
  let local: Bundle = (await loadCloudProject(created.id)).bundle;
  let history = 0;
  let edits = 0;
  const devices = () => local.devices as Device[];
  const editDevice = (index: number) => {
    edits += 1;
    const list = [...devices()];
    list[index] = { ...list[index], label: `Edited device ${edits}` };
    local = { ...local, devices: list };
    history += 1;
    markEntityDirty({ type: 'device', id: list[index].id });
    notifyMutation(history, localId);
  };
  bindSyncOutbox(localId);
  startSession({
    localId,
    cloudProjectId: created.id,
    cloudRevision: created.cloudRevision,
    cloudOwnerId: userId,
    cloudLinkedUserId: userId,
    userId,
    accessRole: 'owner',
    canEdit: true,
    getBundle: () => local,
    getName: () => 'Synthetic sync',
  });
  bindMergeController({
    cloudProjectId: created.id,
    getBundle: () => local,
    applyMergedBundle: (bundle) => {
      local = bundle;
    },
    getEditStamp: () => ({ history, external: 0, dispatched: 0 }),
    isRenderSettled: () => true,
  });
  const expectSynced = (what: string) => {
    const state = getSyncState();
    if (state.status !== 'synced') throw new Error(`${what} left the session ${state.status}: ${state.lastError ?? ''}`);
  };

  // The bare save: the same bundle as a new revision, nothing else.
  const bareSave = async () => {
    const answer = await client.rpc('save_project_revision', {
      p_project_id: created.id,
      p_expected_revision: getSyncState().cloudRevision,
      p_project_bundle: local,
      p_schema_version: SUPPORTED_SCHEMA_VERSION,
      p_project_name: 'Synthetic sync',
      p_client_id: null,
      p_client_type: 'web',
      p_change_source: 'manual_save',
      p_change_summary: null,
      p_patch_schema_version: null,
      p_patch_operations: null,
    });
    const row = (Array.isArray(answer.data) ? answer.data[0] : answer.data) as { status?: string; new_revision?: number } | null;
    if (answer.error || row?.status === 'conflict' || typeof row?.new_revision !== 'number') throw new Error(`the bare save failed: ${answer.error?.message ?? row?.status}`);
    // The session builds on it, as it would after hearing of it.
    setLocalBaseRevision(row.new_revision);
    return row.new_revision;
  };

  // (a) One device edited, then the cycle the debounce would start.
  const saves = { subject: [] as number[], reference: [] as number[], ratios: [] as number[] };
  for (let round = -1; round < ROUNDS; round += 1) {
    const subject = await elapsed(async () => {
      editDevice(round + 1);
      // The debounce's timer would start this cycle later; the benchmark starts it now.
      cancelPendingAutosync();
      await runSync('autosync');
    });
    expectSynced('a save cycle');
    const reference = await elapsed(bareSave);
    if (round < 0) continue;
    saves.subject.push(subject);
    saves.reference.push(reference);
    saves.ratios.push(subject / reference);
  }

  // (b) Another device changes one device and saves; here a different device was edited.
  const otherClientId = crypto.randomUUID();
  const otherDevice = async (index: number, x: number) => {
    const list = [...devices()];
    const changed = { ...list[index], x };
    list[index] = changed;
    const answer = await client.rpc('save_project_revision', {
      p_project_id: created.id,
      p_expected_revision: getSyncState().cloudRevision,
      p_project_bundle: { ...local, devices: list },
      p_schema_version: SUPPORTED_SCHEMA_VERSION,
      p_project_name: 'Synthetic sync',
      p_client_id: otherClientId,
      p_client_type: 'web',
      p_change_source: 'autosync',
      p_change_summary: null,
      p_patch_schema_version: 1,
      p_patch_operations: [{ op: 'upsert', entityType: 'device', entityId: changed.id, value: changed }],
    });
    const row = (Array.isArray(answer.data) ? answer.data[0] : answer.data) as { new_revision?: number } | null;
    if (answer.error || typeof row?.new_revision !== 'number') throw new Error(`the other device's save failed: ${answer.error?.message}`);
    return row.new_revision;
  };
  const merged = () =>
    new Promise<void>((resolve, reject) => {
      const stop = subscribeMergeState(() => {
        const { state, lastConflict } = getMergeState();
        if (state === 'checking-merge' || state === 'rebasing') return;
        stop();
        if (state === 'idle') resolve();
        else reject(new Error(`the merge ended ${state}: ${lastConflict?.message ?? ''}`));
      });
    });
  const merges = { subject: [] as number[], reference: [] as number[], ratios: [] as number[], contextAndLoad: [] as number[], loadRatios: [] as number[] };
  for (let round = -1; round < ROUNDS; round += 1) {
    const base = getSyncState().cloudRevision;
    const moved = 1000 + round;
    const x = 5000 + round;
    const remoteRevision = await otherDevice(moved, x);
    // Held back by the debounce: the merge sends it.
    editDevice(round + 1);
    const subject = await elapsed(async () => {
      const done = merged();
      onRemoteRevision(remoteRevision);
      await done;
    });
    expectSynced('an auto-merge');
    if (devices()[moved].x !== x) throw new Error('the remote change did not arrive');
    const context = await elapsed(() => getProjectMergeContext(created.id, base));
    const load = await elapsed(() => loadCloudProject(created.id));
    const save = await elapsed(bareSave);
    if (round < 0) continue;
    merges.subject.push(subject);
    merges.reference.push(context + save);
    merges.ratios.push(subject / (context + save));
    merges.contextAndLoad.push(context + load);
    merges.loadRatios.push(subject / (context + load));
  }

  const ms = (values: number[]) => median(values).toFixed(1);
  console.log(`synthetic cloud project of ${DEVICES} devices; medians of ${ROUNDS} rounds, each timing both back to back`);
  console.log(`save cycle after one device edit: ${ms(saves.subject)} ms; bare save_project_revision of the bundle: ${ms(saves.reference)} ms`);
  console.log(`auto-merge of one remote device with a local edit waiting: ${ms(merges.subject)} ms; bare merge-context read plus bare save of the merged bundle: ${ms(merges.reference)} ms`);
  console.log(`(beside the context read plus loadCloudProject, without the save every merge sends: ${ms(merges.contextAndLoad)} ms, ratio ${median(merges.loadRatios).toFixed(2)})`);
  console.log(
    `sync: save_ms=${ms(saves.subject)} bare_save_ms=${ms(saves.reference)} save_ratio=${median(saves.ratios).toFixed(2)} save_goal=1.3 ` +
      `merge_ms=${ms(merges.subject)} merge_ref_ms=${ms(merges.reference)} merge_ratio=${median(merges.ratios).toFixed(2)} merge_goal=2`,
  );
}

main().then(
  () => process.exit(0),
  (error) => {
    console.error(error);
    process.exit(1);
  },
);

// Runs in the page: the synthetic project of the agent batch benchmark (4,800 devices, 9,800
// cables) open in a real project store, and a proposal of its 200 operations submitted into the
// inbox on this page's IndexedDB, then previewed and approved into the open project. Beside it, in
// the same round, the reference: the agent's snapshot of the project, SHA-256 of its canonical
// JSON and the batch applied. A second submission goes into an account whose inbox already holds
// 199 records as large as the measured one, beside the submission into the empty inbox.
import { flushSync } from 'react-dom';
import { createRoot, type Root } from 'react-dom/client';
import { reduceApplyAgentBatch } from '../../src/agent/batches/agentBatchReducer';
import { applyAgentBatch, isBatchError, mintAgentBatchIds, validateAgentBatch } from '../../src/agent/batches';
import type { PublicConsent } from '../../src/agent/consents/consentRecord';
import { sha256Hex } from '../../src/agent/consents/tokens';
import { withLimits } from '../../src/agent/limits';
import { createApprovalController, type ApprovalAnswer, type ProposalEditor, type ProposalProjectStore } from '../../src/agent/proposals/approval';
import { createInbox, type Proposal } from '../../src/agent/proposals/inbox';
import { createIdbInboxBackend, PROPOSALS_DATABASE } from '../../src/agent/proposals/inboxBackends';
import { createProposer } from '../../src/agent/proposals/submission';
import { createTypeCatalogue } from '../../src/agent/proposals/typeCatalogue';
import { buildProjectSnapshot, type ProjectSnapshot } from '../../src/agent/read/snapshot';
import { withDerivedAuditEvents } from '../../src/components/History/governanceReducer';
import { buildProjectBundle } from '../../src/project/bundle';
import { hydrateCatalogueStores } from '../../src/project/catalogue/stores';
import { installProjectNeighbours, installProjectSyncHooks } from '../../src/project/neighbours';
import { openEditorSlot } from '../../src/project/outsideHandles';
import type { ProjectState } from '../../src/project/records';
import { ProjectProvider } from '../../src/project/store';
import { canonicalJson } from '../../src/storage/canonicalJson';
import { emptyProjectBundle } from '../../src/storage/emptyProjectBundle';
import { median } from '../lib/paired';
import { syntheticBoxType } from '../lib/syntheticBox';
import { SYNTHETIC_CATALOGUE, syntheticBatch, syntheticProject } from '../agent-batch/syntheticProject';

const ACCOUNT = 'bench-account';
// The account whose inbox holds 199 earlier records; its submissions are taken out again after each round.
const FULL_ACCOUNT = 'bench-account-full';
const HELD = 199;
const PROJECT_ID = 'bench-project';
const CONSENT = 'bench-consent';
const limits = withLimits({});
const box = syntheticBoxType(8);
const ZONES = SYNTHETIC_CATALOGUE.zones ?? [];
const RACKS = SYNTHETIC_CATALOGUE.racks ?? [];
const lookup = (id: string) => (id === box.id ? box : null);

const consentOf = (accountId: string): PublicConsent => ({
  consentId: CONSENT,
  accountId,
  clientLabel: 'Synthetic agent',
  scope: 'all',
  projects: [],
  capabilities: { proposeExisting: true, proposeNewProject: false },
  createdAt: 0,
  expiresAt: Number.MAX_SAFE_INTEGER,
});

const nextTurn = () => new Promise((resolve) => setTimeout(resolve, 0));

function spread(values: number[]) {
  const sorted = [...values].sort((a, b) => a - b);
  return { p50: median(values), p95: sorted[Math.min(sorted.length - 1, Math.ceil(sorted.length * 0.95) - 1)] };
}

async function timed<T>(work: () => Promise<T>): Promise<[T, number]> {
  const start = performance.now();
  const value = await work();
  return [value, performance.now() - start];
}

export async function runProposalsBench(runs = 15) {
  installProjectNeighbours({ reduceApplyAgentBatch, withDerivedAuditEvents });
  installProjectSyncHooks({ isDesktopShell: () => true });
  hydrateCatalogueStores({ zones: ZONES, floors: [], racks: RACKS, physicalCableTypes: [] });
  await new Promise((resolve, reject) => {
    const request = indexedDB.deleteDatabase(PROPOSALS_DATABASE);
    request.onsuccess = resolve;
    request.onerror = () => reject(request.error);
  });

  const project = syntheticProject();
  const { ops } = syntheticBatch();

  // The open project: a real project store, mounted afresh for every round so each approval meets
  // the project the agent read.
  const host = document.createElement('div');
  document.getElementById('root')!.append(host);
  let root: Root | null = null;
  let generation = 0;
  const mount = async () => {
    const before = openEditorSlot.read()?.providerId ?? null;
    root?.unmount();
    root = createRoot(host);
    generation += 1;
    flushSync(() => root!.render(<ProjectProvider initialProject={project}>{null}</ProjectProvider>));
    for (let i = 0; i < 100 && (openEditorSlot.read()?.providerId ?? null) === before; i += 1) await nextTurn();
    if ((openEditorSlot.read()?.providerId ?? null) === before) throw new Error('the project store published no editor');
  };
  const handle = () => openEditorSlot.read()!;

  const editor: ProposalEditor = {
    current: () => openEditorSlot.read(),
    hydration: () => ({ projectId: PROJECT_ID, providerId: handle().providerId, generation }),
    persistBlockReason: () => null,
    currentPair: () => ({ localId: PROJECT_ID, cloudId: null }),
    cloudLink: async () => null,
    verifyCloudAccess: async () => {
      throw new Error('the benchmark project is not in the cloud');
    },
    stores: () => ({ zones: ZONES, floors: [], racks: RACKS }),
    buildBundle: (state) => buildProjectBundle(state),
    liveLookup: lookup,
  };
  const unused = () => {
    throw new Error('a change to an open project writes no stored project');
  };
  const store: ProposalProjectStore = { createProject: unused, mintId: unused, getMeta: unused, loadBundle: unused };

  const backend = createIdbInboxBackend();
  const inbox = createInbox({ backend, limits });
  const catalogue = createTypeCatalogue({ permittedIds: () => [box.id], lookup, portTypeIds: () => ['any', 'lan'], compatible: () => false, limits });
  const proposer = createProposer({ inbox, catalogue, emptyBundle: emptyProjectBundle, limits });
  const controller = createApprovalController({
    inbox,
    catalogue,
    emptyBundle: emptyProjectBundle,
    limits,
    getOwner: () => ACCOUNT,
    consents: { list: async (accountId) => [consentOf(accountId)] },
    authority: { generation: 0 },
    store,
    editor,
  });

  // What the agent reads of the open project: built afresh, as the first read of a run does.
  const read = (): ProjectSnapshot => buildProjectSnapshot({ bundle: buildProjectBundle(handle().readState()), source: 'open' }, { limits, liveLookup: lookup });
  let keys = 0;
  const submit = async (accountId: string): Promise<string> => {
    keys += 1;
    const answer = await proposer.propose({
      write: { accountId, consentId: CONSENT, clientLabel: 'Synthetic agent' },
      isCurrent: () => true,
      idempotencyKey: `bench-key-${keys}`,
      target: { kind: 'existing', pair: { localId: PROJECT_ID, cloudId: null }, name: 'Synthetic project', loadSnapshot: async () => read() },
      ops,
      note: 'Synthetic devices, cables and rack places',
    });
    if (!('proposalId' in answer)) throw new Error(`the proposal was refused: ${JSON.stringify(answer)}`);
    return answer.proposalId;
  };
  const previewAndApprove = async (id: string): Promise<[number, number]> => {
    const [preview, previewMs] = await timed(() => controller.preview(ACCOUNT, id));
    if (preview.status !== 'ready') throw new Error(`the preview answered ${JSON.stringify(preview)}`);
    const [answer, approveMs] = await timed((): Promise<ApprovalAnswer> => controller.approve(ACCOUNT, id, preview.preview.hash));
    if (answer.status !== 'applied' || answer.warning) throw new Error(`the approval answered ${JSON.stringify(answer).slice(0, 300)}`);
    return [previewMs, approveMs];
  };

  // The reference: the snapshot of the open project, SHA-256 of its canonical JSON, the batch applied.
  const validated = validateAgentBatch({ ops }, { allowCreation: false });
  if (isBatchError(validated)) throw new Error(`the benchmark batch is refused: ${JSON.stringify(validated)}`);
  const ids = mintAgentBatchIds(validated.batch, (kind, ref) => `${kind}-reference-${ref}`);
  const reference = async () => {
    const state: ProjectState = handle().readState();
    const snapshot = read();
    const lists = Object.fromEntries(Object.entries(snapshot.lists).map(([kind, list]) => [kind, list.items]));
    await sha256Hex(canonicalJson({ summary: snapshot.summary, lists }));
    const applied = applyAgentBatch(state, SYNTHETIC_CATALOGUE, validated.batch, ids, { allowCreation: false });
    if (isBatchError(applied)) throw new Error(`the reference batch cannot be applied: ${JSON.stringify(applied)}`);
  };

  // The full inbox: 199 applied records shaped as the measured one, written once.
  await mount();
  const sample = (await inbox.get(FULL_ACCOUNT, await submit(FULL_ACCOUNT)))!;
  await backend.remove(sample.id);
  const at = Date.now();
  for (let i = 0; i < HELD; i += 1) {
    const id = `pr_held${String(i).padStart(12, '0')}`;
    const record: Proposal = { ...sample, id, scopeKey: JSON.stringify([FULL_ACCOUNT, CONSENT, [PROJECT_ID, null], `held-key-${i}`]), idempotencyKey: `held-key-${i}`, state: 'applied', updatedAt: at - i, appliedLevel: 'memory', appliedAt: at - i };
    await backend.put(record);
  }
  if ((await inbox.list(FULL_ACCOUNT)).length !== HELD) throw new Error(`the full inbox holds ${(await inbox.list(FULL_ACCOUNT)).length} records`);

  const samples = { reference: [] as number[], submit: [] as number[], submitFull: [] as number[], readHeld: [] as number[], preview: [] as number[], approve: [] as number[], previewApprove: [] as number[] };
  const ratios = { submit: [] as number[], previewApprove: [] as number[], full: [] as number[] };
  for (let round = -2; round < runs; round += 1) {
    await mount();
    await inbox.clearAccount(ACCOUNT);
    const [, referenceMs] = await timed(reference);
    // The two submissions take turns going first, so neither always meets the other's garbage.
    let submitMs = 0;
    let fullMs = 0;
    let id = '';
    let heldId = '';
    for (const account of round % 2 === 0 ? [ACCOUNT, FULL_ACCOUNT] : [FULL_ACCOUNT, ACCOUNT]) {
      const [made, ms] = await timed(() => submit(account));
      if (account === ACCOUNT) [id, submitMs] = [made, ms];
      else [heldId, fullMs] = [made, ms];
    }
    await backend.remove(heldId);
    // What the held records cost a submission on their own: the quotas read their summaries.
    const [held, readMs] = await timed(() => backend.summaries(FULL_ACCOUNT));
    if (held.length !== HELD) throw new Error(`the full inbox holds ${held.length} records`);
    const [previewMs, approveMs] = await previewAndApprove(id);
    if (handle().readState().devices.length !== project.devices.length + 100) throw new Error('the approval did not add the 100 devices');
    if (round < 0) continue;
    samples.reference.push(referenceMs);
    samples.submit.push(submitMs);
    samples.submitFull.push(fullMs);
    samples.readHeld.push(readMs);
    samples.preview.push(previewMs);
    samples.approve.push(approveMs);
    samples.previewApprove.push(previewMs + approveMs);
    ratios.submit.push(submitMs / referenceMs);
    ratios.previewApprove.push((previewMs + approveMs) / referenceMs);
    ratios.full.push(fullMs / submitMs);
  }
  root!.unmount();

  return {
    devices: project.devices.length,
    connections: project.connections.length,
    operations: ops.length,
    recordBytes: sample.bytes,
    held: HELD,
    times: Object.fromEntries(Object.entries(samples).map(([name, values]) => [name, spread(values)])),
    ratios: Object.fromEntries(Object.entries(ratios).map(([name, values]) => [name, spread(values)])),
  };
}

(globalThis as Record<string, unknown>).runProposalsBench = runProposalsBench;

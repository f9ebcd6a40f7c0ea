// Turns a pending proposal into a real change, only on the user's word and only while the change
// is still exactly what the user previewed. A new project is created on this computer; a change to
// an existing project goes only into that project while it is open and fully loaded, as one edit
// that Undo takes back. Whatever cannot be confirmed sends the proposal back to `pending` (try
// again), to `conflict` (only rejection is left) or to `revoked` (its authorisation is gone).
import type { CommittedProject, OpenEditorHandle } from '../../project/outsideHandles';
import type { ProjectState } from '../../project/records';
import { agentBatchBaseUnchanged, captureAgentBatchBase, hasAppliedMarker, type AgentBatchBase } from '../batches/agentBatchReducer';
import { applyAgentBatch, type AppliedBatch } from '../batches/apply/applyAgentBatch';
import type { BatchStep, EffectCounts, Effects } from '../batches/apply/effects';
import { isBatchError } from '../batches/batchError';
import { buildAgentProject } from '../batches/buildAgentProject';
import type { ConsentAuthority } from '../consents/authority';
import type { PublicConsent } from '../consents/consentRecord';
import type { ConsentStore } from '../consents/consentStore';
import { sha256Hex } from '../consents/tokens';
import type { AgentAccessLimits } from '../limits';
import { buildProjectSnapshot } from '../read/snapshot';
import type { LiveTypeLookup } from '../read/typeResolver';
import { isRecordObject, own } from '../read/valueRules';
import { InboxError, type Inbox, type Proposal, type ProposalPatch, type ProposalState } from './inbox';
import { proposalCanonicalJson, proposalHash } from './proposalHash';
import { catalogueKey, proposalCatalogue, readSetSignature, type ProposalCatalogue } from './submission';
import type { TypeCatalogue } from './typeCatalogue';

export interface ProposalPreview {
  kind: 'new' | 'existing';
  name: string | null;
  counts: EffectCounts;
  steps: ReadonlyArray<BatchStep>;
  hash: string;
}

export type ApprovalAnswer =
  | { status: 'ready'; preview: ProposalPreview }
  | { status: 'changed'; preview: ProposalPreview }
  | { status: 'applied'; record: Proposal; warning?: 'differs' }
  | { status: 'rejected' }
  | { status: 'pending'; reason: string }
  | { status: 'conflict'; reason: string }
  | { status: 'revoked'; reason: string }
  | { status: 'stale'; state: ProposalState | null }
  | { status: 'busy' }
  | { status: 'unavailable'; reason: 'account' };

export interface ApprovalController {
  preview(accountId: string, proposalId: string): Promise<ApprovalAnswer>;
  approve(accountId: string, proposalId: string, previewHash: unknown): Promise<ApprovalAnswer>;
  reject(accountId: string, proposalId: string): Promise<ApprovalAnswer>;
  wasApplied(record: Proposal): Promise<boolean | null>;
}

/** The local project store as approval uses it. */
export interface ProposalProjectStore {
  createProject(name: string, bundle: unknown, options: { id: string; guard: () => boolean; agentProposalId: string }): Promise<string>;
  mintId(): string;
  getMeta(id: string): Promise<{ agentProposalId?: string } | null | undefined>;
  loadBundle(id: string): Promise<unknown>;
}

export interface CloudAccessAnswer {
  status: string;
  userId?: string | null;
  canEdit?: boolean;
}

/** The open editor and what is known of the project loaded in it. */
export interface ProposalEditor {
  current(): Readonly<OpenEditorHandle> | null;
  hydration(): Pick<CommittedProject, 'generation'> & { projectId: string | null; providerId: string | null };
  persistBlockReason(projectId: string): string | null;
  /** The open project's ids; a cloud id of undefined is not known yet. Null when none is loaded. */
  currentPair(): { localId: string; cloudId: string | null | undefined } | null;
  /** The stored project's cloud id, null when not linked, undefined when there is no such project. */
  cloudLink(localId: string): Promise<string | null | undefined>;
  verifyCloudAccess(cloudId: string): Promise<CloudAccessAnswer>;
  stores(): { zones: ReadonlyArray<unknown>; floors: ReadonlyArray<unknown>; racks: ReadonlyArray<unknown> };
  buildBundle(state: ProjectState): unknown;
  liveLookup: LiveTypeLookup | null;
}

/** What the page offers proposals: the inbox and types always, a project store and editor where projects can change. */
export interface ProposalSources {
  inbox: Inbox;
  catalogue: TypeCatalogue;
  emptyBundle: () => Record<string, unknown>;
  store?: ProposalProjectStore | null;
  editor?: ProposalEditor | null;
}

export interface ApprovalControllerOptions {
  inbox: Inbox;
  catalogue: TypeCatalogue;
  emptyBundle: () => Record<string, unknown>;
  limits: AgentAccessLimits;
  getOwner: () => string | null;
  consents: Pick<ConsentStore, 'list'>;
  authority: Pick<ConsentAuthority, 'generation'>;
  now?: () => number;
  whenReady?: () => Promise<unknown>;
  store: ProposalProjectStore;
  editor: ProposalEditor;
}

type Failure = { status: 'pending' | 'conflict' | 'revoked'; reason: string; detail?: string };

const MOVE_ATTEMPTS = 3;

// Page-wide: the controller may be replaced while an approval of the old one still runs.
const busy = new Set<string>();
const busyKey = (accountId: string, id: string) => `${accountId}:${id}`;

export const isApprovalBusy = (record: Pick<Proposal, 'accountId' | 'id'>): boolean => busy.has(busyKey(record.accountId, record.id));

let active: ApprovalController | null = null;
export const getActiveApproval = (): ApprovalController | null => active;
export function setActiveApproval(controller: ApprovalController | null): void {
  active = controller;
}

export function consentAllowsProposal(record: Proposal, consent: PublicConsent | null | undefined, at: number): boolean {
  if (!consent || consent.accountId !== record.accountId || at >= consent.expiresAt) return false;
  if (record.kind === 'new') return consent.capabilities.proposeNewProject === true;
  if (consent.capabilities.proposeExisting !== true) return false;
  if (consent.scope === 'all') return true;
  const target = record.target as { localId: string | null; cloudId: string | null };
  return consent.projects.some((pair) => pair.localId === target.localId && pair.cloudId === target.cloudId);
}

export async function rejectProposal(inbox: Inbox, getOwner: () => string | null, accountId: string, proposalId: string): Promise<ApprovalAnswer> {
  if (getOwner() !== accountId) return { status: 'unavailable', reason: 'account' };
  const record = await inbox.get(accountId, proposalId);
  if (!record) return { status: 'stale', state: null };
  if (isApprovalBusy(record) || record.state === 'applying') return { status: 'busy' };
  try {
    await inbox.transition(accountId, proposalId, record.state, 'rejected');
    return { status: 'rejected' };
  } catch (error) {
    if (!(error instanceof InboxError)) throw error;
    return { status: 'stale', state: (await inbox.get(accountId, proposalId))?.state ?? null };
  }
}

const countsOf = ({ steps: _steps, ...counts }: Effects): EffectCounts => ({ ...counts });

async function makePreview(record: Proposal, effects: Effects): Promise<ProposalPreview> {
  const name = typeof own(record.target, 'name') === 'string' ? (own(record.target, 'name') as string) : null;
  const shown = { kind: record.kind, name, counts: countsOf(effects), steps: effects.steps };
  return { ...shown, hash: await proposalHash(shown) };
}

interface Loaded {
  record: Proposal;
  consent: PublicConsent;
  generation: number;
}

interface GatePass {
  handle: Readonly<OpenEditorHandle>;
  hydration: ReturnType<ProposalEditor['hydration']>;
}

interface PreparedNew {
  kind: 'new';
  preview: ProposalPreview;
  bundle: Record<string, unknown>;
  key: string;
}

interface PreparedExisting {
  kind: 'existing';
  preview: ProposalPreview;
  gate: GatePass;
  base: AgentBatchBase;
  catalogue: ProposalCatalogue;
  applied: AppliedBatch;
}

type Prepared = PreparedNew | PreparedExisting;

const isFailure = (value: unknown): value is Failure => isRecordObject(value) && typeof own(value, 'reason') === 'string';

export function createApprovalController(options: ApprovalControllerOptions): ApprovalController {
  const { inbox, catalogue, emptyBundle, limits, getOwner, consents, authority, store, editor } = options;
  const now = options.now ?? (() => Date.now());
  const whenReady = options.whenReady ?? (() => Promise.resolve());

  /** A move that someone else's change made impossible gives up at once; other failures are tried again. */
  async function move(record: Proposal, from: ProposalState, to: ProposalState, patch: ProposalPatch = {}): Promise<Proposal | null> {
    for (let attempt = 1; attempt <= MOVE_ATTEMPTS; attempt += 1) {
      try {
        return await inbox.transition(record.accountId, record.id, from, to, patch);
      } catch (error) {
        if (error instanceof InboxError) return null;
      }
    }
    return null;
  }

  async function load(accountId: string, proposalId: string): Promise<Loaded | ApprovalAnswer> {
    await whenReady();
    if (getOwner() !== accountId) return { status: 'unavailable', reason: 'account' };
    const generation = authority.generation;
    const record = await inbox.get(accountId, proposalId);
    if (!record || record.state !== 'pending') return { status: 'stale', state: record?.state ?? null };
    const consent = (await consents.list(accountId)).find((entry) => entry.consentId === record.consentId);
    if (!consent || !consentAllowsProposal(record, consent, now())) {
      await move(record, 'pending', 'revoked', { reason: 'consent' });
      return { status: 'revoked', reason: 'consent' };
    }
    return { record, consent, generation };
  }

  /** A pending failure leaves the record alone; a conflict or revocation is recorded. */
  async function settle(record: Proposal, failure: Failure): Promise<ApprovalAnswer> {
    if (failure.status !== 'pending') {
      const patch: ProposalPatch = { reason: failure.reason };
      if (failure.detail !== undefined) patch.detail = failure.detail;
      await move(record, 'pending', failure.status, patch);
    }
    return { status: failure.status, reason: failure.reason } as ApprovalAnswer;
  }

  function gate(record: Proposal, storedLink: string | null | undefined): GatePass | Failure {
    const target = record.target as { localId: string | null; cloudId: string | null };
    if (target.localId === null) return { status: 'pending', reason: 'unsupported_target' };
    const handle = editor.current();
    const hydration = editor.hydration();
    if (!handle || hydration.projectId !== target.localId) return { status: 'pending', reason: 'not_open' };
    if (hydration.providerId === null || hydration.providerId !== handle.providerId || editor.persistBlockReason(target.localId) !== null)
      return { status: 'pending', reason: 'not_hydrated' };
    const pair = editor.currentPair();
    if (!pair) return { status: 'pending', reason: 'not_hydrated' };
    const cloudId = pair.cloudId !== undefined ? pair.cloudId : storedLink;
    if (cloudId === undefined) return { status: 'pending', reason: 'not_ready' };
    if (pair.localId !== target.localId || (cloudId ?? null) !== (target.cloudId ?? null)) return { status: 'revoked', reason: 'mapping_changed' };
    if (!handle.canEdit()) return { status: 'pending', reason: 'read_only' };
    return { handle, hydration };
  }

  /** The catalogue an open project's change is applied with: the batch's and the project's types, and its places. */
  function approvalCatalogue(record: Proposal, state: ProjectState): ProposalCatalogue {
    const used = (Array.isArray(state.devices) ? state.devices : []).map((device) => own(device, 'typeId')).filter((id): id is string => typeof id === 'string');
    const places = editor.stores();
    const pick = (list: ReadonlyArray<unknown>, keys: ReadonlyArray<string>) =>
      (Array.isArray(list) ? list : []).filter(isRecordObject).map((entry) => Object.fromEntries(keys.map((key) => [key, own(entry, key)])));
    return {
      ...proposalCatalogue(catalogue, record.batch, used),
      zones: pick(places.zones, ['id', 'name']) as never,
      floors: pick(places.floors, ['id', 'name']) as never,
      racks: pick(places.racks, ['id', 'name', 'totalU']) as never,
    };
  }

  async function prepareNew(record: Proposal): Promise<PreparedNew | Failure> {
    const built = proposalCatalogue(catalogue, record.batch);
    const key = catalogueKey(built);
    if ((await sha256Hex(key)) !== record.catalogueHash) return { status: 'conflict', reason: 'catalogue_changed' };
    const project = buildAgentProject(emptyBundle(), own(record.target, 'name'), built, record.batch, record.ids);
    if (isBatchError(project)) return { status: 'conflict', reason: 'not_buildable', detail: project.error.code };
    return { kind: 'new', preview: await makePreview(record, project.effects), bundle: project.bundle, key };
  }

  async function signatureOf(state: ProjectState): Promise<string | null> {
    try {
      const snapshot = buildProjectSnapshot({ bundle: editor.buildBundle(state), source: 'local' }, { limits, liveLookup: editor.liveLookup });
      return await readSetSignature(snapshot);
    } catch {
      return null;
    }
  }

  async function prepareExisting(record: Proposal): Promise<PreparedExisting | Failure> {
    const target = record.target as { localId: string | null; readSet?: { signature?: unknown } };
    const storedLink = target.localId === null ? undefined : await editor.cloudLink(target.localId);
    const passed = gate(record, storedLink);
    if (isFailure(passed)) return passed;
    const state = passed.handle.readState();
    const signature = own(target.readSet, 'signature');
    if (typeof signature !== 'string') return { status: 'conflict', reason: 'no_proof' };
    const current = await signatureOf(state);
    if (current === null) return { status: 'pending', reason: 'not_hydrated' };
    if (current !== signature) return { status: 'conflict', reason: 'changed' };
    const built = approvalCatalogue(record, state);
    const applied = applyAgentBatch(state, built, record.batch, record.ids, { allowCreation: false });
    if (isBatchError(applied)) return { status: 'conflict', reason: 'changed', detail: applied.error.code };
    return { kind: 'existing', preview: await makePreview(record, applied.effects), gate: passed, base: captureAgentBatchBase(state), catalogue: built, applied };
  }

  const prepare = (record: Proposal): Promise<Prepared | Failure> => (record.kind === 'new' ? prepareNew(record) : prepareExisting(record));

  const authorityLost = (loaded: Loaded) => authority.generation !== loaded.generation || getOwner() !== loaded.record.accountId || now() >= loaded.consent.expiresAt;

  async function applyNew(loaded: Loaded, prepared: PreparedNew): Promise<ApprovalAnswer> {
    const { record } = loaded;
    const projectId = record.plannedLocalId ?? store.mintId();
    const applying = await move(record, 'pending', 'applying', { plannedLocalId: projectId });
    if (!applying) return { status: 'stale', state: (await inbox.get(record.accountId, record.id))?.state ?? null };

    let refusal: 'authority' | 'catalogue' | null = null;
    const guard = () => {
      if (authorityLost(loaded)) refusal = 'authority';
      else if (catalogueKey(proposalCatalogue(catalogue, record.batch)) !== prepared.key) refusal = 'catalogue';
      else refusal = null;
      return refusal === null;
    };
    const succeed = async (): Promise<ApprovalAnswer> => {
      const at = now();
      const done = await move(applying, 'applying', 'applied', { createdLocalId: projectId, appliedLevel: 'local', appliedAt: at });
      return { status: 'applied', record: done ?? { ...applying, state: 'applied', createdLocalId: projectId, appliedLevel: 'local', appliedAt: at } };
    };
    const fail = async (failure: Failure): Promise<ApprovalAnswer> => {
      await move(applying, 'applying', failure.status, { reason: failure.reason });
      return { status: failure.status, reason: failure.reason } as ApprovalAnswer;
    };

    try {
      await store.createProject(own(record.target, 'name') as string, prepared.bundle, { id: projectId, guard, agentProposalId: record.id });
      return await succeed();
    } catch (error) {
      // An earlier attempt, or this one, may have written the project before failing to say so.
      const meta = await store.getMeta(projectId).catch(() => null);
      if (meta?.agentProposalId === record.id) return succeed();
      const name = own(error, 'name');
      if (name === 'ProjectWriteAborted') {
        // The store also refuses on its own when the account changed before the guard ran.
        if (refusal === null) guard();
        if (refusal === 'authority' || authorityLost(loaded)) return fail({ status: 'revoked', reason: 'authority' });
        if (refusal === 'catalogue') return fail({ status: 'conflict', reason: 'catalogue_changed' });
        return fail({ status: 'pending', reason: 'busy' });
      }
      if (name === 'ProjectIdTakenError') return fail({ status: 'conflict', reason: 'id_taken' });
      return fail({ status: 'pending', reason: 'storage' });
    }
  }

  function markerIn(state: unknown, proposalId: string): boolean {
    return hasAppliedMarker(state as ProjectState, proposalId);
  }

  /** Every touched device and connection of the preview exists in the state exactly as previewed. */
  function sameAsPrepared(state: ProjectState, applied: AppliedBatch): boolean {
    const byId = (list: ReadonlyArray<{ id: string }> | undefined) => new Map((Array.isArray(list) ? list : []).map((entry) => [entry.id, entry]));
    const compare = (ids: ReadonlyArray<string>, expected: ReadonlyArray<{ id: string }>, actual: ReadonlyArray<{ id: string }> | undefined) => {
      const want = byId(expected);
      const have = byId(actual);
      return ids.every((id) => have.has(id) && proposalCanonicalJson(have.get(id)) === proposalCanonicalJson(want.get(id)));
    };
    return compare(applied.touched.devices, applied.devices, state.devices) && compare(applied.touched.connections, applied.connections, state.connections);
  }

  type EditorOutcome = { applied: true; differs: boolean } | Failure;

  async function applyInEditor(loaded: Loaded, prepared: PreparedExisting): Promise<EditorOutcome> {
    const { record } = loaded;
    const target = record.target as { localId: string; cloudId: string | null };
    if (target.cloudId !== null) {
      let access: CloudAccessAnswer;
      try {
        access = await editor.verifyCloudAccess(target.cloudId);
      } catch {
        return { status: 'pending', reason: 'cloud_unavailable' };
      }
      if (access.status === 'unavailable') return { status: 'pending', reason: 'cloud_unavailable' };
      if (access.status !== 'ok' || access.userId !== record.accountId || access.canEdit !== true) return { status: 'revoked', reason: 'cloud_denied' };
    }
    const storedLink = await editor.cloudLink(target.localId);
    // From here on nothing waits: every check below holds at the moment of the dispatch.
    if (authorityLost(loaded)) return { status: 'revoked', reason: 'authority' };
    const passed = gate(record, storedLink);
    if (isFailure(passed)) return passed;
    const before = prepared.gate;
    if (
      passed.handle.providerId !== before.handle.providerId ||
      passed.hydration.generation !== before.hydration.generation ||
      passed.hydration.providerId !== before.hydration.providerId
    )
      return { status: 'pending', reason: 'moved' };
    passed.handle.flush();
    const state = passed.handle.readState();
    if (!agentBatchBaseUnchanged(state, prepared.base)) return { status: 'pending', reason: 'moved' };
    if (proposalCanonicalJson(approvalCatalogue(record, state)) !== proposalCanonicalJson(prepared.catalogue)) return { status: 'pending', reason: 'moved' };

    let returned: ProjectState | null = null;
    try {
      returned = passed.handle.dispatch({
        type: 'APPLY_AGENT_BATCH',
        batch: record.batch,
        ids: record.ids,
        catalogue: prepared.catalogue,
        base: prepared.base,
        proposalId: record.id,
        agentClient: record.clientLabel,
      }) ?? null;
    } catch {
      returned = null;
    }

    const currentState = () => editor.current()?.readState() ?? null;
    let found: ProjectState | null;
    try {
      const first = returned ?? currentState();
      found = first && markerIn(first, record.id) ? first : null;
    } catch {
      return { status: 'conflict', reason: 'unknown' };
    }
    if (!found) {
      // A store that commits its edits on the next turn shows the change only then.
      await new Promise((resolve) => setTimeout(resolve, 0));
      try {
        const later = currentState();
        found = later && markerIn(later, record.id) ? later : null;
      } catch {
        return { status: 'conflict', reason: 'unknown' };
      }
    }
    if (!found) return { status: 'pending', reason: 'not_applied' };
    return { applied: true, differs: !sameAsPrepared(found, prepared.applied) };
  }

  async function applyExisting(loaded: Loaded, prepared: PreparedExisting): Promise<ApprovalAnswer> {
    const { record } = loaded;
    const applying = await move(record, 'pending', 'applying', { startedAt: now() });
    if (!applying) return { status: 'stale', state: (await inbox.get(record.accountId, record.id))?.state ?? null };
    let outcome: EditorOutcome;
    try {
      outcome = await applyInEditor(loaded, prepared);
    } catch {
      try {
        const state = editor.current()?.readState() ?? null;
        outcome = state && markerIn(state, record.id) ? { applied: true, differs: true } : { status: 'pending', reason: 'not_applied' };
      } catch {
        outcome = { status: 'conflict', reason: 'unknown' };
      }
    }
    if ('applied' in outcome) {
      const at = now();
      const patch: ProposalPatch = { appliedLevel: 'memory', appliedAt: at };
      if (outcome.differs) patch.warning = 'differs';
      const done = await move(applying, 'applying', 'applied', patch);
      const answer: ApprovalAnswer = { status: 'applied', record: done ?? { ...applying, ...patch, state: 'applied' } };
      if (outcome.differs) answer.warning = 'differs';
      return answer;
    }
    const patch: ProposalPatch = { reason: outcome.reason };
    if (outcome.detail !== undefined) patch.detail = outcome.detail;
    await move(applying, 'applying', outcome.status, patch);
    return { status: outcome.status, reason: outcome.reason } as ApprovalAnswer;
  }

  async function loadAndPrepare(accountId: string, proposalId: string): Promise<{ loaded: Loaded; prepared: Prepared } | ApprovalAnswer> {
    const loaded = await load(accountId, proposalId);
    if ('status' in loaded) return loaded;
    const prepared = await prepare(loaded.record);
    if (isFailure(prepared)) return settle(loaded.record, prepared);
    return { loaded, prepared };
  }

  return {
    async preview(accountId, proposalId) {
      const ready = await loadAndPrepare(accountId, proposalId);
      if ('status' in ready) return ready;
      return { status: 'ready', preview: ready.prepared.preview };
    },
    async approve(accountId, proposalId, previewHash) {
      const key = busyKey(accountId, proposalId);
      if (busy.has(key)) return { status: 'busy' };
      busy.add(key);
      try {
        const ready = await loadAndPrepare(accountId, proposalId);
        if ('status' in ready) return ready;
        const { loaded, prepared } = ready;
        if (typeof previewHash !== 'string' || previewHash !== prepared.preview.hash) return { status: 'changed', preview: prepared.preview };
        return prepared.kind === 'new' ? await applyNew(loaded, prepared) : await applyExisting(loaded, prepared);
      } finally {
        busy.delete(key);
      }
    },
    reject: (accountId, proposalId) => rejectProposal(inbox, getOwner, accountId, proposalId),
    async wasApplied(record) {
      if (record.accountId !== getOwner()) return null;
      if (record.kind === 'new') {
        if (!record.plannedLocalId) return false;
        return (await store.getMeta(record.plannedLocalId))?.agentProposalId === record.id;
      }
      const localId = own(record.target, 'localId');
      if (typeof localId !== 'string') return null;
      const handle = editor.current();
      const hydration = editor.hydration();
      if (handle && hydration.projectId === localId && hydration.providerId === handle.providerId) return markerIn(handle.readState(), record.id);
      const bundle = await store.loadBundle(localId);
      return bundle ? markerIn(bundle, record.id) : null;
    },
  };
}

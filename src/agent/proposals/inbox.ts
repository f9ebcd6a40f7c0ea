// The proposal inbox: every change an agent proposed, per account, with its state until the user
// decides. It owns the state machine and the quotas; it never looks inside a batch. Every write
// runs on one queue and re-reads the record it changes, so two approvals, or an approval and a
// settlement, never interleave their read-check-write steps.
import type { AgentBatch, AgentBatchIds } from '../batches/agentOps';
import type { EffectCounts } from '../batches/apply/effects';
import { randomHex } from '../consents/tokens';
import { agentAccessLimits, type AgentAccessLimits } from '../limits';
import { createMemoryInboxBackend, type InboxBackend, type ProposalSummary } from './inboxBackends';

export type ProposalState = 'pending' | 'applying' | 'applied' | 'conflict' | 'rejected' | 'revoked';

export const proposalTransitions: Readonly<Record<ProposalState, ReadonlyArray<ProposalState>>> = Object.freeze({
  pending: ['applying', 'conflict', 'rejected', 'revoked'],
  applying: ['applied', 'pending', 'conflict', 'revoked'],
  conflict: ['pending', 'rejected', 'revoked'],
  revoked: ['pending', 'rejected'],
  applied: [],
  rejected: [],
});

const ACTIVE_STATES: ReadonlySet<ProposalState> = new Set(['pending', 'applying', 'conflict']);
const TERMINAL_STATES: ReadonlySet<ProposalState> = new Set(['applied', 'rejected', 'revoked']);
export const isActiveState = (state: ProposalState): boolean => ACTIVE_STATES.has(state);
export const isTerminalState = (state: ProposalState): boolean => TERMINAL_STATES.has(state);

export interface ReadSet {
  source: string;
  cloudRevision: number | null;
  asOf: string | null;
  counts: Record<string, number>;
  signature: string;
}

export type ProposalTarget =
  | { name: string }
  | { localId: string | null; cloudId: string | null; name: string | null; readSet: ReadSet };

export interface Proposal {
  v: 1;
  id: string;
  accountId: string;
  consentId: string;
  clientLabel: string;
  kind: 'new' | 'existing';
  scopeKey: string;
  idempotencyKey: string;
  payloadHash: string;
  catalogueHash: string;
  target: ProposalTarget;
  batch: AgentBatch;
  ids: AgentBatchIds;
  note: string | null;
  effects: EffectCounts;
  state: ProposalState;
  createdAt: number;
  updatedAt: number;
  bytes: number;
  reason?: string;
  detail?: string;
  startedAt?: number;
  plannedLocalId?: string;
  createdLocalId?: string;
  appliedLevel?: 'local' | 'memory';
  appliedAt?: number;
  warning?: 'differs';
}

/** What submission hands over; the inbox completes the rest. */
export type ProposalDraft = Omit<Proposal, 'id' | 'state' | 'createdAt' | 'updatedAt' | 'bytes'>;

/** Members a state change may set; the identity of the record is never among them. */
export type ProposalPatch = Partial<Pick<Proposal, 'reason' | 'detail' | 'startedAt' | 'plannedLocalId' | 'createdLocalId' | 'appliedLevel' | 'appliedAt' | 'warning'>>;

export type InboxErrorCode = 'not_found' | 'stale_state' | 'bad_transition';

export class InboxError extends Error {
  readonly code: InboxErrorCode;

  constructor(code: InboxErrorCode) {
    super(code);
    this.name = 'InboxError';
    this.code = code;
  }
}

export type InboxEvent =
  | { type: 'created'; accountId: string; id: string }
  | { type: 'changed'; accountId: string; id?: string }
  | { type: 'cleared'; accountId: string };

export type SubmitAnswer =
  | { status: 'created'; record: Proposal }
  | { status: 'replayed'; record: Proposal }
  | { status: 'key_reuse' }
  | { status: 'full' }
  | { status: 'revoked' };

type Maybe<T> = T | Promise<T>;

export interface ReconcileOptions {
  isAuthorised: (record: Proposal) => Maybe<boolean>;
  /** True, false, or null when it cannot be told. */
  wasApplied?: (record: Proposal) => Maybe<boolean | null>;
  settleApplying?: boolean;
  /** True while an approval of the record runs: it is left to that approval. */
  isLive?: (record: Proposal) => boolean;
}

export interface Inbox {
  subscribe(listener: (event: InboxEvent) => void): () => void;
  submit(draft: ProposalDraft, isCurrent: () => boolean): Promise<SubmitAnswer>;
  lookup(accountId: string, scopeKey: string): Promise<Proposal | null>;
  list(accountId: string): Promise<Proposal[]>;
  get(accountId: string, id: string): Promise<Proposal | null>;
  transition(accountId: string, id: string, expected: ProposalState, next: ProposalState, patch?: ProposalPatch): Promise<Proposal>;
  reconcile(accountId: string, options: ReconcileOptions): Promise<string[]>;
  clearAccount(accountId: string): Promise<void>;
}

export interface InboxOptions {
  backend?: InboxBackend;
  limits?: AgentAccessLimits;
  now?: () => number;
  mintId?: () => string;
}

type InboxLimits = Pick<
  AgentAccessLimits,
  | 'proposalPendingPerConsent'
  | 'proposalPendingPerAccount'
  | 'proposalNewProjectPendingMax'
  | 'proposalRecordsPerAccount'
  | 'proposalBytesPerAccount'
  | 'proposalTerminalRetentionMs'
>;

/** The id of a proposal: `pr_` and 16 lower-case hex digits from 8 random bytes. */
export const mintProposalId = (): string => `pr_${randomHex(8)}`;

export function createInbox(options: InboxOptions = {}): Inbox {
  const backend = options.backend ?? createMemoryInboxBackend();
  const limits: InboxLimits = options.limits ?? agentAccessLimits;
  const now = options.now ?? (() => Date.now());
  const mintId = options.mintId ?? mintProposalId;
  const listeners = new Set<(event: InboxEvent) => void>();
  let queue: Promise<unknown> = Promise.resolve();

  const enqueue = <T>(operation: () => Promise<T>): Promise<T> => {
    const result = queue.then(operation, operation);
    queue = result.catch(() => undefined);
    return result;
  };

  const emit = (event: InboxEvent) => {
    for (const listener of [...listeners]) {
      try {
        listener(event);
      } catch {
        // One failing subscriber must not keep the others from hearing of the change.
      }
    }
  };

  const expired = (record: Pick<Proposal, 'state' | 'updatedAt'>, at: number) => isTerminalState(record.state) && at - record.updatedAt >= limits.proposalTerminalRetentionMs;

  // Quotas and pruning read only the records' summaries: a full inbox holds megabytes of batches.
  async function loadPruned(accountId: string): Promise<ProposalSummary[]> {
    const at = now();
    const kept: ProposalSummary[] = [];
    for (const summary of await backend.summaries(accountId)) {
      if (expired(summary, at)) await backend.remove(summary.id);
      else kept.push(summary);
    }
    return kept;
  }

  const ownRecord = (record: Proposal | null, accountId: string) => (record && record.accountId === accountId ? record : null);

  async function submit(draft: ProposalDraft, isCurrent: () => boolean): Promise<SubmitAnswer> {
    if (!isCurrent()) return { status: 'revoked' };
    const records = await loadPruned(draft.accountId);
    if (!isCurrent()) return { status: 'revoked' };

    // Pruning already removed an expired record of this scope key.
    const same = ownRecord(await backend.byScopeKey(draft.scopeKey), draft.accountId);
    if (same) return same.payloadHash === draft.payloadHash ? { status: 'replayed', record: same } : { status: 'key_reuse' };

    const active = records.filter((record) => isActiveState(record.state));
    if (
      active.filter((record) => record.consentId === draft.consentId).length >= limits.proposalPendingPerConsent ||
      active.length >= limits.proposalPendingPerAccount ||
      (draft.kind === 'new' && active.filter((record) => record.kind === 'new').length >= limits.proposalNewProjectPendingMax)
    )
      return { status: 'full' };

    const at = now();
    const unsized = { ...draft, id: mintId(), state: 'pending' as const, createdAt: at, updatedAt: at };
    const record: Proposal = { ...unsized, bytes: JSON.stringify(unsized).length + 16 };
    if (record.bytes > limits.proposalBytesPerAccount) return { status: 'full' };

    // Room is made from the terminal records that changed longest ago; active ones are never evicted.
    const kept = [...records];
    const terminal = kept.filter((entry) => isTerminalState(entry.state)).sort((a, b) => a.updatedAt - b.updatedAt);
    let total = kept.reduce((sum, entry) => sum + (typeof entry.bytes === 'number' ? entry.bytes : 0), 0);
    let count = kept.length;
    while (count + 1 > limits.proposalRecordsPerAccount || total + record.bytes > limits.proposalBytesPerAccount) {
      const oldest = terminal.shift();
      if (!oldest) return { status: 'full' };
      await backend.remove(oldest.id);
      count -= 1;
      total -= typeof oldest.bytes === 'number' ? oldest.bytes : 0;
    }

    if (!isCurrent()) return { status: 'revoked' };
    await backend.put(record);
    if (isCurrent()) {
      emit({ type: 'created', accountId: record.accountId, id: record.id });
      return { status: 'created', record: structuredClone(record) };
    }
    // The authorisation lapsed while the record was written: it stays, but only to be rejected.
    await backend.put({ ...record, state: 'revoked', updatedAt: now() });
    emit({ type: 'created', accountId: record.accountId, id: record.id });
    return { status: 'revoked' };
  }

  async function transition(accountId: string, id: string, expected: ProposalState, next: ProposalState, patch: ProposalPatch = {}): Promise<Proposal> {
    const old = ownRecord(await backend.get(id), accountId);
    if (!old) throw new InboxError('not_found');
    if (old.state !== expected) throw new InboxError('stale_state');
    if (!(proposalTransitions[expected] ?? []).includes(next)) throw new InboxError('bad_transition');
    // An unset member in the patch keeps what an earlier change recorded.
    const set = Object.fromEntries(Object.entries(patch).filter(([, value]) => value !== undefined));
    const record: Proposal = {
      ...old,
      ...set,
      id: old.id,
      accountId: old.accountId,
      consentId: old.consentId,
      scopeKey: old.scopeKey,
      payloadHash: old.payloadHash,
      state: next,
      updatedAt: now(),
    };
    await backend.put(record);
    emit({ type: 'changed', accountId, id });
    return structuredClone(record);
  }

  async function settledState(record: Proposal, options: ReconcileOptions, settleApplying: boolean): Promise<ProposalState> {
    if (record.state === 'applying') {
      if (!settleApplying) return record.state;
      let applied: boolean | null = null;
      try {
        applied = options.wasApplied ? await options.wasApplied(record) : null;
      } catch {
        applied = null;
      }
      if (applied === true) return 'applied';
      if (applied === false) return (await options.isAuthorised(record)) ? 'pending' : 'revoked';
      return 'conflict';
    }
    if (record.state === 'pending' || record.state === 'conflict') return (await options.isAuthorised(record)) ? record.state : 'revoked';
    return record.state;
  }

  async function reconcile(accountId: string, options: ReconcileOptions): Promise<string[]> {
    const settleApplying = options.settleApplying ?? true;
    const isLive = options.isLive ?? (() => false);
    const changed: string[] = [];
    for (const record of await backend.all(accountId)) {
      if (isLive(record)) continue;
      const state = await settledState(record, options, settleApplying);
      if (state === record.state) continue;
      await backend.put({ ...record, state, updatedAt: now() });
      changed.push(record.id);
    }
    if (changed.length > 0) emit({ type: 'changed', accountId });
    return changed;
  }

  async function clearAccount(accountId: string): Promise<void> {
    for (const record of await backend.all(accountId)) await backend.remove(record.id);
    emit({ type: 'cleared', accountId });
  }

  return {
    subscribe(listener) {
      listeners.add(listener);
      return () => listeners.delete(listener);
    },
    submit: (draft, isCurrent) => enqueue(() => submit(draft, isCurrent)),
    async lookup(accountId, scopeKey) {
      const found = ownRecord(await backend.byScopeKey(scopeKey), accountId);
      return found && !expired(found, now()) ? found : null;
    },
    async list(accountId) {
      return (await backend.all(accountId)).sort((a, b) => b.createdAt - a.createdAt);
    },
    async get(accountId, id) {
      return ownRecord(await backend.get(id), accountId);
    },
    transition: (accountId, id, expected, next, patch) => enqueue(() => transition(accountId, id, expected, next, patch)),
    reconcile: (accountId, options) => enqueue(() => reconcile(accountId, options)),
    clearAccount: (accountId) => enqueue(() => clearAccount(accountId)),
  };
}

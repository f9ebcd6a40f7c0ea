// The state the proposals screens show: the signed-in account's proposals, the previews the user
// asked for, the last answer of each action, and one action at a time. Every outcome, exceptions
// included, ends as a notice on its proposal; nothing is thrown to the screens.
import type { ApprovalActions, ApprovalAnswer, Persistence, ProposalInboxLike, ProposalKind, ProposalPreview, ProposalRecordLike, ProposalState } from './controllerDeps';

export interface ProposalView {
  id: string;
  kind: ProposalKind;
  state: ProposalState;
  reason: string | null;
  clientLabel: string;
  name: string | null;
  localId: string | null;
  note: string | null;
  effects: ProposalRecordLike['effects'];
  createdAt: number;
  updatedAt: number;
  persistence: Persistence | null;
}

/** The last answer of an action on a proposal, reduced to what its text depends on. */
export interface ProposalNotice {
  status: string;
  reason: string | null;
}

export interface ProposalsState {
  owner: string | null;
  loaded: boolean;
  items: ReadonlyArray<ProposalView>;
  busyId: string | null;
  bulk: { done: number; total: number } | null;
  previews: Readonly<Record<string, ProposalPreview>>;
  notices: Readonly<Record<string, ProposalNotice>>;
  error: 'load_failed' | null;
}

export interface ProposalsController {
  getState(): ProposalsState;
  subscribe(listener: (state: ProposalsState) => void): () => void;
  refresh(): Promise<void>;
  dispose(): void;
  preview(id: string): Promise<void>;
  approve(id: string): Promise<void>;
  reject(id: string): Promise<void>;
  approveAll(ids: ReadonlyArray<string>, expectedAccount?: string): Promise<{ applied: number; total: number } | null>;
}

export interface ProposalsControllerDeps {
  inbox: ProposalInboxLike;
  getOwner(): string | null;
  subscribeOwner(listener: (owner: string | null) => void): () => void;
  /** The running approval controller; null while agent access is off. */
  getActiveApproval(): ApprovalActions | null;
  /** Rejection works with agent access off as well. */
  reject(accountId: string, proposalId: string): Promise<ApprovalAnswer>;
  persistenceOf(record: ProposalRecordLike): Promise<Persistence | null>;
  /** Tells the projects dashboard that an approval created a project. */
  announceProjectListChanged(): void;
}

export const MEMORY_REFRESH_MS = 2_000;
const MAX_APPROVALS_PER_ITEM = 2;

const emptyState = (owner: string | null): ProposalsState => ({
  owner,
  loaded: false,
  items: [],
  busyId: null,
  bulk: null,
  previews: {},
  notices: {},
  error: null,
});

const noticeOf = (answer: ApprovalAnswer): ProposalNotice => ({ status: answer.status, reason: 'reason' in answer ? answer.reason : null });
const unavailable = (reason: string): ProposalNotice => ({ status: 'unavailable', reason });
const FAILED: ApprovalAnswer = { status: 'unavailable', reason: 'failed' };

function viewOf(record: ProposalRecordLike, persistence: Persistence | null): ProposalView {
  return {
    id: record.id,
    kind: record.kind,
    state: record.state,
    reason: record.reason ?? null,
    clientLabel: record.clientLabel,
    name: record.target.name ?? null,
    localId: record.kind === 'existing' ? (record.target.localId ?? null) : null,
    note: record.note,
    effects: record.effects,
    createdAt: record.createdAt,
    updatedAt: record.updatedAt,
    persistence: record.state === 'applied' ? persistence : null,
  };
}

const only = <T>(map: Readonly<Record<string, T>>, ids: ReadonlySet<string>): Record<string, T> =>
  Object.fromEntries(Object.entries(map).filter(([id]) => ids.has(id)));

const without = <T>(map: Readonly<Record<string, T>>, id: string): Record<string, T> => {
  const next = { ...map };
  delete next[id];
  return next;
};

export function createProposalsController(deps: ProposalsControllerDeps): ProposalsController {
  let state = emptyState(deps.getOwner());
  let epoch = 0;
  let refreshes = 0;
  let timer: ReturnType<typeof setTimeout> | null = null;
  const listeners = new Set<(state: ProposalsState) => void>();

  const set = (patch: Partial<ProposalsState>) => {
    state = { ...state, ...patch };
    for (const listener of [...listeners]) listener(state);
  };
  const cancelTimer = () => {
    if (timer !== null) clearTimeout(timer);
    timer = null;
  };

  async function refresh(): Promise<void> {
    cancelTimer();
    const account = deps.getOwner();
    if (account !== state.owner) {
      epoch += 1;
      state = emptyState(account);
    }
    const mine = ++refreshes;
    if (account === null) {
      set({ loaded: true, items: [], previews: {}, notices: {}, error: null });
      return;
    }
    const current = () => mine === refreshes && deps.getOwner() === account;
    try {
      const records = await deps.inbox.list(account);
      const items = await Promise.all(records.map(async (record) => viewOf(record, record.state === 'applied' ? await deps.persistenceOf(record).catch(() => 'unknown' as const) : null)));
      if (!current()) return;
      const listed = new Set(items.map((item) => item.id));
      set({ loaded: true, items, previews: only(state.previews, listed), notices: only(state.notices, listed), error: null });
      if (items.some((item) => item.persistence === 'memory')) {
        timer = setTimeout(() => {
          timer = null;
          void refresh();
        }, MEMORY_REFRESH_MS);
      }
    } catch {
      if (current()) set({ loaded: true, error: 'load_failed' });
    }
  }

  // One action at a time; an answer that arrives after the account changed is dropped.
  async function runAction(id: string, action: (account: string) => Promise<ApprovalAnswer>, settle: (answer: ApprovalAnswer) => boolean): Promise<void> {
    const account = state.owner;
    if (account === null || deps.getOwner() !== account || state.busyId !== null) return;
    const started = epoch;
    set({ busyId: id });
    let answer: ApprovalAnswer;
    try {
      answer = await action(account);
    } catch {
      answer = FAILED;
    }
    if (deps.getOwner() !== account || epoch !== started) return;
    set({ busyId: null });
    if (settle(answer)) {
      set({ notices: { ...state.notices, [id]: noticeOf(answer) } });
      await refresh();
    }
  }

  const noteWithoutRunning = (id: string, notice: ProposalNotice) => {
    if (state.owner === null || state.busyId !== null) return;
    set({ notices: { ...state.notices, [id]: notice } });
  };

  const kindOf = (id: string, answer: ApprovalAnswer): ProposalKind | undefined =>
    answer.status === 'applied' ? answer.record.kind : state.items.find((item) => item.id === id)?.kind;

  async function approveAll(ids: ReadonlyArray<string>, expectedAccount?: string) {
    const unique = [...new Set(ids)];
    const account = state.owner;
    if (account === null || deps.getOwner() !== account || (expectedAccount !== undefined && expectedAccount !== account)) return null;
    if (state.busyId !== null || unique.length === 0) return null;
    const approval = deps.getActiveApproval();
    if (!approval) {
      set({ notices: { ...state.notices, ...Object.fromEntries(unique.map((id) => [id, unavailable('host_off')])) } });
      return null;
    }
    const started = epoch;
    set({ busyId: 'bulk', bulk: { done: 0, total: unique.length } });
    let applied = 0;
    let created = false;
    for (const [index, id] of unique.entries()) {
      let answer: ApprovalAnswer;
      try {
        answer = await approval.preview(account, id);
        for (let approvals = 0; (answer.status === 'ready' || answer.status === 'changed') && approvals < MAX_APPROVALS_PER_ITEM; approvals += 1) {
          answer = await approval.approve(account, id, answer.preview.hash);
        }
      } catch {
        answer = FAILED;
      }
      if (deps.getOwner() !== account || epoch !== started) return null;
      const previews = without(state.previews, id);
      if (answer.status === 'changed') previews[id] = answer.preview;
      if (answer.status === 'applied') {
        applied += 1;
        if (kindOf(id, answer) === 'new') created = true;
      }
      set({ previews, bulk: { done: index + 1, total: unique.length }, notices: { ...state.notices, [id]: noticeOf(answer) } });
    }
    set({ busyId: null, bulk: null });
    await refresh();
    if (created) deps.announceProjectListChanged();
    return { applied, total: unique.length };
  }

  const unsubscribeInbox = deps.inbox.subscribe(() => void refresh());
  const unsubscribeOwner = deps.subscribeOwner(() => void refresh());

  return {
    getState: () => state,
    subscribe(listener) {
      listeners.add(listener);
      return () => listeners.delete(listener);
    },
    refresh,
    dispose() {
      cancelTimer();
      unsubscribeInbox();
      unsubscribeOwner();
      listeners.clear();
    },
    async preview(id) {
      const approval = deps.getActiveApproval();
      if (!approval) return noteWithoutRunning(id, unavailable('host_off'));
      await runAction(
        id,
        (account) => approval.preview(account, id),
        (answer) => {
          if (answer.status !== 'ready') return true;
          set({ previews: { ...state.previews, [id]: answer.preview }, notices: without(state.notices, id) });
          return false;
        },
      );
    },
    async approve(id) {
      const approval = deps.getActiveApproval();
      if (!approval) return noteWithoutRunning(id, unavailable('host_off'));
      const shown = state.previews[id];
      if (!shown) return noteWithoutRunning(id, unavailable('no_preview'));
      await runAction(
        id,
        (account) => approval.approve(account, id, shown.hash),
        (answer) => {
          if (answer.status === 'changed') {
            set({ previews: { ...state.previews, [id]: answer.preview } });
            return true;
          }
          set({ previews: without(state.previews, id) });
          if (answer.status === 'applied' && kindOf(id, answer) === 'new') deps.announceProjectListChanged();
          return true;
        },
      );
    },
    async reject(id) {
      await runAction(
        id,
        (account) => deps.reject(account, id),
        () => {
          set({ previews: without(state.previews, id) });
          return true;
        },
      );
    },
    approveAll,
  };
}

export interface ApprovalPlan {
  fresh: string[];
  groups: Array<{ localId: string; ids: string[] }>;
  total: number;
}

/** Pending proposals in list order: new projects apart, the others grouped by their project. */
export function planApprovals(items: ReadonlyArray<ProposalView>): ApprovalPlan {
  const fresh: string[] = [];
  const groups = new Map<string, string[]>();
  for (const item of items) {
    if (item.state !== 'pending') continue;
    if (item.kind === 'new') fresh.push(item.id);
    else if (item.localId) groups.set(item.localId, [...(groups.get(item.localId) ?? []), item.id]);
  }
  const grouped = [...groups].map(([localId, ids]) => ({ localId, ids }));
  return { fresh, groups: grouped, total: fresh.length + grouped.reduce((sum, group) => sum + group.ids.length, 0) };
}

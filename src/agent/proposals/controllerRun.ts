// Approving every pending proposal across projects from the dashboard: new projects first, then
// one project at a time is opened, its proposals approved, saved and closed again. The run works
// through the proposals controller, so the user's own actions wait while it approves.
import { planApprovals, type ProposalsController } from './controller';

export const approvalRunTimings = Object.freeze({ poll: 250, open: 15_000, ready: 20_000, save: 60_000, close: 20_000 });
export type ApprovalRunTimings = typeof approvalRunTimings;

/** A project that is not ready yet, or changed just now: its proposal is tried again. */
export const RETRY_REASONS: ReadonlySet<string> = new Set(['not_open', 'not_hydrated', 'not_ready', 'busy', 'moved', 'not_applied']);
const RETRY_PAUSE_MS = 500;

export type ApprovalRunReason = 'not_on_dashboard' | 'unavailable' | 'account_changed' | 'stopped' | 'not_opened' | 'not_saved' | 'not_closed' | 'failed';

export interface ApprovalRunState {
  status: 'idle' | 'running' | 'done';
  index: number;
  projects: number;
  applied: number;
  total: number;
  reason: ApprovalRunReason | null;
}

export interface ApprovalRun {
  getState(): ApprovalRunState;
  subscribe(listener: (state: ApprovalRunState) => void): () => void;
  start(): Promise<ApprovalRunState>;
  stop(): void;
  dismiss(): void;
}

export interface ProjectNavigation {
  readonly available: boolean;
  activeId(): string | null;
  open(id: string): Promise<boolean> | boolean;
  leave(): unknown;
}

export interface ApprovalRunDeps {
  controller: ProposalsController;
  getOwner(): string | null;
  subscribeOwner(listener: (owner: string | null) => void): () => void;
  navigation: ProjectNavigation;
  isProjectSaved(localId: string): Promise<boolean> | boolean;
  timings?: Partial<ApprovalRunTimings>;
  now?: () => number;
}

const IDLE: ApprovalRunState = Object.freeze({ status: 'idle', index: 0, projects: 0, applied: 0, total: 0, reason: null });

class RunEnded extends Error {
  constructor(readonly reason: ApprovalRunReason) {
    super(reason);
  }
}

export function createApprovalRun(deps: ApprovalRunDeps): ApprovalRun {
  const timings = { ...approvalRunTimings, ...deps.timings };
  const now = deps.now ?? Date.now;
  const listeners = new Set<(state: ApprovalRunState) => void>();
  let state: ApprovalRunState = IDLE;
  let stopRequested = false;

  const set = (patch: Partial<ApprovalRunState>) => {
    state = { ...state, ...patch };
    for (const listener of [...listeners]) listener(state);
  };
  const pause = (ms: number) => new Promise<void>((resolve) => setTimeout(resolve, ms));

  async function run(): Promise<void> {
    const { controller, navigation } = deps;
    const account = deps.getOwner();
    let accountEvent = false;
    const unsubscribe = deps.subscribeOwner(() => {
      accountEvent = true;
    });
    const alive = () => !accountEvent && account !== null && deps.getOwner() === account && controller.getState().owner === account;
    const ensureAlive = () => {
      if (!alive()) throw new RunEnded('account_changed');
    };
    // Polls until the condition holds; false when the time is up or the run is no longer alive.
    const waitUntil = async (condition: () => boolean | Promise<boolean>, limit: number): Promise<boolean> => {
      const until = now() + limit;
      for (;;) {
        if (!alive()) return false;
        if (await condition()) return true;
        if (now() >= until) return false;
        await pause(timings.poll);
      }
    };
    const approveAll = async (ids: string[]) => {
      const answer = await controller.approveAll(ids, account ?? undefined);
      ensureAlive();
      if (answer === null) throw new RunEnded('unavailable');
      set({ applied: state.applied + answer.applied });
      return answer.applied;
    };

    try {
      if (account === null) throw new RunEnded('unavailable');
      await controller.refresh();
      ensureAlive();
      const plan = planApprovals(controller.getState().items);
      set({ projects: plan.groups.length, total: plan.total });
      if (plan.fresh.length > 0) await approveAll(plan.fresh);
      for (const [position, group] of plan.groups.entries()) {
        if (stopRequested) throw new RunEnded('stopped');
        set({ index: position + 1 });
        await navigation.open(group.localId);
        ensureAlive();
        if (!(await waitUntil(() => navigation.activeId() === group.localId, timings.open))) {
          ensureAlive();
          throw new RunEnded('not_opened');
        }
        const first = now();
        let remaining = group.ids;
        let appliedHere = 0;
        for (;;) {
          appliedHere += await approveAll(remaining);
          const notices = controller.getState().notices;
          remaining = group.ids.filter((id) => notices[id]?.status === 'pending' && RETRY_REASONS.has(notices[id]?.reason ?? ''));
          if (remaining.length === 0 || now() - first >= timings.ready) break;
          await pause(RETRY_PAUSE_MS);
          ensureAlive();
        }
        if (appliedHere > 0 && !(await waitUntil(() => deps.isProjectSaved(group.localId), timings.save))) {
          ensureAlive();
          throw new RunEnded('not_saved');
        }
        navigation.leave();
        if (!(await waitUntil(() => navigation.activeId() === null, timings.close))) {
          ensureAlive();
          throw new RunEnded('not_closed');
        }
      }
      set({ status: 'done', reason: null });
    } catch (error) {
      const reason = error instanceof RunEnded ? error.reason : alive() ? 'failed' : 'account_changed';
      set({ status: 'done', reason });
    } finally {
      unsubscribe();
    }
  }

  return {
    getState: () => state,
    subscribe(listener) {
      listeners.add(listener);
      return () => listeners.delete(listener);
    },
    async start() {
      if (state.status === 'running') return state;
      stopRequested = false;
      if (!deps.navigation.available || deps.navigation.activeId() !== null) {
        set({ ...IDLE, status: 'done', reason: 'not_on_dashboard' });
        return state;
      }
      set({ ...IDLE, status: 'running' });
      await run();
      return state;
    },
    stop() {
      if (state.status === 'running') stopRequested = true;
    },
    dismiss() {
      if (state.status === 'done') set(IDLE);
    },
  };
}

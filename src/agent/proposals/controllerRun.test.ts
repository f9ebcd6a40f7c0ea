import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { controllerWorld, proposal } from './controller.testkit';
import { createApprovalRun, type ProjectNavigation } from './controllerRun';

beforeEach(() => {
  vi.useFakeTimers();
});
afterEach(() => {
  vi.useRealTimers();
});

/** A navigation that opens a project after `openDelay` ms and closes it after `closeDelay` ms. */
function fakeNavigation(world: ReturnType<typeof controllerWorld>, { openDelay = 300, closeDelay = 300, opens = true } = {}) {
  const log: string[] = [];
  const navigation: ProjectNavigation & { log: string[] } = {
    log,
    available: true,
    activeId: () => world.approval.world.openId,
    open(id) {
      log.push(`open ${id}`);
      if (opens) setTimeout(() => (world.approval.world.openId = id), openDelay);
      return true;
    },
    leave() {
      log.push('leave');
      setTimeout(() => (world.approval.world.openId = null), closeDelay);
    },
  };
  return navigation;
}

function runWorld(records: Parameters<typeof controllerWorld>[0], options: { saved?: () => boolean; nav?: Parameters<typeof fakeNavigation>[1] } = {}) {
  const world = controllerWorld(records);
  const navigation = fakeNavigation(world, options.nav);
  const saves: string[] = [];
  const run = createApprovalRun({
    controller: world.controller,
    getOwner: world.owner.getOwner,
    subscribeOwner: world.owner.subscribeOwner,
    navigation,
    isProjectSaved: (localId) => {
      saves.push(localId);
      return options.saved?.() ?? true;
    },
  });
  return { ...world, navigation, run, saves };
}

describe('approval run', () => {
  it('approves new projects, then opens, approves, saves and closes each project in turn', async () => {
    const { run, navigation, inbox, saves } = runWorld([
      proposal({ id: 'pr_p2', target: { name: 'B', localId: 'p2' } }),
      proposal({ id: 'pr_new', kind: 'new', target: { name: 'N' } }),
      proposal({ id: 'pr_p1', target: { name: 'A', localId: 'p1' } }),
    ]);
    const done = run.start();
    expect(run.getState()).toMatchObject({ status: 'running' });
    await vi.runAllTimersAsync();
    expect(await done).toEqual({ status: 'done', index: 2, projects: 2, applied: 3, total: 3, reason: null });
    expect(navigation.log).toEqual(['open p1', 'leave', 'open p2', 'leave']);
    expect(saves).toContain('p1');
    expect(inbox.records.every((record) => record.state === 'applied')).toBe(true);
    run.dismiss();
    expect(run.getState().status).toBe('idle');
  });

  it('ends at once with not_on_dashboard while a project is open', async () => {
    const { run, approval, navigation } = runWorld([proposal({ id: 'pr_a' })]);
    approval.world.openId = 'proj-1';
    expect(await run.start()).toMatchObject({ status: 'done', reason: 'not_on_dashboard' });
    expect(navigation.log).toEqual([]);
  });

  it.each([
    ['not_opened', { nav: { opens: false } }, 15_000],
    ['not_saved', { saved: () => false }, 60_000],
    ['not_closed', { nav: { closeDelay: 25_000 } }, 20_000],
  ] as const)('ends %s when its wait runs out', async (reason, options, limit) => {
    const { run } = runWorld([proposal({ id: 'pr_a' })], options);
    let finished = false;
    const done = run.start().then((state) => {
      finished = true;
      return state;
    });
    await vi.advanceTimersByTimeAsync(limit - 1_000);
    expect(finished).toBe(false);
    await vi.runAllTimersAsync();
    expect(await done).toMatchObject({ status: 'done', reason });
  });

  it('closes a project in which nothing was applied without waiting for a save', async () => {
    const { run, navigation, saves } = runWorld([proposal({ id: 'pr_a', readVersion: 1 })], { saved: () => false });
    const done = run.start();
    await vi.runAllTimersAsync();
    expect(await done).toMatchObject({ status: 'done', applied: 0, total: 1, reason: null });
    expect(saves).toEqual([]);
    expect(navigation.log).toEqual(['open proj-1', 'leave']);
  });

  it('retries a proposal whose project was not ready yet', async () => {
    const { run, approval, inbox } = runWorld([proposal({ id: 'pr_a' })]);
    const preview = approval.preview;
    let refusals = 2;
    approval.preview = async (account, id) => (refusals-- > 0 ? { status: 'pending', reason: 'not_hydrated' } : preview(account, id));
    const done = run.start();
    await vi.runAllTimersAsync();
    expect(await done).toMatchObject({ applied: 1, reason: null });
    expect(inbox.records[0].state).toBe('applied');
  });

  it('signing out during a run ends it account_changed and resets the controller', async () => {
    const { run, owner, controller, navigation } = runWorld([proposal({ id: 'pr_a', target: { name: 'A', localId: 'p1' } }), proposal({ id: 'pr_b', target: { name: 'B', localId: 'p2' } })]);
    const done = run.start();
    await vi.advanceTimersByTimeAsync(100);
    owner.set(null);
    await vi.runAllTimersAsync();
    expect(await done).toMatchObject({ status: 'done', reason: 'account_changed' });
    expect(navigation.log).toEqual(['open p2']);
    expect(controller.getState()).toMatchObject({ owner: null, items: [] });
  });

  it('stop ends the run before the next project', async () => {
    const { run, navigation } = runWorld([proposal({ id: 'pr_a', target: { name: 'A', localId: 'p1' } }), proposal({ id: 'pr_b', target: { name: 'B', localId: 'p2' } })]);
    const done = run.start();
    await vi.advanceTimersByTimeAsync(100);
    run.stop();
    await vi.runAllTimersAsync();
    expect(await done).toMatchObject({ status: 'done', applied: 1, reason: 'stopped' });
    expect(navigation.log).toEqual(['open p2', 'leave']);
  });
});

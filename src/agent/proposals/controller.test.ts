import { afterEach, describe, expect, it, vi } from 'vitest';
import { planApprovals, type ProposalView } from './controller';
import { controllerWorld, proposal } from './controller.testkit';

afterEach(() => {
  vi.useRealTimers();
});

describe('proposals controller', () => {
  it('lists the account’s proposals newest first and only that account’s', async () => {
    const { controller } = controllerWorld([proposal({ id: 'pr_old' }), proposal({ id: 'pr_new' }), proposal({ id: 'pr_other', accountId: 'acct-2' })]);
    await controller.refresh();
    expect(controller.getState()).toMatchObject({ owner: 'acct-1', loaded: true, error: null });
    expect(controller.getState().items.map((item) => item.id)).toEqual(['pr_new', 'pr_old']);
  });

  it('approving without a preview only notes that the proposal must be reviewed first', async () => {
    const { controller, approval } = controllerWorld([proposal({ id: 'pr_a', kind: 'new' })]);
    await controller.refresh();
    await controller.approve('pr_a');
    expect(controller.getState().notices.pr_a).toEqual({ status: 'unavailable', reason: 'no_preview' });
    expect(approval.world.calls).toEqual([]);
  });

  it('with agent access off, preview and approve say so and rejecting still works', async () => {
    const { controller, host, inbox } = controllerWorld([proposal({ id: 'pr_a', kind: 'new' }), proposal({ id: 'pr_b', kind: 'new' })]);
    host.on = false;
    await controller.refresh();
    await controller.preview('pr_a');
    await controller.approve('pr_b');
    expect(controller.getState().notices).toEqual({ pr_a: { status: 'unavailable', reason: 'host_off' }, pr_b: { status: 'unavailable', reason: 'host_off' } });
    await controller.reject('pr_a');
    expect(inbox.records.find((record) => record.id === 'pr_a')?.state).toBe('rejected');
    expect(controller.getState().notices.pr_a).toEqual({ status: 'rejected', reason: null });
    expect(await controller.approveAll(['pr_b'])).toBeNull();
  });

  it('a preview is kept, approved with its hash, and a new project announces the project list', async () => {
    const { controller, announced, inbox } = controllerWorld([proposal({ id: 'pr_a', kind: 'new' })]);
    await controller.refresh();
    await controller.preview('pr_a');
    expect(controller.getState().previews.pr_a?.hash).toBe('h-pr_a');
    expect(controller.getState().notices.pr_a).toBeUndefined();
    await controller.approve('pr_a');
    expect(inbox.records[0].state).toBe('applied');
    expect(controller.getState().previews.pr_a).toBeUndefined();
    expect(controller.getState().notices.pr_a).toEqual({ status: 'applied', reason: null });
    expect(controller.getState().items[0].state).toBe('applied');
    expect(announced).toHaveLength(1);
  });

  it('an approval against a preview that no longer holds shows the new preview instead', async () => {
    const { controller, approval, inbox } = controllerWorld([proposal({ id: 'pr_a', kind: 'new' })]);
    await controller.refresh();
    await controller.preview('pr_a');
    approval.world.hashSalt = '-2';
    await controller.approve('pr_a');
    expect(controller.getState().notices.pr_a).toEqual({ status: 'changed', reason: null });
    expect(controller.getState().previews.pr_a?.hash).toBe('h-pr_a-2');
    expect(inbox.records[0].state).toBe('pending');
  });

  it('an action that throws ends as the notice “failed” and frees the controller', async () => {
    const { controller, approval } = controllerWorld([proposal({ id: 'pr_a', kind: 'new' })]);
    approval.preview = async () => {
      throw new Error('boom');
    };
    await controller.refresh();
    await controller.preview('pr_a');
    expect(controller.getState()).toMatchObject({ busyId: null, notices: { pr_a: { status: 'unavailable', reason: 'failed' } } });
  });

  it('refuses a second action while one runs', async () => {
    const { controller, approval } = controllerWorld([proposal({ id: 'pr_a', kind: 'new' }), proposal({ id: 'pr_b', kind: 'new' })]);
    await controller.refresh();
    let release!: () => void;
    const original = approval.preview;
    approval.preview = async (account, id) => {
      await new Promise<void>((resolve) => (release = resolve));
      return original(account, id);
    };
    const first = controller.preview('pr_a');
    expect(controller.getState().busyId).toBe('pr_a');
    await controller.reject('pr_b');
    expect(await controller.approveAll(['pr_b'])).toBeNull();
    release();
    await first;
    expect(controller.getState().notices.pr_b).toBeUndefined();
    expect(controller.getState().previews.pr_a).toBeDefined();
  });

  it('approve-all of two proposals from one read applies the newer and leaves the other to review', async () => {
    const { controller, approval } = controllerWorld([proposal({ id: 'pr_older' }), proposal({ id: 'pr_newer' })]);
    approval.world.openId = 'proj-1';
    await controller.refresh();
    const ids = controller.getState().items.map((item) => item.id);
    expect(await controller.approveAll([...ids, ids[0]])).toEqual({ applied: 1, total: 2 });
    expect(controller.getState().notices).toEqual({ pr_newer: { status: 'applied', reason: null }, pr_older: { status: 'conflict', reason: 'changed' } });
    expect(controller.getState().items.map((item) => [item.id, item.state])).toEqual([
      ['pr_newer', 'applied'],
      ['pr_older', 'conflict'],
    ]);
    expect(controller.getState()).toMatchObject({ busyId: null, bulk: null });
  });

  it('approve-all approves at most twice when each preview has changed again', async () => {
    const { controller, approval } = controllerWorld([proposal({ id: 'pr_a', kind: 'new' })]);
    await controller.refresh();
    const approve = approval.approve;
    let round = 0;
    approval.approve = async (account, id, hash) => {
      round += 1;
      approval.world.hashSalt = `-${round}`;
      return approve(account, id, hash);
    };
    expect(await controller.approveAll(['pr_a'])).toEqual({ applied: 0, total: 1 });
    expect(round).toBe(2);
    expect(controller.getState().notices.pr_a).toEqual({ status: 'changed', reason: null });
    expect(controller.getState().previews.pr_a?.hash).toBe('h-pr_a-2');
    expect(await controller.approveAll(['pr_a'], 'acct-2')).toBeNull();
  });

  it('drops an answer that arrives after the account changed and starts over for the new account', async () => {
    const { controller, approval, owner } = controllerWorld([proposal({ id: 'pr_a', kind: 'new' }), proposal({ id: 'pr_b', kind: 'new', accountId: 'acct-2' })]);
    await controller.refresh();
    let release!: () => void;
    const original = approval.preview;
    approval.preview = async (account, id) => {
      await new Promise<void>((resolve) => (release = resolve));
      return original(account, id);
    };
    const pending = controller.preview('pr_a');
    owner.set('acct-2');
    release();
    await pending;
    await controller.refresh();
    expect(controller.getState()).toMatchObject({ owner: 'acct-2', busyId: null, previews: {}, notices: {} });
    expect(controller.getState().items.map((item) => item.id)).toEqual(['pr_b']);
  });

  it('a failed listing keeps the items and reports load_failed', async () => {
    const { controller, inbox } = controllerWorld([proposal({ id: 'pr_a' })]);
    await controller.refresh();
    inbox.failList = true;
    await controller.refresh();
    expect(controller.getState()).toMatchObject({ loaded: true, error: 'load_failed' });
    expect(controller.getState().items).toHaveLength(1);
  });

  it('refreshes every 2 seconds while an applied change is only in the editor', async () => {
    vi.useFakeTimers();
    let saved = false;
    const persistenceOf = vi.fn(async () => (saved ? ('local' as const) : ('memory' as const)));
    const { controller } = controllerWorld([proposal({ id: 'pr_a', state: 'applied' })], { persistenceOf });
    await controller.refresh();
    expect(controller.getState().items[0].persistence).toBe('memory');
    await vi.advanceTimersByTimeAsync(2_000);
    expect(persistenceOf).toHaveBeenCalledTimes(2);
    saved = true;
    await vi.advanceTimersByTimeAsync(2_000);
    expect(controller.getState().items[0].persistence).toBe('local');
    await vi.advanceTimersByTimeAsync(10_000);
    expect(persistenceOf).toHaveBeenCalledTimes(3);
    controller.dispose();
  });

  it('refreshes on inbox events', async () => {
    const { controller, inbox } = controllerWorld([proposal({ id: 'pr_a' })]);
    await controller.refresh();
    inbox.move('pr_a', { state: 'revoked', reason: 'consent' });
    await vi.waitFor(() => expect(controller.getState().items[0]).toMatchObject({ state: 'revoked', reason: 'consent' }));
  });
});

describe('approval plan', () => {
  const view = (id: string, kind: 'new' | 'existing', localId: string | null, state: ProposalView['state'] = 'pending') =>
    ({ id, kind, localId, state }) as ProposalView;

  it('keeps new projects apart and groups the rest by project in list order', () => {
    const plan = planApprovals([
      view('a', 'existing', 'p2'),
      view('b', 'new', null),
      view('c', 'existing', 'p1'),
      view('d', 'existing', 'p2'),
      view('e', 'existing', null),
      view('f', 'existing', 'p1', 'conflict'),
      view('g', 'new', null, 'applied'),
    ]);
    expect(plan).toEqual({
      fresh: ['b'],
      groups: [
        { localId: 'p2', ids: ['a', 'd'] },
        { localId: 'p1', ids: ['c'] },
      ],
      total: 4,
    });
  });
});

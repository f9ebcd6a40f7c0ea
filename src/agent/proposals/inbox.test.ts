import { beforeEach, describe, expect, it } from 'vitest';
import { freshStorageEnvironment } from '../../storage/testing/storageTestEnv';
import { withLimits } from '../limits';
import { createInbox, InboxError, type Inbox, type InboxEvent, type Proposal, type ProposalDraft, type ProposalState } from './inbox';
import { createIdbInboxBackend, createMemoryInboxBackend, type InboxBackend } from './inboxBackends';

const DAY = 86_400_000;
const START = Date.UTC(2026, 0, 1);

function draft(key: string, fields: Partial<ProposalDraft> = {}): ProposalDraft {
  const consentId = fields.consentId ?? 'c1';
  const kind = fields.kind ?? 'existing';
  return {
    v: 1,
    accountId: 'acc',
    consentId,
    clientLabel: 'agent',
    kind,
    scopeKey: JSON.stringify(['acc', consentId, kind === 'new' ? 'new' : ['p1', null], key]),
    idempotencyKey: key,
    payloadHash: 'a'.repeat(64),
    catalogueHash: 'b'.repeat(64),
    target: kind === 'new' ? { name: 'Nuovo' } : { localId: 'p1', cloudId: null, name: 'P', readSet: { source: 'local', cloudRevision: null, asOf: null, counts: {}, signature: 'c'.repeat(64) } },
    batch: { ops: [], refs: {} },
    ids: {},
    note: null,
    effects: { devicesAdded: 1, connectionsAdded: 0, devicesChanged: 0, connectionsChanged: 0, zonesAdded: 0, racksAdded: 0, floorsAdded: 0 },
    ...fields,
  };
}

/** A stored record as an earlier session left it. */
function stored(n: number, state: ProposalState, fields: Partial<Proposal> = {}): Proposal {
  return { ...draft(`seeded-${n}`, { consentId: `seed-${n % 7}` }), id: `pr_seed${String(n).padStart(12, '0')}`, state, createdAt: START + n, updatedAt: START + n, bytes: 100, ...fields };
}

const backends: Array<[string, () => InboxBackend]> = [
  ['memory', () => createMemoryInboxBackend()],
  [
    'IndexedDB',
    () => {
      freshStorageEnvironment();
      return createIdbInboxBackend();
    },
  ],
];

describe.each(backends)('the inbox on %s', (_name, makeBackend) => {
  let backend: InboxBackend;
  let clock: number;
  let inbox: Inbox;
  let events: InboxEvent[];
  const yes = () => true;

  const open = (limits = {}) => {
    let next = 0;
    inbox = createInbox({ backend, limits: withLimits(limits), now: () => clock, mintId: () => `pr_${(next += 1).toString(16).padStart(16, '0')}` });
    events = [];
    inbox.subscribe((event) => events.push(event));
  };
  const seed = async (records: Proposal[]) => {
    for (const record of records) await backend.put(record);
  };
  const states = async () => (await inbox.list('acc')).map((record) => record.state).sort();

  beforeEach(() => {
    backend = makeBackend();
    clock = START + 1_000_000;
    open();
  });

  it('answers a repeated submission with the first record, even after it was applied', async () => {
    const first = await inbox.submit(draft('key-0001'), yes);
    expect(first).toMatchObject({ status: 'created', record: { id: 'pr_0000000000000001', state: 'pending', createdAt: clock } });
    await inbox.transition('acc', 'pr_0000000000000001', 'pending', 'applying');
    await inbox.transition('acc', 'pr_0000000000000001', 'applying', 'applied', { appliedLevel: 'memory' });
    clock += 10 * DAY;
    const again = await inbox.submit(draft('key-0001'), yes);
    expect(again).toMatchObject({ status: 'replayed', record: { id: 'pr_0000000000000001', state: 'applied', appliedLevel: 'memory' } });
    expect(await inbox.list('acc')).toHaveLength(1);
  });

  it('refuses a reused key with another payload until the first record has been terminal for 30 days', async () => {
    await inbox.submit(draft('key-0001'), yes);
    await inbox.transition('acc', 'pr_0000000000000001', 'pending', 'rejected');
    const other = draft('key-0001', { payloadHash: 'f'.repeat(64) });
    expect(await inbox.submit(other, yes)).toEqual({ status: 'key_reuse' });
    clock += 30 * DAY - 1;
    expect(await inbox.submit(other, yes)).toEqual({ status: 'key_reuse' });
    expect(await inbox.lookup('acc', other.scopeKey)).not.toBeNull();
    clock += 1;
    expect(await inbox.lookup('acc', other.scopeKey)).toBeNull();
    expect(await inbox.submit(other, yes)).toMatchObject({ status: 'created', record: { id: 'pr_0000000000000002' } });
    expect((await inbox.list('acc')).map((r) => r.id)).toEqual(['pr_0000000000000002']);
  });

  it.each([
    ['the 21st active proposal of one authorisation', 20, (i: number) => draft(`key-c1-${i}`), draft('key-c1-last'), draft('key-c2-last', { consentId: 'c2' })],
    [
      'the 6th active new-project proposal of the account',
      5,
      (i: number) => draft(`key-new-${i}`, { kind: 'new', consentId: `c${i}` }),
      draft('key-new-last', { kind: 'new', consentId: 'c9' }),
      draft('key-edit-last', { consentId: 'c9' }),
    ],
  ])('refuses %s with full while the one before and another kind pass', async (_case, allowed, make, refused, admitted) => {
    for (let i = 0; i < allowed; i += 1) expect((await inbox.submit(make(i), yes)).status).toBe('created');
    expect(await inbox.submit(refused, yes)).toEqual({ status: 'full' });
    expect((await inbox.submit(admitted, yes)).status).toBe('created');
  });

  it.each([
    ['100 active and 100 terminal records', 'full', 100, 100, 200],
    ['99 active and 101 terminal records', 'created', 99, 101, 200],
  ])('with %s a new proposal is %s', async (_case, status, activeCount, terminalCount, after) => {
    const active = Array.from({ length: activeCount }, (_, i) => stored(i, (['pending', 'conflict', 'applying'] as const)[i % 3], { consentId: `own-${i % 7}` }));
    const terminal = Array.from({ length: terminalCount }, (_, i) => stored(1000 + i, (['applied', 'rejected', 'revoked'] as const)[i % 3], { updatedAt: START + 5_000 - i }));
    await seed([...active, ...terminal]);
    const answer = await inbox.submit(draft('key-another', { consentId: 'another' }), yes);
    expect(answer.status).toBe(status);
    const ids = (await inbox.list('acc')).map((record) => record.id);
    expect(ids).toHaveLength(after);
    // Only the terminal record changed longest ago made room.
    const oldest = terminal[terminal.length - 1].id;
    expect(ids.includes(oldest)).toBe(status !== 'created');
  });

  it('admits a record of exactly the byte budget less 16 and refuses one character more without evicting', async () => {
    const sized = (note: string) => {
      const d = draft('key-bytes', { note });
      return JSON.stringify({ ...d, id: 'pr_0000000000000001', state: 'pending', createdAt: clock, updatedAt: clock }).length;
    };
    const budget = sized('x'.repeat(300)) + 16;
    await seed([stored(1, 'rejected', { bytes: 0 })]);
    open({ proposalBytesPerAccount: budget });
    expect(await inbox.submit(draft('key-bytes', { note: 'x'.repeat(301) }), yes)).toEqual({ status: 'full' });
    expect(await inbox.list('acc')).toHaveLength(1);
    const admitted = await inbox.submit(draft('key-bytes', { note: 'x'.repeat(300) }), yes);
    expect(admitted).toMatchObject({ status: 'created', record: { bytes: budget } });
  });

  it('evicts terminal records for the byte budget, never active ones', async () => {
    await seed([stored(1, 'applied', { bytes: 600 }), stored(2, 'pending', { bytes: 600 })]);
    const size = JSON.stringify({ ...draft('key-room'), id: 'pr_0000000000000001', state: 'pending', createdAt: clock, updatedAt: clock }).length + 16;
    open({ proposalBytesPerAccount: 600 + size });
    expect((await inbox.submit(draft('key-room'), yes)).status).toBe('created');
    expect((await inbox.list('acc')).map((r) => r.state).sort()).toEqual(['pending', 'pending']);
    expect(await inbox.submit(draft('key-more'), yes)).toEqual({ status: 'full' });
  });

  it('moves only from the expected state along an allowed transition, keeping what earlier moves set', async () => {
    await inbox.submit(draft('key-0001'), yes);
    const id = 'pr_0000000000000001';
    await inbox.transition('acc', id, 'pending', 'applying', { startedAt: 5 });
    await expect(inbox.transition('acc', id, 'pending', 'applying')).rejects.toMatchObject({ name: 'InboxError', code: 'stale_state' });
    clock += 7;
    const applied = await inbox.transition('acc', id, 'applying', 'applied', { appliedLevel: 'local', reason: undefined, id: 'pr_other', accountId: 'x' } as never);
    expect(applied).toMatchObject({ id, accountId: 'acc', state: 'applied', startedAt: 5, appliedLevel: 'local', updatedAt: clock });
    const refusals = await Promise.allSettled([
      inbox.transition('acc', id, 'applied', 'rejected'),
      inbox.transition('acc', 'pr_missing', 'pending', 'rejected'),
    ]);
    expect(refusals.map((r) => (r as PromiseRejectedResult).reason)).toEqual([new InboxError('bad_transition'), new InboxError('not_found')]);
    expect(events.map((e) => e.type)).toEqual(['created', 'changed', 'changed']);
  });

  it('settles interrupted approvals after a restart three ways, leaving a running one alone', async () => {
    await seed([
      stored(1, 'applying', { consentId: 'live' }),
      stored(2, 'applying', { consentId: 'live' }),
      stored(3, 'applying', { consentId: 'gone' }),
      stored(4, 'applying', { consentId: 'live' }),
      stored(5, 'applying', { consentId: 'live' }),
      stored(6, 'conflict', { consentId: 'gone' }),
      stored(7, 'rejected', { consentId: 'gone' }),
    ]);
    const found: Record<string, boolean | null | 'throw'> = { 1: true, 2: false, 3: false, 4: 'throw', 5: null };
    const changed = await inbox.reconcile('acc', {
      isAuthorised: (record) => record.consentId === 'live',
      wasApplied: (record) => {
        const answer = found[String(Number(record.id.slice(-4)))];
        if (answer === 'throw') throw new Error('unreadable');
        return answer;
      },
      isLive: (record) => record.id === stored(5, 'applying').id,
    });
    const byId = Object.fromEntries((await inbox.list('acc')).map((r) => [Number(r.id.slice(-4)), r.state]));
    expect(byId).toEqual({ 1: 'applied', 2: 'pending', 3: 'revoked', 4: 'conflict', 5: 'applying', 6: 'revoked', 7: 'rejected' });
    expect(changed).toHaveLength(5);
    expect(events).toEqual([{ type: 'changed', accountId: 'acc' }]);
  });

  it('switching access off suspends pending and conflict proposals, and switching it on again leaves them suspended', async () => {
    await seed([stored(1, 'pending'), stored(2, 'conflict'), stored(3, 'applying'), stored(4, 'applied')]);
    await inbox.reconcile('acc', { isAuthorised: () => false, settleApplying: false });
    expect(await states()).toEqual(['applied', 'applying', 'revoked', 'revoked']);
    expect(await inbox.reconcile('acc', { isAuthorised: () => true, settleApplying: false })).toEqual([]);
    expect(await states()).toEqual(['applied', 'applying', 'revoked', 'revoked']);
  });

  it('stores a proposal whose authorisation lapsed during the write as revoked', async () => {
    let calls = 0;
    // Current for the three checks before the write, lapsed at the one after it.
    const lapsing = () => (calls += 1) <= 3;
    expect(await inbox.submit(draft('key-0001'), lapsing)).toEqual({ status: 'revoked' });
    expect(await states()).toEqual(['revoked']);
    expect(events.map((e) => e.type)).toEqual(['created']);
    expect(await inbox.submit(draft('key-0002'), () => false)).toEqual({ status: 'revoked' });
    expect(await inbox.list('acc')).toHaveLength(1);
  });

  it('admits one of two submissions of one request at once and replays it to the other', async () => {
    const answers = await Promise.all([inbox.submit(draft('key-0001'), yes), inbox.submit(draft('key-0001'), yes)]);
    expect(answers.map((a) => a.status)).toEqual(['created', 'replayed']);
    expect(await inbox.list('acc')).toHaveLength(1);
  });

  it('hands out copies: changing a draft or a record it returned changes nothing stored', async () => {
    const sent = draft('key-0001', { batch: { ops: [{ op: 'renameDevice', device: { id: 'd1' }, label: 'A' }] as never, refs: {} } });
    const created = await inbox.submit(sent, yes);
    const id = 'pr_0000000000000001';
    (sent.batch.ops as unknown[]).push('from the draft');
    const handedOut = [(created as { record: Proposal }).record, (await inbox.get('acc', id))!, (await inbox.list('acc'))[0], await inbox.transition('acc', id, 'pending', 'conflict', { reason: 'changed' })];
    for (const record of handedOut) {
      record.state = 'applied';
      (record.batch.ops as unknown[]).push('from a copy');
      record.effects.devicesAdded = 99;
    }
    const stored = (await inbox.get('acc', id))!;
    expect(stored).toMatchObject({ state: 'conflict', reason: 'changed', effects: { devicesAdded: 1 } });
    expect(stored.batch.ops).toEqual([{ op: 'renameDevice', device: { id: 'd1' }, label: 'A' }]);
  });

  it('clears one account only, and a throwing listener does not silence the others', async () => {
    inbox.subscribe(() => {
      throw new Error('listener fault');
    });
    const later: InboxEvent[] = [];
    inbox.subscribe((event) => later.push(event));
    await inbox.submit(draft('key-0001'), yes);
    await inbox.submit(draft('key-0002', { accountId: 'other' }), yes);
    await inbox.clearAccount('acc');
    expect(await inbox.list('acc')).toEqual([]);
    expect(await inbox.list('other')).toHaveLength(1);
    expect(later.map((e) => e.type)).toEqual(['created', 'created', 'cleared']);
  });
});

describe('the inbox queue', () => {
  it('goes on after a failed operation, handing the failure to its caller only', async () => {
    const backend = createMemoryInboxBackend();
    let failNext = true;
    const flaky: InboxBackend = {
      ...backend,
      put: async (record) => {
        if (failNext) {
          failNext = false;
          throw new Error('disk full');
        }
        return backend.put(record);
      },
    };
    const inbox = createInbox({ backend: flaky });
    const [first, second] = await Promise.allSettled([inbox.submit(draft('key-0001'), () => true), inbox.submit(draft('key-0002'), () => true)]);
    expect(first).toMatchObject({ status: 'rejected', reason: new Error('disk full') });
    expect(second).toMatchObject({ status: 'fulfilled', value: { status: 'created' } });
  });
});

describe('the inbox database', () => {
  it('opens again on the next call after a failed open, and keeps records by account', async () => {
    freshStorageEnvironment();
    const factory = globalThis.indexedDB;
    const open = factory.open.bind(factory);
    let refuse = true;
    factory.open = (name: string, version?: number) => {
      if (refuse) {
        refuse = false;
        throw new DOMException('blocked by the platform', 'UnknownError');
      }
      return open(name, version);
    };
    const inbox = createInbox({ backend: createIdbInboxBackend() });
    await expect(inbox.list('acc')).rejects.toThrow('blocked by the platform');
    expect((await inbox.submit(draft('key-0001'), () => true)).status).toBe('created');
    await inbox.submit(draft('key-0002', { accountId: 'other' }), () => true);
    expect((await createInbox({ backend: createIdbInboxBackend() }).list('acc')).map((r) => r.idempotencyKey)).toEqual(['key-0001']);
  });
});

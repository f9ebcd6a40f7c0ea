import { beforeEach, describe, expect, it } from 'vitest';
import { freshStorageEnvironment } from '../../storage/testing/storageTestEnv';
import { agentAccessLimits, withLimits, type AgentAccessLimits } from '../limits';
import {
  createInbox,
  InboxError,
  type Inbox,
  type InboxErrorCode,
  type InboxEvent,
  type Proposal,
  type ProposalDraft,
  type ProposalPatch,
  type ProposalState,
  type ReconcileOptions,
} from './inbox';
import { createIdbInboxBackend, createMemoryInboxBackend, PROPOSALS_DATABASE, type InboxBackend } from './inboxBackends';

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

/** The id the test's minting hands out n-th. */
const minted = (n: number) => `pr_${n.toString(16).padStart(16, '0')}`;
const OPENED_AT = START + 1_000_000;

/** A draft whose admitted record's JSON text is exactly `length` characters long. */
function draftOfLength(key: string, length: number): ProposalDraft {
  const base = JSON.stringify({ ...draft(key, { note: '' }), id: minted(1), state: 'pending', createdAt: OPENED_AT, updatedAt: OPENED_AT }).length;
  return draft(key, { note: 'x'.repeat(length - base) });
}

const BYTE_BUDGET = agentAccessLimits.proposalBytesPerAccount;
const active = (count: number, fields: (i: number) => Partial<Proposal> = () => ({})) =>
  Array.from({ length: count }, (_, i) => stored(i, (['pending', 'conflict', 'applying'] as const)[i % 3], { consentId: `own-${i % 7}`, ...fields(i) }));
// Terminal records whose updatedAt falls with their number: the last one changed longest ago.
const terminal = (count: number) => Array.from({ length: count }, (_, i) => stored(1000 + i, (['applied', 'rejected', 'revoked'] as const)[i % 3], { updatedAt: START + 5_000 - i }));
const oldestTerminal = (count: number) => terminal(count)[count - 1];
const seeded = (n: number) => stored(n, 'pending').id;
const afterRestart = [
  stored(1, 'applying', { consentId: 'live' }),
  stored(2, 'applying', { consentId: 'live' }),
  stored(3, 'applying', { consentId: 'gone' }),
  stored(4, 'applying', { consentId: 'live' }),
  stored(5, 'applying', { consentId: 'live' }),
  stored(6, 'conflict', { consentId: 'gone' }),
  stored(7, 'rejected', { consentId: 'gone' }),
];
const foundAfterRestart: Record<string, boolean | null | 'throw'> = { [seeded(1)]: true, [seeded(2)]: false, [seeded(3)]: false, [seeded(4)]: 'throw', [seeded(5)]: null };

type Step =
  | { submit: ProposalDraft; answer: Record<string, unknown> }
  | { move: [id: string, expected: ProposalState, next: ProposalState]; patch?: ProposalPatch; fails?: InboxErrorCode }
  | { lookup: string; found: string | null }
  | { reconcile: ReconcileOptions; changed: string[] }
  | { wait: number };

interface EdgeCase {
  case: string;
  seed?: Proposal[];
  limits?: Partial<AgentAccessLimits>;
  steps: Step[];
  after: { count?: number; states?: Record<string, ProposalState>; gone?: string[]; events?: InboxEvent['type'][] };
}

const edgeCases: EdgeCase[] = [
  {
    case: 'a repeated submission is replayed with the first record, even after it was applied',
    steps: [
      { submit: draft('key-0001'), answer: { status: 'created', record: { id: minted(1), state: 'pending', createdAt: OPENED_AT } } },
      { move: [minted(1), 'pending', 'applying'] },
      { move: [minted(1), 'applying', 'applied'], patch: { appliedLevel: 'memory' } },
      { wait: 10 * DAY },
      { submit: draft('key-0001'), answer: { status: 'replayed', record: { id: minted(1), state: 'applied', appliedLevel: 'memory' } } },
    ],
    after: { count: 1, events: ['created', 'changed', 'changed'] },
  },
  {
    case: 'a reused key with another payload is refused until the first record has been terminal for 30 days',
    steps: [
      { submit: draft('key-0001'), answer: { status: 'created' } },
      { move: [minted(1), 'pending', 'rejected'] },
      { submit: draft('key-0001', { payloadHash: 'f'.repeat(64) }), answer: { status: 'key_reuse' } },
      { wait: 30 * DAY - 1 },
      { submit: draft('key-0001', { payloadHash: 'f'.repeat(64) }), answer: { status: 'key_reuse' } },
      { lookup: draft('key-0001').scopeKey, found: minted(1) },
      { wait: 1 },
      { lookup: draft('key-0001').scopeKey, found: null },
      { submit: draft('key-0001', { payloadHash: 'f'.repeat(64) }), answer: { status: 'created', record: { id: minted(2) } } },
    ],
    after: { count: 1, states: { [minted(2)]: 'pending' } },
  },
  {
    case: 'the 20th active proposal of one authorisation is admitted, the 21st refused, another authorisation still admitted',
    seed: active(19, () => ({ consentId: 'c1' })),
    steps: [
      { submit: draft('key-c1-20'), answer: { status: 'created' } },
      { submit: draft('key-c1-21'), answer: { status: 'full' } },
      { submit: draft('key-c2-1', { consentId: 'c2' }), answer: { status: 'created' } },
    ],
    after: { count: 21 },
  },
  {
    case: 'the 5th active new-project proposal of the account is admitted, the 6th refused, a change still admitted',
    seed: active(4, (i) => ({ kind: 'new', consentId: `c${i}` })),
    steps: [
      { submit: draft('key-new-5', { kind: 'new', consentId: 'c8' }), answer: { status: 'created' } },
      { submit: draft('key-new-6', { kind: 'new', consentId: 'c9' }), answer: { status: 'full' } },
      { submit: draft('key-edit-1', { consentId: 'c9' }), answer: { status: 'created' } },
    ],
    after: { count: 6 },
  },
  {
    case: 'with 100 active and 100 terminal records another authorisation is refused for the account quota',
    seed: [...active(100), ...terminal(100)],
    steps: [{ submit: draft('key-another', { consentId: 'another' }), answer: { status: 'full' } }],
    after: { count: 200, states: { [oldestTerminal(100).id]: oldestTerminal(100).state } },
  },
  {
    case: 'with 99 active and 101 terminal records a proposal is admitted in place of the terminal one changed longest ago',
    seed: [...active(99), ...terminal(101)],
    steps: [{ submit: draft('key-another', { consentId: 'another' }), answer: { status: 'created', record: { id: minted(1) } } }],
    after: { count: 200, states: { [minted(1)]: 'pending' }, gone: [oldestTerminal(101).id] },
  },
  {
    case: 'a record of 8 MiB less 16 characters is admitted, one character more is refused without evicting',
    seed: [stored(1, 'rejected', { bytes: 100 })],
    steps: [
      { submit: draftOfLength('key-bytes', BYTE_BUDGET - 16 + 1), answer: { status: 'full' } },
      { submit: draftOfLength('key-bytes', BYTE_BUDGET - 16), answer: { status: 'created', record: { bytes: BYTE_BUDGET } } },
    ],
    after: { count: 1, gone: [stored(1, 'rejected').id], events: ['created'] },
  },
  {
    case: 'a move from a state the record left is stale, one the state machine forbids is a bad transition',
    steps: [
      { submit: draft('key-0001'), answer: { status: 'created' } },
      { move: [minted(1), 'pending', 'applying'] },
      { move: [minted(1), 'pending', 'applying'], fails: 'stale_state' },
      { move: [minted(1), 'applying', 'applied'] },
      { move: [minted(1), 'applied', 'rejected'], fails: 'bad_transition' },
      { move: ['pr_missing', 'pending', 'rejected'], fails: 'not_found' },
    ],
    after: { states: { [minted(1)]: 'applied' }, events: ['created', 'changed', 'changed'] },
  },
  {
    case: 'a reconcile after a restart settles interrupted approvals three ways and leaves a running one alone',
    seed: afterRestart,
    steps: [
      {
        reconcile: {
          isAuthorised: (record) => record.consentId === 'live',
          wasApplied: (record) => {
            const answer = foundAfterRestart[record.id];
            if (answer === 'throw') throw new Error('unreadable');
            return answer;
          },
          isLive: (record) => record.id === seeded(5),
        },
        changed: [1, 2, 3, 4, 6].map(seeded),
      },
    ],
    after: {
      states: { [seeded(1)]: 'applied', [seeded(2)]: 'pending', [seeded(3)]: 'revoked', [seeded(4)]: 'conflict', [seeded(5)]: 'applying', [seeded(6)]: 'revoked', [seeded(7)]: 'rejected' },
      events: ['changed'],
    },
  },
  {
    case: 'switching access off suspends pending and conflict proposals, and switching it on again leaves them suspended',
    seed: [stored(1, 'pending'), stored(2, 'conflict'), stored(3, 'applying'), stored(4, 'applied')],
    steps: [
      { reconcile: { isAuthorised: () => false, settleApplying: false }, changed: [seeded(1), seeded(2)] },
      { reconcile: { isAuthorised: () => true, settleApplying: false }, changed: [] },
    ],
    after: { states: { [seeded(1)]: 'revoked', [seeded(2)]: 'revoked', [seeded(3)]: 'applying', [seeded(4)]: 'applied' } },
  },
];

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

  const open = (limits: Partial<AgentAccessLimits> = {}) => {
    let next = 0;
    inbox = createInbox({ backend, limits: withLimits(limits), now: () => clock, mintId: () => minted((next += 1)) });
    events = [];
    inbox.subscribe((event) => events.push(event));
  };
  const seed = async (records: Proposal[]) => {
    for (const record of records) await backend.put(record);
  };
  const states = async () => (await inbox.list('acc')).map((record) => record.state).sort();

  beforeEach(() => {
    backend = makeBackend();
    clock = OPENED_AT;
    open();
  });

  it.each(edgeCases)('$case', async ({ seed: seeded = [], limits, steps, after }) => {
    await seed(seeded);
    open(limits);
    for (const step of steps) {
      if ('submit' in step) expect(await inbox.submit(step.submit, yes)).toMatchObject(step.answer);
      else if ('move' in step) {
        const moving = inbox.transition('acc', ...step.move, step.patch);
        if (step.fails) await expect(moving).rejects.toEqual(new InboxError(step.fails));
        else await moving;
      } else if ('lookup' in step) expect((await inbox.lookup('acc', step.lookup))?.id ?? null).toBe(step.found);
      else if ('reconcile' in step) expect((await inbox.reconcile('acc', step.reconcile)).sort()).toEqual(step.changed);
      else clock += step.wait;
    }
    const held = await inbox.list('acc');
    if (after.count !== undefined) expect(held).toHaveLength(after.count);
    const stateOf = Object.fromEntries(held.map((record) => [record.id, record.state]));
    for (const [id, state] of Object.entries(after.states ?? {})) expect(stateOf[id], id).toBe(state);
    for (const id of after.gone ?? []) expect(stateOf[id], id).toBeUndefined();
    if (after.events) expect(events.map((event) => event.type)).toEqual(after.events);
  });

  it('merges a patch into the record, keeping what earlier moves set and never its identity', async () => {
    await inbox.submit(draft('key-0001'), yes);
    const id = minted(1);
    await inbox.transition('acc', id, 'pending', 'applying', { startedAt: 5 });
    clock += 7;
    const applied = await inbox.transition('acc', id, 'applying', 'applied', { appliedLevel: 'local', reason: undefined, id: 'pr_other', accountId: 'x' } as never);
    expect(applied).toMatchObject({ id, accountId: 'acc', state: 'applied', startedAt: 5, appliedLevel: 'local', updatedAt: clock });
    expect(await inbox.get('acc', id)).toEqual(applied);
    expect(await inbox.get('other', id)).toBeNull();
    expect(events).toEqual([
      { type: 'created', accountId: 'acc', id },
      { type: 'changed', accountId: 'acc', id },
      { type: 'changed', accountId: 'acc', id },
    ]);
  });

  it('evicts terminal records for the byte budget, never active ones', async () => {
    await seed([stored(1, 'applied', { bytes: 600 }), stored(2, 'pending', { bytes: 600 })]);
    const size = JSON.stringify({ ...draft('key-room'), id: minted(1), state: 'pending', createdAt: clock, updatedAt: clock }).length + 16;
    open({ proposalBytesPerAccount: 600 + size });
    expect((await inbox.submit(draft('key-room'), yes)).status).toBe('created');
    expect((await inbox.list('acc')).map((r) => r.state).sort()).toEqual(['pending', 'pending']);
    expect(await inbox.submit(draft('key-more'), yes)).toEqual({ status: 'full' });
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
  it('opens an inbox stored before the scope-key and summary indexes with its records counted and replayed', async () => {
    freshStorageEnvironment();
    const legacy = { ...stored(3, 'pending'), bytes: undefined } as unknown as Proposal;
    const earlier = [stored(1, 'applied'), stored(2, 'pending'), legacy];
    await new Promise<void>((resolve, reject) => {
      const request = indexedDB.open(PROPOSALS_DATABASE, 1);
      request.onupgradeneeded = () => request.result.createObjectStore('proposals', { keyPath: 'id' }).createIndex('accountId', 'accountId');
      request.onsuccess = () => {
        const tx = request.result.transaction('proposals', 'readwrite');
        for (const record of earlier) tx.objectStore('proposals').put(record);
        tx.oncomplete = () => {
          request.result.close();
          resolve();
        };
      };
      request.onerror = () => reject(request.error);
    });
    const inbox = createInbox({ backend: createIdbInboxBackend(), limits: withLimits({ proposalRecordsPerAccount: 3 }), now: () => START + 10 });
    expect((await inbox.lookup('acc', stored(2, 'pending').scopeKey))?.id).toBe(stored(2, 'pending').id);
    expect(await inbox.submit(draft('seeded-3', { consentId: 'seed-3' }), () => true)).toMatchObject({ status: 'replayed', record: { id: legacy.id } });
    // The third record lacks its size, yet counts: room for a new one is made from the applied one.
    expect((await inbox.submit(draft('key-0001'), () => true)).status).toBe('created');
    const ids = (await inbox.list('acc')).map((record) => record.id);
    expect(ids).toHaveLength(3);
    expect(ids).toEqual(expect.arrayContaining([stored(2, 'pending').id, legacy.id]));
    expect(ids).not.toContain(stored(1, 'applied').id);
  });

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

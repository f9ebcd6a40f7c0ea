// The governance core over plain project states: phases, actors, derived events and their
// folding, revisions and their numbers, and the reducer cases.
import { describe, expect, it } from 'vitest';
import { cable, device } from '../../project/testFixtures';
import { initialProjectState, type ProjectState } from '../../project/records';
import { loadSnapshot } from '../../project/reducer';
import { actorFromUser, LOCAL_ACTOR, normalizeActor } from './actors';
import { appendAuditEvents, prepareDuplicate, queryAuditEvents, type AuditContext } from './auditLog';
import { deriveAuditEvents } from './deriveAuditEvents';
import { defaultLifecycle, lifecycleTransition } from './lifecycle';
import { contentHash, createRevisionRecord, nextRevisionNumber } from './revisions';
import { governanceReducer, withDerivedAuditEvents } from './governanceReducer';

const ada = { kind: 'user' as const, id: 'u-ada', name: 'Ada' };
const bruno = { kind: 'user' as const, id: 'u-bruno', name: 'Bruno' };
const context = (at: string, seed = 's1', actor: unknown = ada): AuditContext => ({ at, actor, seed });
const state = (fields: Partial<ProjectState> = {}): ProjectState => ({ ...initialProjectState, ...fields });
const govern = (s: ProjectState, action: Record<string, unknown>) => governanceReducer(s, action as never, loadSnapshot(s));

describe('lifecycle', () => {
  it.each([
    ['draft', 'engineering', 'forward'],
    ['draft', 'installation', 'skip'],
    ['as_built', 'draft', 'backward'],
    ['draft', 'draft', 'same'],
    ['draft', 'review', null],
    ['unknown', 'draft', null],
  ])('%s → %s is %s', (from, to, direction) => expect(lifecycleTransition(from, to)).toBe(direction));

  it('gives a project saved without a phase one from its content, marked as assigned', () => {
    expect(defaultLifecycle({ devices: [], connections: [] })).toEqual({ state: 'draft', since: null, by: null, note: null, migrated: true });
    expect(defaultLifecycle({ devices: [device('d1')] }).state).toBe('engineering');
  });

  it('changes the phase with a trimmed, bounded note and one event; the same phase records nothing', () => {
    const at = '2026-01-01T10:00:00.000Z';
    const migrated = state({ lifecycle: { ...defaultLifecycle({}), state: 'draft' } });
    const next = govern(migrated, { type: 'SET_LIFECYCLE', to: 'as_built', note: `  ${'x'.repeat(600)}`, auditContext: context(at) });
    expect(next.lifecycle).toEqual({ state: 'as_built', since: at, by: ada, note: 'x'.repeat(500) });
    expect(next.auditEvents).toMatchObject([{ id: 'evt-s1', type: 'lifecycle_changed', domain: 'lifecycle', summary: 'Ciclo di vita: Bozza → As-built', meta: { from: 'draft', to: 'as_built', direction: 'skip' } }]);
    const back = govern(next, { type: 'SET_LIFECYCLE', to: 'draft', note: '   ', auditContext: context(at, 's2') });
    expect(back.lifecycle.note).toBeNull();
    expect(back.auditEvents[1].summary).toBe('Ciclo di vita: As-built → Bozza (riapertura)');
    expect(govern(back, { type: 'SET_LIFECYCLE', to: 'draft', auditContext: context(at, 's3') })).toBe(back);
    expect(govern(back, { type: 'SET_LIFECYCLE', to: 'engineering' })).toBe(back);
  });
});

describe('actors', () => {
  it.each([
    [null, LOCAL_ACTOR],
    [{ id: '' }, LOCAL_ACTOR],
    [{ id: 'u1', user_metadata: { full_name: 'Ada Rossi', name: 'ada' }, email: 'a@x' }, { kind: 'user', id: 'u1', name: 'Ada Rossi' }],
    [{ id: 'u1', user_metadata: { full_name: ' ', display_name: 'Ada' } }, { kind: 'user', id: 'u1', name: 'Ada' }],
    [{ id: 'u1', email: 'a@x' }, { kind: 'user', id: 'u1', name: 'a@x' }],
    [{ id: 'u1' }, { kind: 'user', id: 'u1', name: 'Utente' }],
    [{ id: 'u1', user_metadata: { name: 'n'.repeat(90) } }, { kind: 'user', id: 'u1', name: 'n'.repeat(80) }],
  ])('a user %j signs as %j', (user, actor) => expect(actorFromUser(user as never)).toEqual(actor));

  it.each([
    ['text', LOCAL_ACTOR],
    [{ kind: 'system' }, { kind: 'system', id: null, name: 'Sistema' }],
    [{ kind: 'user', id: 7, name: 'N' }, { kind: 'user', id: '7', name: 'N' }],
    [{ kind: 'user', id: '' }, { kind: 'user', id: null, name: 'Utente locale' }],
    [{ kind: 'robot', id: 'x', name: 'R' }, { kind: 'local', id: null, name: 'R' }],
  ])('a stored actor %j reads as %j', (value, actor) => expect(normalizeActor(value)).toEqual(actor));
});

describe('derived events', () => {
  const d1 = device('d1', 'test-box-1u', { label: 'Mixer', zone: 'Sala' });
  const k1 = cable('k1', ['d1', 'p1'], ['d2', 'p1'], { code: 'C1', type: 'audio' });
  const base = state({ devices: [d1, device('d2', 'test-box-1u', { label: 'Amp' })], connections: [k1] });
  const devicesWith = (patch: Record<string, unknown>) => state({ ...base, devices: [{ ...d1, ...patch } as never, base.devices[1]] });
  const cablesWith = (patch: Record<string, unknown>) => state({ ...base, connections: [{ ...k1, ...patch } as never] });

  it.each<[string, ProjectState, Record<string, unknown>]>([
    ['device_added', state({ ...base, devices: [...base.devices, device('d3', 'box', { label: 'Cam' })] }), { summary: 'Dispositivo aggiunto: Cam', meta: { typeId: 'box', zone: '' } }],
    ['device_removed', state({ ...base, devices: [base.devices[1]] }), { summary: 'Dispositivo rimosso: Mixer' }],
    ['device_renamed', devicesWith({ label: 'Banco' }), { summary: 'Dispositivo rinominato: Mixer → Banco', coalesce: 'rename:d1' }],
    ['device_zone_changed', devicesWith({ zone: '' }), { summary: 'Mixer: zona Sala → —' }],
    ['device_rack_changed', devicesWith({ rackId: 'r1', rackPosition: 3 }), { meta: { before: { rackId: null, rackPosition: null, containerId: null }, after: { rackId: 'r1', rackPosition: 3, containerId: null } } }],
    ['device_moved', devicesWith({ x: 999 }), { summary: 'Mixer spostato nello schema', coalesce: 'move:d1' }],
    ['device_layout_moved', devicesWith({ layoutX: 5 }), { summary: 'Mixer spostato nel Device Layout' }],
    ['device_commissioning_changed', devicesWith({ commissioningStatus: 'done' }), { summary: 'Mixer: collaudo — → done' }],
    ['device_field_data_changed', devicesWith({ fieldData: { serial: 'A1', updatedAt: 'x' } }), { meta: { fields: ['serial'] } }],
    ['device_changed', devicesWith({ notes: 'n', customColor: '#f00' }), { meta: { fields: ['customColor', 'notes'] } }],
    ['connection_added', state({ ...base, connections: [k1, cable('k2', ['d2', 'o'], ['d1', 'i'], { code: 'C2', type: 'dmx' })] }), { summary: 'Cavo aggiunto: C2 (Amp → Mixer)', meta: { signal: 'dmx', branches: 0 } }],
    ['connection_added', state({ ...base, connections: [k1, cable('k3', ['d2', 'o'], ['d1', 'i'], { type: 'dmx', toEndpoints: [{ id: 'b1', deviceId: 'd1', portId: 'j' }] })] }), { meta: { signal: 'dmx', branches: 1 } }],
    ['connection_endpoint_changed', cablesWith({ toEndpoints: [{ id: 'b1', deviceId: 'd2', portId: 'p3' }] }), { meta: { before: [], after: ['branch:b1:d2/p3'] } }],
    ['connection_removed', state({ ...base, connections: [] }), { summary: 'Cavo rimosso: C1', meta: { signal: 'audio' } }],
    ['connection_endpoint_changed', cablesWith({ toPortId: 'p2' }), { meta: { before: ['to:d2/p1'], after: ['to:d2/p2'] } }],
    ['cable_changed', cablesWith({ code: 'C9', type: 'video' }), { summary: 'Cavo C1 → C9 (audio → video)' }],
    ['cable_status_changed', cablesWith({ installStatus: 'installed' }), { summary: 'C1: installStatus — → installed', coalesce: 'cstatus:k1:installStatus' }],
    ['cable_route_edited', cablesWith({ manualPoints: [{ x: 1, y: 1 }] }), { summary: 'C1: percorso modificato' }],
    ['project_renamed', state({ ...base, titleBlock: { ...base.titleBlock, projectName: 'Teatro' } }), { summary: 'Progetto rinominato: — → Teatro' }],
  ])('%s', (type, after, expected) => {
    const drafts = deriveAuditEvents(base, after, { type: 'SOME_EDIT' });
    expect(drafts.map((d) => d.type)).toEqual([type]);
    expect(drafts[0]).toMatchObject(expected);
  });

  it('makes a test record its own event and leaves its test status to it', () => {
    const after = cablesWith({ testStatus: 'pass', verifyStatus: 'ok', testRecords: [{ id: 't1', result: 'pass', method: 'm', methodLabel: 'Fluke', target: null }] });
    expect(deriveAuditEvents(base, after, { type: 'RECORD_CABLE_TEST' }).map((d) => [d.type, d.summary])).toEqual([
      ['cable_test_recorded', 'C1: test pass (Fluke)'],
      ['cable_status_changed', 'C1: verifyStatus — → ok'],
    ]);
    expect(deriveAuditEvents(base, cablesWith({ labelStatus: 'done' }), { type: 'X' })).toEqual([]);
  });

  it('calls a repaired end what it is, and an agent batch by its proposal', () => {
    expect(deriveAuditEvents(base, cablesWith({ fromPortId: 'p9' }), { type: 'REMAP_PORT_ENDPOINTS' })[0].type).toBe('endpoint_repaired');
    const drafts = deriveAuditEvents(base, base, { type: 'APPLY_AGENT_BATCH', proposalId: 'prop-1', agentClient: 'Bot' });
    expect(drafts).toMatchObject([{ type: 'agent_proposal_applied', summary: 'Modifiche proposte da un agente e approvate: Bot', meta: { proposalId: 'prop-1', client: 'Bot' } }]);
  });

  it('goes through issues by status, update and comments', () => {
    const issue = { id: 'i1', title: 'Rumore', status: 'open', priority: 'high', comments: [] };
    const before = state({ issues: [issue] });
    const after = state({ issues: [{ ...issue, status: 'closed', comments: [{ id: 'c' }] }] });
    expect(deriveAuditEvents(before, after, { type: 'X' }).map((d) => [d.type, d.summary])).toEqual([
      ['issue_resolved', 'Rumore: open → closed'],
      ['issue_commented', 'Commento su: Rumore'],
    ]);
  });

  it('skips a list the action left alone even when its records differ in content', () => {
    const shared = [device('d1')];
    expect(deriveAuditEvents(state({ devices: shared }), state({ devices: shared, connections: [] }), { type: 'X' })).toEqual([]);
  });

  it('gives two changes of one action consecutive ids', () => {
    const after = devicesWith({ label: 'Banco', zone: 'Foyer' });
    const next = withDerivedAuditEvents(base, after, { type: 'X', auditContext: context('2026-01-01T10:00:00.000Z', 'abc') });
    expect(next.auditEvents.map((e) => [e.id, e.type])).toEqual([
      ['evt-abc', 'device_renamed'],
      ['evt-abc-1', 'device_zone_changed'],
    ]);
  });
});

describe('folding', () => {
  const rename = (from: string, to: string) => deriveAuditEvents(state({ devices: [device('d1', 'box', { label: from })] }), state({ devices: [device('d1', 'box', { label: to })] }), { type: 'X' });
  const t = (seconds: number) => new Date(Date.UTC(2026, 0, 1, 10, 0, 0) + seconds * 1000).toISOString();

  it('folds three renames within a minute into one, first name to latest', () => {
    let log = appendAuditEvents([], rename('A', 'B'), context(t(0), 'a'));
    log = appendAuditEvents(log, rename('B', 'C'), context(t(30), 'b'));
    log = appendAuditEvents(log, rename('C', 'D'), context(t(59), 'c'));
    expect(log).toHaveLength(1);
    expect(log[0]).toMatchObject({ id: 'evt-a', count: 3, lastAt: t(59), summary: 'Dispositivo rinominato: A → D', meta: { before: { label: 'A' }, after: { label: 'D' } } });
    log = appendAuditEvents(log, rename('D', 'E'), context(t(120), 'd'));
    expect(log.map((e) => e.id)).toEqual(['evt-a', 'evt-d']);
  });

  it('starts anew for another actor in between', () => {
    let log = appendAuditEvents([], rename('A', 'B'), context(t(0), 'a'));
    log = appendAuditEvents(log, rename('B', 'C'), context(t(1), 'b', bruno));
    log = appendAuditEvents(log, rename('C', 'D'), context(t(2), 'c'));
    expect(log.map((e) => e.count ?? 1)).toEqual([1, 1, 1]);
  });
});

describe('revisions', () => {
  it.each([
    [{}, '5465b825'],
    [{ b: 2, a: [1, 'x'] }, '3c1dae3b'],
    ['\u00e9\u20ac', '5b0cbdce'],
  ])('the content hash of %j is %s', (value, hash) => expect(contentHash(value)).toBe(hash));

  it('numbers after the highest revision', () => {
    expect(nextRevisionNumber([])).toBe(1);
    expect(nextRevisionNumber([{ number: 1 }, { number: 2 }, { number: 5 }, { number: 'x' }])).toBe(6);
  });

  it('keeps a trimmed, bounded name and note, with the snapshot\'s counts', () => {
    const record = createRevisionRecord({ id: 'rev-1', revisions: [], name: ` ${'n'.repeat(130)}`, note: '  due  ', at: 't', actor: ada, lifecycleState: 'draft', snapshot: { devices: [1, 2], issues: [] } });
    expect(record).toMatchObject({ number: 1, kind: 'named', name: 'n'.repeat(120), note: 'due', stats: { devices: 2, connections: 0, issues: 0 }, schemaVersion: 1 });
  });

  it('adopts a server number that is a positive integer', () => {
    const s = state({ revisions: [{ id: 'r3', number: 3 }] });
    for (const ignored of [0, 2.5, 3]) expect(govern(s, { type: 'SET_REVISION_NUMBERS', numbers: { r3: ignored }, auditContext: context('t') })).toBe(s);
    expect(govern(s, { type: 'SET_REVISION_NUMBERS', numbers: { r3: 4 }, auditContext: context('t') }).revisions).toEqual([{ id: 'r3', number: 4 }]);
  });

  it('adds a revision once, with its event', () => {
    const revision = { id: 'r1', number: 1, name: 'Fine Bozza', kind: 'lifecycle', lifecycleState: 'draft' };
    const once = govern(state(), { type: 'ADD_REVISION', revision, auditContext: context('t', 'seed') });
    expect(once.auditEvents).toMatchObject([{ id: 'evt-seed', type: 'revision_created', summary: 'Revisione creata: R1 — Fine Bozza' }]);
    expect(govern(once, { type: 'ADD_REVISION', revision, auditContext: context('t', 'again') })).toBe(once);
  });

  it('restores a snapshot with the present phase, revisions and log, and a checkpoint', () => {
    const present = state({ devices: [device('d2')], lifecycle: { state: 'installation', since: 't', by: ada, note: null }, revisions: [{ id: 'r1', number: 1 }], auditEvents: [{ id: 'evt-old' }] });
    const next = govern(present, {
      type: 'RESTORE_REVISION',
      revision: { id: 'r1', number: 1 },
      snapshot: { devices: [device('d1')], lifecycle: { state: 'draft' } },
      preRestore: { id: 'r2', number: 2, kind: 'pre_restore', name: 'Prima del ripristino di R1' },
      auditContext: context('t', 'k'),
    });
    expect(next.devices.map((d) => d.id)).toEqual(['d1']);
    expect(next.lifecycle.state).toBe('installation');
    expect(next.revisions.map((r) => r.id)).toEqual(['r1', 'r2']);
    expect(next.auditEvents.map((e) => [e.id, e.type])).toEqual([
      ['evt-old', undefined],
      ['evt-kp', 'revision_checkpoint'],
      ['evt-k', 'revision_restored'],
    ]);
  });
});

describe('records of the project', () => {
  it('records only project events, cut to 200 characters', () => {
    const s = state();
    expect(govern(s, { type: 'RECORD_AUDIT_EVENT', draft: { type: 'x', domain: 'device', summary: 's' }, auditContext: context('t') })).toBe(s);
    const next = govern(s, { type: 'RECORD_AUDIT_EVENT', draft: { type: 'collaborator_role_changed', domain: 'project', summary: 'y'.repeat(250) }, auditContext: context('t') });
    expect((next.auditEvents[0].summary as string).length).toBe(200);
  });

  it('finds events by text in summary, target or actor, newest first', () => {
    const log = appendAuditEvents([], [
      { type: 'a', domain: 'device', summary: 'Posizione RACK aggiornata' },
      { type: 'b', domain: 'device', summary: 'altro', target: { type: 'device', id: 'd', label: 'Rack 2' } },
      { type: 'c', domain: 'issue', summary: 'nulla' },
    ], context('2026-01-01T00:00:00.000Z'));
    expect(queryAuditEvents(log, { query: ' rack ' }).map((e) => e.type)).toEqual(['b', 'a']);
    expect(queryAuditEvents(log, { domain: 'issue' }).map((e) => e.type)).toEqual(['c']);
    expect(queryAuditEvents(log, { actorId: 'u-ada', from: '2026-01-02' })).toEqual([]);
  });

  it('searches an event replaced by a fold in its new words, not the old ones', () => {
    const first = appendAuditEvents([], [{ type: 'a', domain: 'device', summary: 'Rack 1 spostato' }], context('2026-01-01T00:00:00.000Z'));
    expect(queryAuditEvents(first, { query: 'rack 1' })).toHaveLength(1);
    const folded = [{ ...first[0], summary: 'Rack 9 spostato' }];
    expect(queryAuditEvents(folded, { query: 'rack 1' })).toEqual([]);
    expect(queryAuditEvents(folded, { query: 'rack 9' })).toHaveLength(1);
    expect(queryAuditEvents(first, { query: 'rack 1' })).toHaveLength(1);
    // Junk in a log read from a file is searched like the rest and never breaks the search.
    expect(queryAuditEvents(['Rack 1', ...first] as never, { query: 'rack 1' })).toHaveLength(1);
  });

  it('prepares a copy with the source phase, no revisions and one event', () => {
    const copy = prepareDuplicate({ lifecycle: { state: 'installation' }, revisions: [{ id: 'r' }], auditEvents: [{ id: 'e' }] }, { sourceProjectId: 'p1', sourceName: 'Teatro', at: 't', actor: ada, seed: 'x-dup' });
    expect(copy).toMatchObject({ lifecycle: { state: 'installation', since: 't', by: ada, note: null }, revisions: [] });
    expect(copy.auditEvents).toEqual([
      { id: 'evt-x-dup', at: 't', actor: ada, type: 'project_duplicated', domain: 'project', target: { type: 'project', id: null, label: 'Teatro' }, summary: 'Progetto creato come copia di "Teatro"', meta: { sourceProjectId: 'p1', sourceLifecycle: 'installation' } },
    ]);
  });
});


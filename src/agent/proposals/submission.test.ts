import { describe, expect, it } from 'vitest';
import { emptyProjectBundle } from '../../storage/emptyProjectBundle';
import { HostError } from '../hostError';
import { withLimits } from '../limits';
import { createInbox, type Inbox } from './inbox';
import { proposalCanonicalJson } from './proposalHash';
import { createProposer, proposalPayloadHash, readSetSignature, type ProposeRequest } from './submission';
import { testProjectBundle, testSnapshot, testTypeCatalogue, testWrite } from './testing/proposalFixtures';

const addDevice = (ref = 'n1', typeId = 'box-1u', extra: Record<string, unknown> = {}) => ({ op: 'addDevice', ref, typeId, x: 10, y: 20, ...extra });
const rename = (label = 'Nuovo nome', expectLabel = 'SW1') => ({ op: 'renameDevice', device: { id: 'd1' }, label, expect: { label: expectLabel } });

function setup(options: { inbox?: Inbox; snapshot?: ReturnType<typeof testSnapshot> } = {}) {
  const inbox = options.inbox ?? createInbox();
  let minted = 0;
  const proposer = createProposer({
    inbox,
    catalogue: testTypeCatalogue(),
    emptyBundle: emptyProjectBundle,
    limits: withLimits({}),
    mintId: (kind) => `${kind.slice(0, 3)}_${(minted += 1).toString(16).padStart(16, '0')}`,
  });
  const snapshot = options.snapshot ?? testSnapshot();
  const existing = { kind: 'existing' as const, pair: { localId: 'p1', cloudId: null }, name: 'Progetto', loadSnapshot: async () => snapshot };
  const propose = (fields: Partial<ProposeRequest> = {}) =>
    proposer.propose({ write: testWrite(), isCurrent: () => true, idempotencyKey: 'key-00001', target: existing, ops: [rename()], note: null, ...fields });
  return { inbox, propose, existing, snapshot };
}

describe('proposal submission', () => {
  it.each([
    ['a key of 7 characters', { idempotencyKey: 'k'.repeat(7) }, 'bad_idempotency_key', 'idempotencyKey'],
    ['a key of 65 characters', { idempotencyKey: 'k'.repeat(65) }, 'bad_idempotency_key', 'idempotencyKey'],
    ['a key with a slash', { idempotencyKey: 'key/00001' }, 'bad_idempotency_key', 'idempotencyKey'],
    ['a key that is not text', { idempotencyKey: 12345678 }, 'bad_idempotency_key', 'idempotencyKey'],
    ['a note with a carriage return', { note: 'prima\rdopo' }, 'bad_note', 'note'],
    ['a note of 1,001 characters', { note: 'n'.repeat(1001) }, 'bad_note', 'note'],
    ['a note that is not text', { note: 7 }, 'bad_note', 'note'],
    ['an empty batch', { ops: [] }, 'bad_batch', 'ops'],
    ['a creation in an existing project', { ops: [{ op: 'createFloor', ref: 'f', name: 'P1', code: 'P1' }] }, 'op_not_allowed', 'op'],
    ['a label the agent did not read', { ops: [rename('X', 'Old label')] }, 'stale', 'expect.label'],
    ['a user-made device type', { ops: [addDevice('n1', 'custom-mine')] }, 'type_unresolved', 'typeId'],
    ['a composite device type', { ops: [addDevice('n1', 'kit')] }, 'type_not_supported', 'typeId'],
    ['an unknown zone', { ops: [addDevice('n1', 'box-1u', { zoneId: 'z9' })] }, 'zone_missing', 'zoneId'],
    ['a port the new device lacks', { ops: [addDevice(), { op: 'addConnection', ref: 'c', from: { device: { ref: 'n1' }, port: 'p9' }, to: { device: { id: 'd3' }, port: 'p1' } }] }, 'port_missing', 'from.port'],
    ['an unknown cable', { ops: [{ op: 'setConnectionFields', connection: { id: 'c9' }, fields: { route: 'B' }, expect: { route: 'A' } }] }, 'connection_missing', 'connection'],
    ['a cable field the agent did not read', { ops: [{ op: 'setConnectionFields', connection: { id: 'c1' }, fields: { route: 'B' }, expect: { route: 'Canalina Z' } }] }, 'stale', 'expect.route'],
    ['an unknown rack', { ops: [{ op: 'setRackSlot', device: { id: 'd1' }, rackId: 'r9', rackPosition: 1, expect: { rackId: null, rackPosition: null } }] }, 'rack_missing', 'rackId'],
  ])('refuses %s, storing nothing', async (_case, fields, code, path) => {
    const { inbox, propose } = setup();
    const answer = await propose(fields as Partial<ProposeRequest>);
    expect(answer).toMatchObject({ ok: false, error: { code, path } });
    expect(await inbox.list('acc')).toEqual([]);
  });

  it.each([
    ['a key of 8 characters and a note of spaces', { idempotencyKey: 'k'.repeat(8), note: '   ' }, null],
    ['a key of 64 characters and a note with a tab', { idempotencyKey: `a.b:c-d_${'k'.repeat(56)}`, note: ' prima\tdopo\n ' }, 'prima\tdopo'],
  ])('admits %s', async (_case, fields, note) => {
    const { inbox, propose } = setup();
    const answer = await propose(fields);
    expect(answer).toMatchObject({ ok: true, state: 'pending', duplicate: false, effects: { devicesChanged: 1 } });
    expect((await inbox.list('acc'))[0].note).toBe(note);
  });

  it('records what approval needs: the agent reading, fingerprints, minted ids and counters', async () => {
    const { inbox, propose, snapshot, existing } = setup();
    const ops = [addDevice('n1', 'amp-2u', { zoneId: 'z1' }), { op: 'addConnection', ref: 'c', from: { device: { ref: 'n1' }, port: 'term' }, to: { device: { id: 'd1' }, port: 'spk' } }, rename()];
    const answer = await propose({ ops, note: 'Amplificatore per la sala' });
    expect(answer).toEqual({
      ok: true,
      proposalId: expect.stringMatching(/^pr_[0-9a-f]{16}$/),
      state: 'pending',
      duplicate: false,
      effects: { devicesAdded: 1, connectionsAdded: 1, devicesChanged: 1, connectionsChanged: 0, zonesAdded: 0, racksAdded: 0, floorsAdded: 0 },
    });
    const [record] = await inbox.list('acc');
    expect(record).toMatchObject({
      v: 1,
      kind: 'existing',
      consentId: 'c1',
      clientLabel: 'Assistente',
      scopeKey: JSON.stringify(['acc', 'c1', ['p1', null], 'key-00001']),
      target: { localId: 'p1', cloudId: null, name: 'Progetto', readSet: { source: 'local', signature: await readSetSignature(snapshot), counts: { devices: 3, cables: 1 } } },
      ids: { n1: 'dev_0000000000000001', c: 'con_0000000000000002' },
      catalogueHash: expect.stringMatching(/^[0-9a-f]{64}$/),
    });
    expect(record.payloadHash).toBe(await proposalPayloadHash(existing, record.batch, 'Amplificatore per la sala'));
  });

  it('answers the same request again from its record, reordered members included, and refuses the key for another payload', async () => {
    const { inbox, propose } = setup();
    const first = await propose({ ops: [addDevice()] });
    const reordered = { y: 20, x: 10, typeId: 'box-1u', ref: 'n1', op: 'addDevice' };
    expect(await propose({ ops: [reordered] })).toEqual({ ...first, duplicate: true });
    expect(await propose({ ops: [addDevice()], note: 'altra nota' })).toMatchObject({ ok: false, error: { code: 'idempotency_key_reused', path: 'idempotencyKey' } });
    expect(await inbox.list('acc')).toHaveLength(1);
  });

  it('keeps one key of two authorisations, or of two projects, apart', async () => {
    const { inbox, propose, existing } = setup();
    await propose();
    await propose({ write: testWrite('c2') });
    await propose({ target: { ...existing, pair: { localId: 'p2', cloudId: null } } });
    expect(await inbox.list('acc')).toHaveLength(3);
  });

  it('makes one record of two submissions of one request at once', async () => {
    const { inbox, propose } = setup();
    const answers = await Promise.all([propose(), propose()]);
    expect(answers.map((a) => (a as { duplicate: boolean }).duplicate).sort()).toEqual([false, true]);
    expect(new Set(answers.map((a) => (a as { proposalId: string }).proposalId)).size).toBe(1);
    expect(await inbox.list('acc')).toHaveLength(1);
  });

  it('refuses a snapshot that lists only part of the devices', async () => {
    const { propose } = setup({ snapshot: testSnapshot(testProjectBundle(), undefined, { listCap: 2 }) });
    expect(await propose()).toMatchObject({ ok: false, error: { code: 'snapshot_incomplete', opIndex: null, path: 'devices' } });
  });

  it.each([
    ['mounts a type of height 0', [addDevice('n1', 'plate-0u')], 'not_mountable'],
    ['mounts a type without height', [addDevice('n1', 'no-height')], 'type_unresolved'],
  ])('refuses a new project that %s at its dry run', async (_case, devices, code) => {
    const { inbox, propose } = setup();
    const ops = [
      { op: 'createZone', ref: 'z', name: 'Sala', floorName: '', code: 'SA' },
      { op: 'createRack', ref: 'r', name: 'Rack', zoneName: 'Sala' },
      ...devices,
      { op: 'setRackSlot', device: { ref: 'n1' }, rackId: { ref: 'r' }, rackPosition: 1 },
    ];
    expect(await propose({ target: { kind: 'new', name: 'Nuovo impianto' }, ops })).toMatchObject({ ok: false, error: { code } });
    expect(await inbox.list('acc')).toEqual([]);
  });

  it('admits a new project, scoped apart from existing ones', async () => {
    const { inbox, propose } = setup();
    const answer = await propose({ target: { kind: 'new', name: 'Nuovo impianto' }, ops: [{ op: 'createZone', ref: 'z', name: 'Sala', floorName: '', code: 'SA' }, addDevice('n1', 'box-1u', { zoneId: { ref: 'z' } })] });
    expect(answer).toMatchObject({ ok: true, effects: { zonesAdded: 1, devicesAdded: 1 } });
    expect((await inbox.list('acc'))[0]).toMatchObject({ kind: 'new', target: { name: 'Nuovo impianto' }, scopeKey: JSON.stringify(['acc', 'c1', 'new', 'key-00001']) });
  });

  it.each([
    ['lapses before the inbox is asked', 0],
    ['lapses while the snapshot loads', 1],
    ['lapses before the record is made', 2],
    ['lapses inside the inbox', 3],
  ])('throws unauthorized when the authorisation %s, storing nothing pending', async (_case, currentChecks) => {
    const { inbox, propose } = setup();
    let calls = 0;
    await expect(propose({ isCurrent: () => (calls += 1) <= currentChecks })).rejects.toEqual(new HostError('unauthorized'));
    expect((await inbox.list('acc')).filter((record) => record.state === 'pending')).toEqual([]);
  });

  it('throws limit_exceeded when the inbox is full, yet still answers a replay', async () => {
    const inbox = createInbox({ limits: withLimits({ proposalPendingPerConsent: 1 }) });
    const { propose } = setup({ inbox });
    const first = await propose();
    await expect(propose({ idempotencyKey: 'key-00002' })).rejects.toEqual(new HostError('limit_exceeded'));
    expect(await propose()).toEqual({ ...first, duplicate: true });
  });
});

describe('the proposal fingerprint text', () => {
  it.each([
    ['writes an unset member as null', { a: undefined, b: 1 }, '{"a":null,"b":1}'],
    ['sorts members by UTF-16 code units', { b: [1, { d: 'x', c: null }], B: true, a: 'é' }, '{"B":true,"a":"é","b":[1,{"c":null,"d":"x"}]}'],
    ['writes a value without JSON form as null', [undefined, () => 1, Number.NaN], '[null,null,null]'],
  ])('%s', (_case, value, text) => {
    expect(proposalCanonicalJson(value)).toBe(text);
  });
});

describe('the type catalogue agents place from', () => {
  const catalogue = testTypeCatalogue();

  it('lists built-in, non-composite types matching every word, paged', () => {
    expect(catalogue.list('', 0, 100).items.map((t) => t.id)).toEqual(['box-1u', 'amp-2u', 'plate-0u', 'no-height']);
    expect(catalogue.list('  ACME   s1 ', 0, 10)).toEqual({ total: 1, items: [{ id: 'box-1u', name: 'Switch 1U', manufacturer: 'Acme', model: 'S1', ru: 1, portCount: 3 }] });
    expect(catalogue.list('acme', 1, 1)).toMatchObject({ total: 2, items: [{ id: 'amp-2u' }] });
    expect(catalogue.list('ac-a2', 0, 10).items.map((t) => t.id)).toEqual(['amp-2u']);
  });

  it('gives a type with its ports, and nothing for composite or user-made types', () => {
    expect(catalogue.get('amp-2u')).toMatchObject({ id: 'amp-2u', partNumber: 'AC-A2', ports: [{ id: 'p1', label: 'P1', signalType: 'lan', side: 'left' }, { id: 'term' }], portsTruncated: false });
    expect(catalogue.get('kit')).toBeNull();
    expect(catalogue.get('custom-mine')).toBeNull();
  });

  it('captures permitted types once each, composite ones included, and the compatible pairs without any', () => {
    const types = catalogue.captureTypes(['amp-2u', 'kit', 'amp-2u', 'custom-mine', 'missing']);
    expect(Object.getPrototypeOf(types)).toBeNull();
    expect(JSON.parse(JSON.stringify(types))).toEqual({
      'amp-2u': { name: 'Amplifier', ru: 2, composite: false, ports: [{ id: 'p1', type: 'lan' }, { id: 'term', type: 'speaker-terminal' }] },
      kit: { name: 'Kit', ru: 1, composite: true, ports: [] },
    });
    expect(catalogue.compatiblePairs()).toEqual([['speaker', 'speaker-terminal']]);
  });
});

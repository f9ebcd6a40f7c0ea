import { beforeEach, describe, expect, it } from 'vitest';
import { freshStorageEnvironment } from '../testing/storageTestEnv';
import { acknowledgeOutbox, bindSyncOutbox, markEntityDeleted, markEntityDirty, markProjectMetaDirty, snapshotOutbox, unbindSyncOutbox } from './outbox';
import { applyChangeSet, buildPatchOperations, changeSetKeys, changeSetsConflict, parseEntityKey, type EntityPatch } from './patches';

const d = (id: string, extra: Record<string, unknown> = {}) => ({ id, label: id, ...extra });
const upsert = (entityType: string, entityId: string, value: Record<string, unknown> = { id: entityId }): EntityPatch => ({ op: 'upsert', entityType, entityId, value });
const del = (entityType: string, entityId: string): EntityPatch => ({ op: 'delete', entityType, entityId });

beforeEach(() => {
  freshStorageEnvironment();
  unbindSyncOutbox();
});

describe('patches built from the outbox', () => {
  const bundle = { devices: [d('a'), d('b', { x: 2 })], connections: [], titleBlock: { projectName: 'P' }, cableNumberingMode: 'zone', lifecycle: { state: 'draft' } };
  type Mark = ['dirty' | 'deleted', string, string] | ['meta'];
  const cases: Array<[string, Mark[], EntityPatch[]]> = [
    ['a changed record goes as its whole current value', [['dirty', 'device', 'b']], [upsert('device', 'b', d('b', { x: 2 }))]],
    ['upserted then deleted before a save is sent only as a delete', [['dirty', 'device', 'z'], ['deleted', 'device', 'z']], [del('device', 'z')]],
    ['deleted then created again is sent only as an upsert', [['deleted', 'device', 'a'], ['dirty', 'device', 'a']], [upsert('device', 'a', d('a'))]],
    ['a dirty key whose record is gone is skipped', [['dirty', 'device', 'gone']], []],
    ['an unknown entity type is skipped', [['dirty', 'widget', 'a'], ['deleted', 'widget', 'b']], []],
    [
      'upserts, then deletes, then the settings',
      [['meta'], ['deleted', 'connection', 'c1'], ['dirty', 'device', 'a']],
      [
        upsert('device', 'a', d('a')),
        del('connection', 'c1'),
        { op: 'project_meta', value: { titleBlock: { projectName: 'P' }, cableNumberingMode: 'zone', localCableTagEnabled: null, codeFormat: null, cableCodeTemplate: null, tricicloBlockSize: null, lifecycle: { state: 'draft' } } },
      ],
    ],
  ];
  it.each(cases)('%s', (_name, marks, expected) => {
    bindSyncOutbox('proj-1');
    for (const mark of marks) {
      if (mark[0] === 'meta') markProjectMetaDirty();
      else if (mark[0] === 'dirty') markEntityDirty({ type: mark[1], id: mark[2] });
      else markEntityDeleted({ type: mark[1], id: mark[2] });
    }
    expect(buildPatchOperations(snapshotOutbox(), bundle)).toEqual(expected);
  });

  it('an acknowledgement keeps a key edited again while its save was on the way', () => {
    bindSyncOutbox('proj-1', { dirtyKeys: ['device:old'], metaDirty: true });
    markEntityDirty({ type: 'device', id: 'a' });
    const sent = snapshotOutbox();
    markEntityDirty({ type: 'device', id: 'a' });
    markEntityDirty({ type: 'device', id: 'b' });
    acknowledgeOutbox(sent);
    const left = snapshotOutbox();
    expect([...left.dirty.keys()].sort()).toEqual(['device:a', 'device:b']);
    // Keys restored from a record without versions read 0 and are acknowledged like any other.
    expect(left.meta).toBeNull();
  });
});

describe('applying change sets', () => {
  const base = { devices: [d('a'), d('b')], zones: [{ id: 'z1' }], titleBlock: { projectName: 'Old' } };
  const cases: Array<[string, EntityPatch[], Record<string, unknown>]> = [
    ['an upsert replaces the record in place', [upsert('device', 'a', d('a', { x: 9 }))], { devices: [d('a', { x: 9 }), d('b')] }],
    ['an upsert of a new id appends it', [upsert('zone', 'z2')], { zones: [{ id: 'z1' }, { id: 'z2' }] }],
    ['a delete removes the record', [del('device', 'a')], { devices: [d('b')] }],
    ['a delete of an absent id changes nothing', [del('device', 'x')], { devices: [d('a'), d('b')] }],
    ['project_meta merges its values', [{ op: 'project_meta', value: { titleBlock: { projectName: 'New' } } }], { titleBlock: { projectName: 'New' } }],
    ['operations on unknown types are skipped', [upsert('widget', 'w')], { devices: [d('a'), d('b')] }],
    ['a list the bundle lacks is created', [upsert('subnet', 's1')], { subnets: [{ id: 's1' }] }],
  ];
  it.each(cases)('%s', (_name, operations, expected) => {
    const result = applyChangeSet(base, { operations });
    expect(result).toMatchObject(expected);
    // The input bundle is never modified.
    expect(base.devices).toEqual([d('a'), d('b')]);
  });
});

describe('conflicting change sets', () => {
  const cases: Array<[string, EntityPatch[], EntityPatch[], boolean]> = [
    ['disjoint records', [upsert('device', 'a')], [upsert('device', 'b')], false],
    ['the same record on both sides', [upsert('connection', 'c1')], [del('connection', 'c1')], true],
    ['the same id in different types', [upsert('device', 'x')], [upsert('zone', 'x')], false],
    ['settings on one side', [{ op: 'project_meta', value: {} }], [upsert('device', 'b')], true],
    ['a project replaced remotely', [upsert('device', 'a')], [{ op: 'project_replace' }], true],
    ['the first revision of a project', [], [{ op: 'project_initialization' }], true],
    ['nothing on either side', [], [], false],
  ];
  it.each(cases)('%s', (_name, a, b, conflict) => {
    expect(changeSetsConflict({ operations: a }, { operations: b })).toBe(conflict);
    expect(changeSetsConflict({ operations: b }, { operations: a })).toBe(conflict);
  });

  it('keys split at the first colon, so ids may hold colons', () => {
    expect(parseEntityKey('switch_port:swp:d1%3Ap1')).toEqual({ entityType: 'switch_port', entityId: 'swp:d1%3Ap1' });
    expect([...changeSetKeys({ operations: [upsert('switch_port', 'swp:d1%3Ap1')] })]).toEqual(['switch_port:swp:d1%3Ap1']);
    expect(parseEntityKey(':x')).toBeNull();
  });
});

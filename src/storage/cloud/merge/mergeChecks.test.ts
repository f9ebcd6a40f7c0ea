import { beforeAll, describe, expect, it } from 'vitest';
import { powerLoadMaps } from '../../../project/power';
import { installPowerTypes } from '../../../project/power/powerFixtures';
import { cable, device } from '../../../project/testFixtures';
import { applyLocalPatch, checkMergeDependencies, checkMergeOverlap, installPowerLoadMaps, mergeConflictMessage, validateMergeContext, type MergeVerdict } from './mergeChecks';
import type { ChangeSet, EntityPatch } from '../patches';

beforeAll(() => {
  installPowerTypes();
  // The running program installs the power figures at start-up (its composition test shows it).
  installPowerLoadMaps(powerLoadMaps);
});

type Bundle = Record<string, unknown>;
const upsert = (entityType: string, value: { id: string; [field: string]: unknown }): EntityPatch => ({ op: 'upsert', entityType, entityId: value.id, value: value as Record<string, unknown> });
const remote = (...operations: EntityPatch[]): ChangeSet[] => [{ revision: 5, patchSchemaVersion: 1, operations }];

/** The full verdict of a merge, in the controller's order. */
function verdictOf(local: Bundle, remoteBundle: Bundle, localPatch: EntityPatch[], changeSets: ChangeSet[]): MergeVerdict {
  const overlap = checkMergeOverlap(localPatch, changeSets);
  if (!overlap.safe) return overlap;
  const candidate = applyLocalPatch(remoteBundle, localPatch);
  return checkMergeDependencies({ localPatch, remoteChangeSets: changeSets, localBundle: local, remoteBundle, candidateBundle: candidate });
}

const racked = (id: string, typeId: string, rackId: string, rackPosition: number) => device(id, typeId, { rackId, rackPosition, rackColumn: 'full' });

type VerdictCase = [string, Bundle, Bundle, EntityPatch[], ChangeSet[], Partial<Record<string, unknown>>];

/** Power loads that fit on each side alone: a 60 W switch, 25.5 W cameras, outlets of a strip. */
function poeCases(): VerdictCase[] {
  const sw = device('sw', 'poe-switch');
  const cams = ['c1', 'c2', 'c3'].map((id) => device(id, 'poe-camera'));
  const feed = (id: string, port: string, cam: string, from = 'sw') => cable(id, [from, port], [cam, 'lan']);
  const base = { devices: [sw, ...cams], connections: [feed('k1', 'p1', 'c1')] };
  // A second switch earlier in device order powers x and y; the rack switch only counts them.
  const rack = { id: 'r1', name: 'R1', totalU: 10, zone: '' };
  const a = racked('a', 'poe-switch', 'r1', 1);
  const twoSwitches = { racks: [rack], devices: [device('b', 'poe-switch'), a, ...['c1', 'x', 'y'].map((id) => device(id, 'poe-camera'))] };
  const onB = [feed('kb1', 'p1', 'x', 'b'), feed('kb2', 'p2', 'y', 'b'), feed('ka1', 'p1', 'c1', 'a')];
  const mains = (id: string, position: number) => device(id, 'mains-box', { rackId: 'r1', rackPosition: position, customRu: 1 });
  const strip = { id: 'st', typeId: 'power-strip', rackId: 'r1', rackPosition: 10, rackColumn: 'full', ru: 1, label: 'Ciabatta 2p', customText: '', logoDataUrl: null, logoFileId: null, outletCount: 2 };
  const stripRack = { racks: [rack], rackAccessories: [strip] };
  return [
    [
      'two cameras cabled to one switch, one on each side, overrun its PoE budget together',
      { ...base, connections: [...base.connections, feed('k2', 'p2', 'c2')] },
      { ...base, connections: [...base.connections, feed('k3', 'p3', 'c3')] },
      [upsert('connection', feed('k2', 'p2', 'c2'))],
      remote(upsert('connection', feed('k3', 'p3', 'c3'))),
      { safe: false, reason: 'dependency_conflict', dependency: { kind: 'graphPoe', identity: 'sw', values: { local: 0, remote: 0, candidate: 16.5 } } },
    ],
    [
      'the same two cameras on a switch with room for both merge',
      { ...base, devices: [{ ...sw, customPoeSupplyWatts: 90 }, ...cams], connections: [...base.connections, feed('k2', 'p2', 'c2')] },
      { ...base, devices: [{ ...sw, customPoeSupplyWatts: 90 }, ...cams], connections: [...base.connections, feed('k3', 'p3', 'c3')] },
      [upsert('connection', feed('k2', 'p2', 'c2'))],
      remote(upsert('connection', feed('k3', 'p3', 'c3'))),
      { safe: true },
    ],
    [
      'a rack switch cabled on each side to a camera another switch powers overruns its rack budget',
      { ...twoSwitches, connections: [...onB, feed('ka2', 'p2', 'x', 'a')] },
      { ...twoSwitches, connections: [...onB, feed('ka3', 'p3', 'y', 'a')] },
      [upsert('connection', feed('ka2', 'p2', 'x', 'a'))],
      remote(upsert('connection', feed('ka3', 'p3', 'y', 'a'))),
      { safe: false, reason: 'dependency_conflict', dependency: { kind: 'rackPoe', identity: 'r1|a', values: { local: 0, remote: 0, candidate: 16.5 } } },
    ],
    [
      'a mains device racked on each side runs a two-outlet strip short',
      { ...stripRack, devices: [mains('m1', 1), mains('m2', 2), device('m3', 'mains-box')] },
      { ...stripRack, devices: [mains('m1', 1), device('m2', 'mains-box'), mains('m3', 3)] },
      [upsert('device', mains('m2', 2))],
      remote(upsert('device', mains('m3', 3))),
      { safe: false, reason: 'dependency_conflict', dependency: { kind: 'outlets', identity: 'r1', values: { local: 0, remote: 0, candidate: 1 } } },
    ],
  ];
}

describe('merge verdicts', () => {
  const d1 = device('d1');
  const d2 = device('d2');
  const rack10 = { id: 'r1', name: 'R1', totalU: 10, zone: '' };
  const cases: VerdictCase[] = [
    ['no remote change set is safe', { devices: [d1] }, { devices: [d1] }, [upsert('device', d1)], [], { safe: true }],
    ['disjoint records merge', { devices: [d1, d2] }, { devices: [d1, d2] }, [upsert('device', { ...d1, x: 5 })], remote(upsert('device', { ...d2, x: 7 })), { safe: true }],
    [
      'one cable edited on both sides overlaps on its key',
      { connections: [cable('c1', ['d1', 'p1'], ['d2', 'p1'])] },
      {},
      [upsert('connection', cable('c1', ['d1', 'p1'], ['d2', 'p1'], { code: 'L' }))],
      remote(upsert('connection', cable('c1', ['d1', 'p1'], ['d2', 'p1'], { code: 'R' }))),
      { safe: false, reason: 'entity_overlap', overlap: ['connection:c1'] },
    ],
    [
      'the same type snapshot taken on both sides is no collision',
      { devices: [d1, d2] },
      { devices: [d1, d2] },
      [upsert('device', { ...d1, x: 5 }), upsert('device_type_fallback', { id: 'test-box-1u', ru: 1 })],
      remote(upsert('device', { ...d2, x: 7 }), upsert('device_type_fallback', { id: 'test-box-1u', ru: 1 })),
      { safe: true },
    ],
    [
      'a snapshot that differs between the sides is one',
      { devices: [d1] },
      { devices: [d1] },
      [upsert('device_type_fallback', { id: 'test-box-1u', ru: 1 })],
      remote(upsert('device_type_fallback', { id: 'test-box-1u', ru: 2 })),
      { safe: false, reason: 'entity_overlap', overlap: ['device_type_fallback:test-box-1u'] },
    ],
    ['remote settings block any local edit', { devices: [d1] }, {}, [upsert('device', d1)], remote({ op: 'project_meta', value: {} }), { safe: false, reason: 'project_wide_change' }],
    ['a remote project replacement blocks too', { devices: [d1] }, {}, [upsert('device', d1)], remote({ op: 'project_replace' }), { safe: false, reason: 'project_wide_change' }],
    [
      'a local product replacement meets a cable added remotely to that device',
      { devices: [device('d1', 'test-box-2u'), d2], connections: [] },
      { devices: [d1, d2], connections: [cable('c9', ['d1', 'p1'], ['d2', 'p1'])] },
      [upsert('device', device('d1', 'test-box-2u'))],
      remote(upsert('connection', cable('c9', ['d1', 'p1'], ['d2', 'p1']))),
      { safe: false, reason: 'dependency_conflict', dependency: { kind: 'reference', deviceId: 'd1', referencedBy: 'connection:c9' } },
    ],
    [
      'a remote product replacement meets a branch end added locally',
      { devices: [d1, d2], connections: [cable('c3', ['d2', 'p1'], ['d2', 'p2'], { toEndpoints: [{ deviceId: 'd1', portId: 'p3' }] })] },
      { devices: [device('d1', 'test-box-0u'), d2] },
      [upsert('connection', cable('c3', ['d2', 'p1'], ['d2', 'p2'], { toEndpoints: [{ deviceId: 'd1', portId: 'p3' }] }))],
      remote(upsert('device', device('d1', 'test-box-0u'))),
      { safe: false, reason: 'dependency_conflict', dependency: { kind: 'reference', deviceId: 'd1' } },
    ],
    [
      'a remote product replacement meets a network interface added locally',
      { devices: [d1, d2], networkInterfaces: [{ id: 'n1', deviceId: 'd1', name: 'Mgmt' }] },
      { devices: [device('d1', 'test-box-2u'), d2] },
      [upsert('network_interface', { id: 'n1', deviceId: 'd1', name: 'Mgmt' })],
      remote(upsert('device', device('d1', 'test-box-2u'))),
      { safe: false, reason: 'dependency_conflict', dependency: { kind: 'reference', deviceId: 'd1', referencedBy: 'network_interface:n1' } },
    ],
    [
      'a local product replacement meets a switch port record added remotely',
      { devices: [device('d2', 'test-box-2u'), d1] },
      { devices: [d1, d2], switchPorts: [{ id: 's1', deviceId: 'd2', portId: 'p1' }] },
      [upsert('device', device('d2', 'test-box-2u'))],
      remote(upsert('switch_port', { id: 's1', deviceId: 'd2', portId: 'p1' })),
      { safe: false, reason: 'dependency_conflict', dependency: { kind: 'reference', deviceId: 'd2', referencedBy: 'switch_port:s1' } },
    ],
    [
      'a local product replacement meets a kit that took the device remotely',
      { devices: [device('d1', 'test-box-0u'), d2] },
      { devices: [d1, d2], kitInstances: [{ id: 'k1', productTypeId: 'kit', components: [{ role: 'main', deviceId: 'd1' }] }] },
      [upsert('device', device('d1', 'test-box-0u'))],
      remote(upsert('kit_instance', { id: 'k1', productTypeId: 'kit', components: [{ role: 'main', deviceId: 'd1' }] })),
      { safe: false, reason: 'dependency_conflict', dependency: { kind: 'reference', deviceId: 'd1', referencedBy: 'kit_instance:k1' } },
    ],
    [
      'a device only moved on one side may take a cable added on the other',
      { devices: [{ ...d1, x: 40 }, d2] },
      { devices: [d1, d2], connections: [cable('c9', ['d1', 'p1'], ['d2', 'p1'])] },
      [upsert('device', { ...d1, x: 40 })],
      remote(upsert('connection', cable('c9', ['d1', 'p1'], ['d2', 'p1']))),
      { safe: true },
    ],
    [
      'a replaced product whose cable was there before and untouched is safe',
      { devices: [device('d1', 'test-box-2u'), d2], connections: [cable('c1', ['d1', 'p1'], ['d2', 'p1'])] },
      { devices: [d1, d2, device('d3')], connections: [cable('c1', ['d1', 'p1'], ['d2', 'p1'])] },
      [upsert('device', device('d1', 'test-box-2u'))],
      remote(upsert('device', device('d3'))),
      { safe: true },
    ],
    [
      'two devices put into the same free units, one on each side, collide',
      { racks: [rack10], devices: [racked('a', 'test-box-2u', 'r1', 3), device('b')] },
      { racks: [rack10], devices: [device('a', 'test-box-2u'), racked('b', 'test-box-1u', 'r1', 4)] },
      [upsert('device', racked('a', 'test-box-2u', 'r1', 3))],
      remote(upsert('device', racked('b', 'test-box-1u', 'r1', 4))),
      { safe: false, reason: 'dependency_conflict', dependency: { kind: 'overlap' } },
    ],
    [
      'a device moved to the top while the rack was shortened goes past its end',
      { racks: [rack10], devices: [racked('a', 'test-box-2u', 'r1', 9)] },
      { racks: [{ ...rack10, totalU: 8 }], devices: [racked('a', 'test-box-2u', 'r1', 1)] },
      [upsert('device', racked('a', 'test-box-2u', 'r1', 9))],
      remote(upsert('rack', { ...rack10, totalU: 8 })),
      { safe: false, reason: 'dependency_conflict', dependency: { kind: 'capacity', values: { local: 0, remote: 0, candidate: 2 } } },
    ],
    [
      'an overlap that was already there on one side is not the merge\'s doing',
      { racks: [rack10], devices: [racked('a', 'test-box-2u', 'r1', 3), racked('b', 'test-box-1u', 'r1', 4)] },
      { racks: [rack10], devices: [racked('a', 'test-box-2u', 'r1', 3), racked('b', 'test-box-1u', 'r1', 4), device('c')] },
      [upsert('device', { ...racked('b', 'test-box-1u', 'r1', 4), label: 'B' })],
      remote(upsert('device', device('c'))),
      { safe: true },
    ],
    ...poeCases(),
  ];
  it.each(cases)('%s', (_name, local, remoteBundle, localPatch, changeSets, expected) => {
    expect(verdictOf(local, remoteBundle, localPatch, changeSets)).toMatchObject(expected);
  });
});

describe('merge context validation', () => {
  const good = { currentRevision: 4, bundle: {}, changeSets: [{ patchSchemaVersion: 1, operations: [] }], historyIncomplete: false };
  const cases: Array<[string, unknown, string | null]> = [
    ['a well-formed context', good, null],
    ['not an object', 'oops', 'invalid_patch'],
    ['null', null, 'invalid_patch'],
    ['change sets that are not a list', { ...good, changeSets: {} }, 'invalid_patch'],
    ['a change set without operations', { ...good, changeSets: [{ patchSchemaVersion: 1 }] }, 'invalid_patch'],
    ['no bundle', { ...good, bundle: null }, 'invalid_patch'],
    ['a revision that is not a number', { ...good, currentRevision: '4' }, 'invalid_patch'],
    ['incomplete history', { ...good, historyIncomplete: true }, 'history_incomplete'],
    ['a newer patch format', { ...good, changeSets: [{ patchSchemaVersion: 2, operations: [] }] }, 'unsupported_patch_schema'],
  ];
  it.each(cases)('%s', (_name, context, reason) => {
    const verdict = validateMergeContext(context, 1);
    expect(verdict.safe ? null : verdict.reason).toBe(reason);
  });

  it('every reason has its message, anything else the general one', () => {
    expect(mergeConflictMessage({ safe: false, reason: 'entity_overlap' })).toBe('Un elemento è stato modificato sia localmente che da un collaboratore.');
    expect(mergeConflictMessage({ safe: false, reason: 'permission_revoked' })).toBe('I permessi di modifica non sono più validi per questo progetto.');
    expect(mergeConflictMessage({ safe: false, reason: 'something_new' })).toBe('Conflitto rilevato — modifica non unita automaticamente.');
  });
});

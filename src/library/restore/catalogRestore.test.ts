import { describe, expect, it } from 'vitest';
import { cable, device } from '../../project/testFixtures';
import type { DeviceType, Port } from '../types';
import { acceptLibraryPortDefinition, planCatalogRestore, restoreIntoLibrary, type RestoreLibraryAccess } from './catalogRestore';

const port = (id: string, label = id, type = 'lan'): Port => ({ id, label, type, side: 'left', offset: 0.5 });
const type = (id: string, ports: Port[], extra: Partial<DeviceType> = {}): DeviceType => ({ id, name: `Type ${id}`, category: 'custom', width: 100, height: 50, color: '#fff', ru: 0, ports, ...extra });
const SCOPE = 'acct:u1';

function library(types: DeviceType[], builtins: string[] = []) {
  const live = new Map(types.map((t) => [t.id, t]));
  let scope: string | null = SCOPE;
  const access: RestoreLibraryAccess & { setScope(next: string | null): void; live: Map<string, DeviceType> } = {
    live,
    setScope: (next) => (scope = next),
    getScope: () => scope,
    getLive: (id) => live.get(id) ?? null,
    isBaseType: (id) => builtins.includes(id),
    getCustomType: (id) => (builtins.includes(id) ? null : (live.get(id) ?? null)),
    writeCustomType: (t) => live.set(t.id, t),
    writeOverridePorts: (id, ports) => live.set(id, { ...live.get(id)!, ports }),
  };
  return access;
}

describe('catalogue restore plan', () => {
  const devices = [device('d1', 'amp'), device('d2', 'amp'), device('d3', 'gone'), device('d4', 'builtin-gone'), device('d5', 'amp', { customPorts: [port('x')] })];
  const connections = [
    cable('c1', ['d1', 'in'], ['d2', 'out']),
    cable('c2', ['d1', 'lan'], ['d3', 'a']),
    cable('c3', ['d4', 'a'], ['d5', 'x']),
    cable('c4', ['d3', 'b'], ['d1', 'in']),
  ];
  const fallbacks = [
    { id: 'amp', name: 'Amp', ports: [port('in', 'IN', 'audio'), port('out', 'OUT', 'audio'), port('lan', 'LAN')] },
    { id: 'gone', name: 'Gone box', ports: [port('a', 'A')], retiredPorts: [port('b', 'B')] },
    { id: 'builtin-gone', ports: [port('a')] },
  ];

  it('finds the missing type with its remembered ports, the missing and the redefined ports', () => {
    const live = library([type('amp', [port('in', 'IN', 'speaker'), port('lan2', 'LAN')])], ['builtin-gone']);
    const plan = planCatalogRestore({ devices, connections, fallbacks, getLive: live.getLive, isBaseType: live.isBaseType });
    expect(plan.missingTypes).toEqual([{ typeId: 'gone', name: 'Gone box', cables: 2, data: { id: 'gone', name: 'Gone box', ports: [port('a', 'A'), port('b', 'B')] } }]);
    expect(plan.missingPorts.map(({ portId, cables, labelClash }) => ({ portId, cables, labelClash }))).toEqual([
      { portId: 'lan', cables: 1, labelClash: true },
      { portId: 'out', cables: 1, labelClash: false },
    ]);
    expect(plan.diverged).toEqual([
      expect.objectContaining({ portId: 'in', cables: 2, deviceIds: ['d1'], reference: { label: 'IN', type: 'audio' }, current: { label: 'IN', type: 'speaker' } }),
    ]);
  });
});

describe('restoring into the library', () => {
  const missingPort = (typeId: string, definition: Port) => ({ typeId, typeName: typeId, portId: definition.id, cables: 1, deviceIds: [], definition, labelClash: false });
  const missingType = (t: DeviceType) => ({ typeId: t.id, name: t.name, cables: 1, data: t });

  it.each([
    ['a missing port is added to a custom type', [type('box', [port('a')])], [], missingPort('box', port('b')), 'restored'],
    ['a missing port on a built-in type goes into its override', [type('bi', [port('a')])], ['bi'], missingPort('bi', port('b')), 'restored'],
    ['an equal port is already there', [type('box', [port('a')])], [], missingPort('box', port('a')), 'already'],
    ['a different port of that id is a conflict, never overwritten', [type('box', [port('a', 'A', 'lan')])], [], missingPort('box', port('a', 'A', 'dante')), 'conflict'],
    ['a port of a type the library lost', [], [], missingPort('box', port('a')), 'type-missing'],
  ])('%s', (_name, types, builtins, item, status) => {
    const live = library(types, builtins);
    const before = live.getLive(item.typeId)?.ports.find((p) => p.id === item.portId);
    expect(restoreIntoLibrary(live, { scope: SCOPE, ports: [item] })).toEqual([{ kind: 'port', typeId: item.typeId, portId: item.portId, status }]);
    if (status === 'conflict') expect(live.getLive(item.typeId)?.ports.find((p) => p.id === item.portId)).toBe(before);
  });

  it('restores types before ports, and a type the library has again is left as it is', () => {
    const live = library([type('here', [])]);
    const results = restoreIntoLibrary(live, { scope: SCOPE, types: [missingType(type('back', [port('a')])), missingType(type('here', [port('z')]))], ports: [missingPort('back', port('b'))] });
    expect(results.map((r) => r.status)).toEqual(['restored', 'type-exists', 'restored']);
    expect(live.getLive('back')?.ports.map((p) => p.id)).toEqual(['a', 'b']);
    expect(live.getLive('here')?.ports).toEqual([]);
  });

  it('from a scope switch on, every item is scope-changed; a failing write fails its item only', () => {
    const live = library([type('box', [port('a')])]);
    const writeCustomType = live.writeCustomType;
    let writes = 0;
    live.writeCustomType = (t) => {
      writes += 1;
      if (writes === 1) throw new Error('disk full');
      writeCustomType(t);
      live.setScope('org:other');
    };
    const results = restoreIntoLibrary(live, { scope: SCOPE, ports: [missingPort('box', port('b')), missingPort('box', port('c')), missingPort('box', port('d'))] });
    expect(results.map((r) => [r.status, r.message])).toEqual([['failed', 'disk full'], ['restored', undefined], ['scope-changed', undefined]]);
  });

  it('adopts the library definition only while scope and definition still hold', () => {
    const current = port('in', 'IN', 'speaker');
    const live = library([type('amp', [current])]);
    const item = { typeId: 'amp', typeName: 'Amp', portId: 'in', cables: 1, deviceIds: [], reference: { label: 'IN', type: 'audio' }, current: { label: 'IN', type: 'speaker' }, currentDefinition: current };
    expect(acceptLibraryPortDefinition(live, { scope: SCOPE, item })).toEqual(current);
    live.writeOverridePorts('amp', [port('in', 'IN', 'dante')]);
    expect(acceptLibraryPortDefinition(live, { scope: SCOPE, item })).toBeNull();
    live.writeOverridePorts('amp', [current]);
    live.setScope('org:x');
    expect(acceptLibraryPortDefinition(live, { scope: SCOPE, item })).toBeNull();
  });
});

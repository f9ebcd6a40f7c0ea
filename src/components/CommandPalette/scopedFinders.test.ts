import { describe, expect, it } from 'vitest';
import { NO_ZONE as NO_ZONE_KEY } from '../../project/zones';
import { runSpecialQueries, type FinderInput } from './scopedFinders';

const types: Record<string, { name?: string; category?: string; rackUnits?: number }> = {
  amp: { name: 'Amplificatore 2U', rackUnits: 2 },
  room: { name: 'Sala', category: 'zone' },
  cam: { name: 'Telecamera' },
  kit: { name: 'Kit sala riunioni' },
};

const input: FinderInput = {
  devices: [
    { id: 'a1', label: 'AMP-1', uniqueCode: 'A1', typeId: 'amp', zoneKey: 'z1' },
    { id: 'a2', label: 'AMP-2', typeId: 'amp', rackId: 'r1', zoneKey: 'z2', layoutDrawingId: 'p1' },
    { id: 'room', label: 'Sala A', typeId: 'room', zoneKey: NO_ZONE_KEY },
    { id: 'cam', typeId: 'cam', uniqueCode: 'CAM-7', zoneKey: NO_ZONE_KEY, hideFromSchematic: true },
  ],
  cabledDeviceIds: new Set(['a2']),
  kits: [{ id: 'k1', typeId: 'kit', components: [{ role: 'amp', deviceId: 'a2' }, { role: 'mic', deviceId: 'gone' }] }],
  resolveType: (id) => (id ? types[id] : undefined),
  zoneFilter: ['z1'],
};

describe('runSpecialQueries', () => {
  const result = runSpecialQueries(input);
  const ids = (rows: { id: string }[]) => rows.map((r) => r.id);

  it('finds isolated devices, leaving zone devices out', () => {
    expect(ids(result.isolated)).toEqual(['a1', 'cam']);
  });

  it('lists a 2-unit device without a rack with its units', () => {
    expect(result.rackExpected).toEqual([{ type: 'device', id: 'a1', title: 'AMP-1', subtitle: 'A1 · 2 U' }]);
  });

  it.each([
    ['notInLayout', ['a1', 'room', 'cam']],
    ['notOnSchematic', ['cam']],
    ['noZone', ['cam']],
  ] as const)('%s lists %j', (query, expected) => {
    expect(ids(result[query])).toEqual(expected);
  });

  it('lists each kit followed by its components, a missing one by its role', () => {
    expect(result.composite).toEqual([
      { type: 'kit', id: 'k1', title: 'Kit sala riunioni', parent: true, subtitle: '1/2 componenti' },
      { type: 'device', id: 'a2', title: 'AMP-2', subtitle: 'amp di Kit sala riunioni · in rack · nascosto dal filtro zone', kitId: 'k1' },
      { type: 'missing', id: 'k1:mic', kitId: 'k1', title: 'mic: componente mancante', subtitle: 'Kit sala riunioni' },
    ]);
  });
});

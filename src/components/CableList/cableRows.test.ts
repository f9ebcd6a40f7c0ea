import { beforeEach, describe, expect, it } from 'vitest';
import { resetLibraryEntries } from '../../library/libraryEntries';
import { cable, device, installSyntheticTypes } from '../../project/testFixtures';
import { getPortTypes } from '../../library/portTypes';
import type { LayoutRoute } from '../../project/catalogue/stores';
import { layoutEstimator } from '../DeviceLayout/routes/cableEstimates';
import { buildCableRows, codeNumber } from './cableRows';
import { cableCellText, columnByKey } from './cableColumns';
import { installStatusCounts } from './installStatusCounts';
import { rowsOf } from './testRows';

beforeEach(() => {
  resetLibraryEntries();
  installSyntheticTypes();
});

describe('schedule rows', () => {
  it('gives a cable with two branch ends a main row and two branch rows that share its code and statuses', () => {
    const rows = rowsOf({
      devices: [device('a'), device('b'), device('c'), device('d')],
      connections: [
        cable('cbl-1', ['a', 'p1'], ['b', 'p1'], {
          installStatus: 'posato',
          toEndpoints: [{ deviceId: 'c', portId: 'p1' }, { id: 'branch-x', deviceId: 'd', portId: 'p2', segments: [{ id: 's1', startFraction: 0.2, endFraction: 0.5, overrides: { installStatus: 'da_posare' } }] }],
        }),
      ],
    });
    expect(rows.map((r) => [r.id, r.connectionId, r.branchId, r.to.deviceLabel, r.code])).toEqual([
      ['cbl-1', 'cbl-1', null, 'b', 'CBL-1'],
      ['cbl-1:branch:legacy:c:p1', 'cbl-1', 'legacy:c:p1', 'c', 'CBL-1'],
      ['cbl-1:branch:branch-x', 'cbl-1', 'branch-x', 'd', 'CBL-1'],
    ]);
    // A branch row reads its own segments over the cable's status.
    expect(rows.map((r) => r.effectiveStatus)).toEqual(['posato', 'posato', 'mixed']);
    expect(rows[2].segmentsSummary).toBe('20–50% Da posare');
    expect(rows[2].segmentsDetail).toBe('0–20% Posato | 20–50% Da posare | 50–100% Posato');
  });

  it.each([
    ['P1SR-S-07', 7],
    ['TEC-05A', 5],
    ['XYZ', null],
    ['', null],
  ])('numbers the code %j as %j', (code, expected) => {
    expect(codeNumber(code)).toBe(expected);
  });

  it('shows placeholders for what is gone and an empty rack name for a rack that is not in the catalogue', () => {
    const rows = rowsOf({
      devices: [device('a', 'test-box-1u', { rackId: 'rack-gone', zone: 'Sala Regia', zoneId: null }), device('b', 'test-box-1u', { rackId: 'rack-1' })],
      racks: [{ id: 'rack-1', name: 'R01', totalU: 42, zone: '' }],
      connections: [
        cable('c1', ['a', 'p1'], ['ghost', 'p9']),
        cable('c2', ['a', 'p2'], ['b', 'nope'], { physicalCableTypeId: 'pct-gone' }),
        cable('c3', [null as unknown as string, null as unknown as string], [null as unknown as string, null as unknown as string], {
          spare: true, fromZone: 'Sala Regia', toZone: '', fromZoneId: null, toZoneId: null,
        }),
      ],
    });
    const to = columnByKey('to')!;
    expect(rows.map((r) => cableCellText(r, to))).toEqual(['(dispositivo eliminato) · p9', 'b · [PORTA MANCANTE]', 'Spare zona · ']);
    expect(rows[1].to.missingPortId).toBe('nope');
    expect(rows.map((r) => [r.fromRackName, r.toRackName])).toEqual([['', ''], ['', 'R01'], ['', '']]);
    expect(rows[2].from.zone).toBe('Sala Regia');
    expect(rows[2].to.zone).toBe('Senza zona');
    expect(rows[1].physicalCableTypeLabel).toBe('Tipo cavo sconosciuto (pct-gone)');
    expect(rows.map((r) => r.fromZoneCode)).toEqual(['SR', 'SR', 'SR']);
  });

  it('labels zones with their floor, codes them, and tells local cables from cables between zones', () => {
    const zones = [
      { id: 'z1', name: 'Sala', floor: 'Piano terra', code: ' tec ' },
      { id: 'z2', name: 'Sala', floor: 'Primo piano' },
    ];
    const floors = [{ id: 'f0', name: 'Piano terra', code: 'PT' }, { id: 'f1', name: 'Primo piano' }];
    const rows = rowsOf({
      devices: [device('a', 'test-box-1u', { zone: 'Sala', zoneId: 'z1' }), device('b', 'test-box-1u', { zone: 'Sala', zoneId: 'z2' }), device('c', 'test-box-1u', { zone: 'Sala', zoneId: 'z1' })],
      connections: [cable('c1', ['a', 'p1'], ['b', 'p1']), cable('c2', ['a', 'p2'], ['c', 'p2'])],
      zones,
      floors,
    });
    expect(rows.map((r) => [r.fromZone, r.toZone, r.toZoneLabel, r.zoneCode, r.zoneFloorRank, r.distanceType, r.zoneRoute])).toEqual([
      ['Piano terra — Sala', 'Primo piano — Sala', 'PP - Sala', 'SA', 1, 'long', 'Piano terra — Sala → Primo piano — Sala'],
      ['Piano terra — Sala', 'Piano terra — Sala', 'PT - Sala', 'TEC', 0, 'short', 'Piano terra — Sala (locale)'],
    ]);
  });
});

describe('rebuilding the rows', () => {
  it('follows a renamed zone, a renamed device and a renamed rack, whatever was built before', () => {
    const devices = [device('a', 'test-box-1u', { zone: 'Sala', zoneId: 'z1', rackId: 'r1' }), device('b', 'test-box-1u', { zone: 'Sala', zoneId: 'z1' })];
    const connections = [cable('c1', ['a', 'p1'], ['b', 'p1'])];
    const zones = [{ id: 'z1', name: 'Sala' }];
    const racks = [{ id: 'r1', name: 'R01', totalU: 42, zone: '' }];
    expect(rowsOf({ devices, connections, zones, racks })[0]).toMatchObject({ fromZone: 'Sala', zoneCode: 'SA', fromRackName: 'R01' });
    const renamed = rowsOf({ devices: [{ ...devices[0], label: 'A2' }, devices[1]], connections, zones: [{ id: 'z1', name: 'Regia', code: 'RG' }], racks: [{ ...racks[0], name: 'R09' }] })[0];
    expect(renamed).toMatchObject({ fromZone: 'Regia', zoneCode: 'RG', fromRackName: 'R09' });
    expect(renamed.from.deviceLabel).toBe('A2');
  });
});

describe('install status counts', () => {
  it('counts main runs by effective status and lists the mixed cables with their segments', () => {
    const segment = { id: 's', startFraction: 0.5, endFraction: 1, overrides: { installStatus: 'posato' } };
    const result = installStatusCounts(
      [
        cable('c1', ['a', 'p1'], ['b', 'p1'], { installStatus: 'posato' }),
        cable('c2', ['a', 'p2'], ['b', 'p2'], { installStatus: 'da_posare', segments: [segment], code: '' }),
        cable('c3', ['a', 'p3'], ['b', 'p3'], { installStatus: 'da_posare', toEndpoints: [{ deviceId: 'c', portId: 'p1', segments: [segment] }] }),
        cable('c4', ['a', 'p4'], ['b', 'p4']),
      ],
      [],
    );
    expect(result.counts.map((c) => [c.value, c.count])).toEqual([['da_posare', 1], ['posato', 1], ['mixed', 1]]);
    expect(result.counts[2].title).toBe('(senza codice): 50–100% Posato');
    expect([result.installedCount, result.total]).toEqual([1, 4]);
  });
});

describe('floor-plan estimates in the rows', () => {
  const placed = (id: string, x: number, y: number, zone: string) => device(id, 'test-box-1u', { zone, zoneId: null, layoutDrawingId: 'plan', layoutX: x, layoutY: y, layoutFloorId: null });
  const lists = (scale: number | null, routes: LayoutRoute[] = []) =>
    layoutEstimator({ drawings: [{ id: 'plan', units: 'mm', scale }], routes, floors: [], junctions: [] });
  const fixture = () => ({
    devices: [placed('a', 0, 0, 'Sala'), placed('b', 400, 300, 'Regia'), device('c')],
    connections: [cable('cbl-1', ['a', 'p1'], ['b', 'p1'], { toEndpoints: [{ deviceId: 'c', portId: 'p1' }] }), cable('cbl-2', ['b', 'p2'], ['a', 'p2'], { layoutRoute: [{ x: 0, y: 0 }, { x: 400, y: 0 }, { x: 0, y: 0 }] })],
  });
  const estimates = (estimator: ReturnType<typeof lists>) =>
    buildCableRows(fixture().devices, fixture().connections, getPortTypes(), [], [], [], [], estimator).map((r) => [r.id, r.estimatedLengthMeters === null ? null : Number(r.estimatedLengthMeters.toFixed(6)), r.estimatedLengthLabel]);

  it('fills the estimate and its label on a calibrated plan, and leaves an unplaced branch end empty', () => {
    expect(estimates(lists(10))).toEqual([
      ['cbl-1', 5, '5.0 m'],
      ['cbl-1:branch:legacy:c:p1', null, '—'],
      ['cbl-2', 7, '7.0 m'],
    ]);
  });
  it('names the shared route the estimate runs along', () => {
    const trunk: LayoutRoute = { id: 'r1', drawingId: 'plan', name: 'Canalina', points: [{ x: 0, y: 100 }, { x: 400, y: 100 }], fromZone: 'Regia', toZone: 'Sala', signalTypes: [] };
    expect(estimates(lists(10, [trunk]))[0]).toEqual(['cbl-1', 7, '7.0 m (via Canalina)']);
  });
  it('has no estimate on an uncalibrated plan, and none without plans', () => {
    expect(estimates(lists(null)).map((r) => r[2])).toEqual(['—', '—', '—']);
    expect(buildCableRows(fixture().devices, fixture().connections, getPortTypes(), [], [], [], []).map((r) => r.estimatedLengthMeters)).toEqual([null, null, null]);
  });
});

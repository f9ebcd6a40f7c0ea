import { afterEach, describe, expect, it, vi } from 'vitest';
import { groupByZone, groupZonesByFloor, NO_ZONE, sortZoneKeys } from './zoneGrouping';

const zones = [
  { id: 'z10', name: 'Zona 10', floor: 'Piano 1' },
  { id: 'z2', name: 'Zona 2', floor: 'Piano 1' },
  { id: 'zt', name: 'Terrazza', floor: 'Tetto' },
  { id: 'zg', name: 'Garage', floor: 'Interrato' },
];
const floors = [{ id: 'f0', name: 'Interrato' }, { id: 'f1', name: 'Piano 1' }];

describe('zone grouping', () => {
  it('groups by catalogue floor, then zones on unknown floors under "Senza piano"', () => {
    expect(groupZonesByFloor(zones, floors).map((g) => [g.label, g.zones.map((z) => z.id)])).toEqual([
      ['Interrato', ['zg']],
      ['Piano 1', ['z2', 'z10']],
      ['Senza piano', ['zt']],
    ]);
  });

  it('makes one unlabelled group without floors, and none without zones', () => {
    expect(groupZonesByFloor(zones, []).map((g) => g.label)).toEqual([null]);
    expect(groupZonesByFloor([], floors)).toEqual([]);
  });

  it('sorts keys by floor, then label, with the no-zone key last', () => {
    expect(sortZoneKeys([NO_ZONE, 'z10', 'Terrazza', 'z2', 'zg', 'libera'], zones, floors)).toEqual(['zg', 'z2', 'z10', 'libera', 'Terrazza', NO_ZONE]);
  });

  it('groups items per zone with floor-prefixed labels, items in natural order', () => {
    const devices = [
      { id: 'a', label: 'Cam 10', zone: 'z2' },
      { id: 'b', label: 'Cam 9', zone: 'z2' },
      { id: 'c', label: 'Ups', zone: null },
    ];
    const groups = groupByZone(devices, zones, floors, (d) => d.label, (d) => d.id, (d) => d.zone);
    expect(groupByZone(devices, { zonesCatalog: zones, floorsCatalog: floors, labelOf: (d) => d.label, zoneKeyOf: (d) => d.zone })).toEqual(groups);
    expect(groups.map((g) => [g.label, g.items.map((d) => d.id)])).toEqual([
      ['Piano 1 · Zona 2', ['b', 'a']],
      [NO_ZONE, ['c']],
    ]);
  });
});

describe('the no-zone key in every interface language', () => {
  afterEach(() => {
    localStorage.clear();
    vi.resetModules();
  });

  // Texts are translated as modules load, so each language gets freshly loaded modules.
  it.each([
    ['it', 'Senza zona'],
    ['en', 'No zone'],
  ])('in %s the devices without zone group, sort and are found under "%s"', async (language, label) => {
    localStorage.setItem('quorl-language', language);
    vi.resetModules();
    // As the page's start-up chain does before the modules that translate while they load.
    await (await import('../i18n/languageRuntime')).loadInterfaceLanguage();
    const grouping = await import('./zoneGrouping');
    const { deviceZoneKey } = await import('../project/zones');
    const { runSpecialQueries } = await import('../components/CommandPalette/scopedFinders');
    const catalogue = [{ id: 'z1', name: 'Atrio' }, { id: 'z2', name: 'Sala', floor: 'Piano 1' }, { id: 'z3', name: 'Sala', floor: 'Piano 2' }];
    const devices = [
      { id: 'a', label: 'Cam', zone: '', zoneId: null },
      { id: 'b', label: 'Ups', zone: 'Atrio', zoneId: 'z1' },
      { id: 'c', label: 'Nvr', zone: 'Sala', zoneId: 'z3' },
    ];
    const groups = grouping.groupByZone(devices, catalogue, [], (d) => d.label, (d) => d.id, deviceZoneKey);
    expect(groups.map((g) => [g.key, g.label])).toEqual([['z1', 'Atrio'], ['z3', 'Piano 2 — Sala'], [label, label]]);
    expect(grouping.sortZoneKeys([label, 'z3', 'z1', 'Cantina'], catalogue, [])).toEqual(['z1', 'Cantina', 'z3', label]);
    const found = runSpecialQueries({
      devices: devices.map((d) => ({ id: d.id, label: d.label, zoneKey: deviceZoneKey(d) })),
      cabledDeviceIds: new Set(),
      kits: [],
      resolveType: () => null,
      zoneFilter: [],
    });
    expect(found.noZone.map((row) => row.id)).toEqual(['a']);
  });
});

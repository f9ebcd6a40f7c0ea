import { beforeEach, describe, expect, it } from 'vitest';
import { resetLibraryEntries, setCustomDeviceTypes } from '../library/libraryEntries';
import { PROJECT_BUNDLE_KEYS, buildProjectBundle, hydrateCatalogueStores, snapshotProjectBundle } from './bundle';
import {
  addPhysicalCableType,
  addZone,
  applyDeviceLayoutDimensionChanges,
  getDeviceLayoutDimensions,
  getDrawings,
  getPhysicalCableTypes,
  getVlans,
  getZones,
  physicalCableTypeIdForSignal,
  removeJunctionPoint,
  getDeviceLayoutJunctions,
  setDeviceLayoutJunctions,
  setDinPanelRows,
  setDinPanels,
  setDrawingDeletedEntities,
  setDrawings,
  setRacks,
  setRackTotalU,
  getRacks,
  getDinPanels,
  setVlans,
  upsertVlan,
  setPhysicalCableTypes,
  setZones,
} from './catalogue/stores';
import { installProjectSyncHooks } from './neighbours';
import { ProjectStoreCore } from './storeCore';
import { cable, device, installSyntheticTypes, project, SYNTHETIC_TYPES } from './testFixtures';

beforeEach(() => {
  resetLibraryEntries();
  installSyntheticTypes();
  hydrateCatalogueStores({});
});

describe('the project bundle', () => {
  it('has the 33 keys in their order and shares the state lists', () => {
    const state = project({ devices: [device('a')] });
    const bundle = buildProjectBundle(state);
    expect(Object.keys(bundle)).toEqual(PROJECT_BUNDLE_KEYS);
    expect(PROJECT_BUNDLE_KEYS).toHaveLength(33);
    expect(PROJECT_BUNDLE_KEYS.slice(20, 23)).toEqual(['deviceTypeFallbacks', 'racks', 'zones']);
    expect(bundle.devices).toBe(state.devices);
    expect('selection' in bundle).toBe(false);
  });

  it('keeps no fallbacks when nothing is placed, and refreshes them from the live library', () => {
    expect(buildProjectBundle(project({ deviceTypeFallbacks: [{ id: 'x' }] })).deviceTypeFallbacks).toEqual([]);
    const fallbacks = buildProjectBundle(project({ devices: [device('a', 'test-box-1u')] })).deviceTypeFallbacks;
    expect(fallbacks[0]).toMatchObject({ id: 'test-box-1u', name: 'Test box 1U', ru: 1 });
  });

  it('keeps a used port the library dropped as retired, and a gone type as it was', () => {
    const state = project({
      devices: [device('a'), device('b', 'gone-type')],
      connections: [cable('c1', ['a', 'p4'], ['a', 'p1'])],
      deviceTypeFallbacks: [{ id: 'test-box-1u', ports: [{ id: 'p4', label: 'OLD', type: 'lan', side: 'left', offset: 0.5 }] }, { id: 'gone-type', name: 'Gone' }],
    });
    setCustomDeviceTypes([{ ...SYNTHETIC_TYPES[0], ports: SYNTHETIC_TYPES[0].ports.filter((p) => p.id !== 'p4') }]);
    const [live, gone] = buildProjectBundle(state).deviceTypeFallbacks;
    expect(live.retiredPorts).toEqual([{ id: 'p4', label: 'OLD', type: 'lan', side: 'left', offset: 0.5 }]);
    expect(gone).toBe(state.deviceTypeFallbacks[1]);
  });

  it('hydrates every store, the default VLAN only when none was given', () => {
    hydrateCatalogueStores({ zones: [{ id: 'z1', name: 'Sala' }] });
    expect(getZones()).toEqual([{ id: 'z1', name: 'Sala' }]);
    expect(getVlans()).toEqual([{ id: 'vlan-1', number: 1, name: 'Default', color: '#64748b' }]);
    expect(getDrawings()).toEqual([]);
    hydrateCatalogueStores({ vlans: [] });
    expect(getVlans()).toEqual([]);
  });

  it('snapshots a deep copy of the open project with its zone filter', () => {
    const core = new ProjectStoreCore({ devices: [device('a')] });
    core.dispatch({ type: 'SET_ZONE_FILTER', zones: ['z'] });
    const snap = snapshotProjectBundle()!;
    core.dispatch({ type: 'RENAME_DEVICE', id: 'a', label: 'later' });
    expect(snap.devices[0].label).toBe('a');
    expect(snap.zoneFilter).toEqual(['z']);
  });
});

describe('catalogue stores', () => {
  it('requires a name, stores it trimmed and marks the new record for synchronisation', () => {
    const marks: string[] = [];
    const restore = installProjectSyncHooks({ markEntityDirty: (t, id) => marks.push(`${t}:${id}`) });
    try {
      expect(addZone('   ')).toBeNull();
      const id = addZone('  Sala  ')!;
      expect(id).toMatch(/^zone-[0-9a-z]+-[0-9a-z]{4}$/);
      expect(getZones()[0].name).toBe('Sala');
      expect(marks).toEqual([`zone:${id}`]);
    } finally {
      restore();
    }
  });

  it.each([
    [0, 1],
    [61.4, 60],
  ])('a rack of %s units stores %s', (units, stored) => {
    setRacks([{ id: 'r', name: 'R', totalU: 42, zone: '' }]);
    setRackTotalU('r', units);
    expect(getRacks()[0].totalU).toBe(stored);
  });

  it('clamps DIN rows, keeps a VLAN id on upsert, and never changes a list in place', () => {
    setDinPanels([{ id: 'p', name: 'P', mounting: 'surface', rows: 3, modulesPerRow: 12, zone: '' }]);
    setDinPanelRows('p', 25);
    expect(getDinPanels()[0].rows).toBe(20);
    setVlans([{ id: 'v', number: 5, name: 'A', color: '#000000' }]);
    const before = getVlans();
    upsertVlan('v', { id: 'other', name: 'B' });
    expect(getVlans()).toEqual([{ id: 'v', number: 5, name: 'B', color: '#000000' }]);
    expect(before[0].name).toBe('A');
  });

  it('drops invalid dimensions and removes the record an invalid upsert names', () => {
    applyDeviceLayoutDimensionChanges([{ id: 'd1', a: { x: 0, y: 0 }, b: { x: 1, y: 0 }, precision: 4 }], []);
    expect(getDeviceLayoutDimensions()[0]).toMatchObject({ id: 'd1', precision: 0, kind: 'aligned', unit: 'mm' });
    applyDeviceLayoutDimensionChanges([{ id: 'd1', a: { x: 0, y: 0 } }], []);
    expect(getDeviceLayoutDimensions()).toEqual([]);
  });

  it('compresses deleted entity indexes into ranges', () => {
    setDrawings([{ id: 'dw' }]);
    setDrawingDeletedEntities('dw', 'geo-1', [7, 3, 4, 5, 9]);
    expect(getDrawings()[0].cadEdits).toEqual({ geometryFileId: 'geo-1', deletedEntityRanges: [[3, 5], [7], [9]] });
  });

  it('removes a riser with its last point', () => {
    setDeviceLayoutJunctions([{ id: 'j', name: 'J', color: '#000000', points: [{ floorId: 'f', x: 0, y: 0 }] }]);
    removeJunctionPoint('j', 'f');
    expect(getDeviceLayoutJunctions()).toEqual([]);
  });

  it('creates one physical cable type per connector', () => {
    setPhysicalCableTypes([]);
    const a = physicalCableTypeIdForSignal('lan');
    const b = physicalCableTypeIdForSignal('dante');
    expect(a).toBe(b);
    expect(getPhysicalCableTypes()).toHaveLength(1);
    expect(physicalCableTypeIdForSignal('any')).toBeNull();
    expect(addPhysicalCableType(' ')).toBeNull();
  });
});

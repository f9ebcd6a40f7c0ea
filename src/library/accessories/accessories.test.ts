import { beforeEach, describe, expect, it } from 'vitest';
import { resetLibraryEntries } from '../libraryEntries';
import { librarySync } from '../sync/librarySync';
import {
  buildDeviceTypeManifest,
  DIN_MODULE_TYPES,
  effectiveRackAccessoryType,
  getDinModuleType,
  getRackAccessoryType,
  RACK_ACCESSORY_OVERRIDE_KIND,
  RACK_ACCESSORY_TYPES,
  removeRackAccessoryTypeOverride,
  saveRackAccessoryTypeOverride,
  subscribeRackAccessoryTypes,
} from './index';

beforeEach(() => resetLibraryEntries());

describe('rack accessory types', () => {
  it('holds the ten built-in rows; unknown ids resolve to nothing', () => {
    expect(RACK_ACCESSORY_TYPES.map((t) => t.id)).toEqual(['drawer', 'shelf', 'bracket-center', 'bracket-offset', 'bracket-dual', 'brush-panel', 'blank-panel', 'blank-panel-custom', 'vented-panel', 'power-strip']);
    expect(getRackAccessoryType('drawer')).toMatchObject({ name: 'Cassetto', holdsDevices: true, capacityWidthMm: 430, capacityDepthMm: 280 });
    expect(getRackAccessoryType('power-strip')).toMatchObject({ isPowerStrip: true, holdsDevices: false });
    expect(getRackAccessoryType('nope')).toBeNull();
    expect(saveRackAccessoryTypeOverride('nope', { name: 'X' })).toBe(false);
  });

  it('an override wins field by field, patches merge, and removing it restores the row', () => {
    const seen: number[] = [];
    const stop = subscribeRackAccessoryTypes(() => seen.push(1));
    saveRackAccessoryTypeOverride('drawer', { color: '#000000' });
    expect(getRackAccessoryType('drawer')).toMatchObject({ color: '#000000', name: 'Cassetto', holdsDevices: true, capacityWidthMm: 430, capacityDepthMm: 280 });
    saveRackAccessoryTypeOverride('drawer', { name: 'Cassetto grande', id: 'other' } as never);
    expect(librarySync.get(RACK_ACCESSORY_OVERRIDE_KIND, 'drawer')).toEqual({ color: '#000000', name: 'Cassetto grande' });
    expect(getRackAccessoryType('drawer')).toMatchObject({ id: 'drawer', name: 'Cassetto grande', color: '#000000' });
    removeRackAccessoryTypeOverride('drawer');
    expect(getRackAccessoryType('drawer')).toBe(RACK_ACCESSORY_TYPES[0]);
    expect(seen.length).toBeGreaterThanOrEqual(3);
    stop();
  });

  it.each([
    ['the accessory own drawing', { elements: [{ kind: 'a' }] }, { elements: [{ kind: 'b' }] }, { elements: [{ kind: 'a' }] }],
    ['the type drawing', null, { elements: [{ kind: 'b' }] }, { elements: [{ kind: 'b' }] }],
    ['no drawing', null, undefined, null],
  ])('a placed accessory shows %s', (_name, customDrawing, typeDrawing, expected) => {
    if (typeDrawing) saveRackAccessoryTypeOverride('blank-panel-custom', { drawing: typeDrawing });
    expect(effectiveRackAccessoryType({ typeId: 'blank-panel-custom', customDrawing })?.drawing).toEqual(expected);
  });
});

describe('DIN module types', () => {
  it('holds the eleven fixed rows', () => {
    expect(DIN_MODULE_TYPES).toHaveLength(11);
    expect(getDinModuleType('meter')).toEqual({ id: 'meter', name: 'Contatore / analizzatore di energia', color: '#0284c7', moduleWidth: 4 });
    expect(getDinModuleType('rack')).toBeNull();
  });
});

describe('device type manifest', () => {
  it('lists each used type once, device types first, and leaves unresolved ids out', () => {
    const manifest = buildDeviceTypeManifest({
      devices: [{ typeId: 'switch-24p' }, { typeId: 'switch-24p' }, { typeId: 'gone-type' }, { typeId: 'mcb' }],
      rackAccessories: [{ typeId: 'drawer' }, { typeId: 'unknown-accessory' }],
      dinPanelAccessories: [{ typeId: 'mcb' }, { typeId: 'rcd' }, { typeId: 'not-a-din-module' }],
    });
    expect(Object.keys(manifest)).toEqual(['switch-24p', 'drawer', 'mcb', 'rcd']);
    expect(manifest['switch-24p']).toMatchObject({ name: 'Switch 24 porte PoE' });
    // A device whose type id is also a DIN id was met first: its unresolved type is left out, the DIN row stays.
    expect(manifest.mcb).toMatchObject({ moduleWidth: 1 });
    expect(buildDeviceTypeManifest({})).toEqual({});
  });
});

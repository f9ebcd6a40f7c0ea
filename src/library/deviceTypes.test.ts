import { afterEach, describe, expect, it } from 'vitest';
import { DEVICE_LIBRARY, getDeviceType, getEffectiveDeviceType, getEffectiveDeviceTypeCached, getLiveDeviceType, setProjectDeviceTypeFallbackRegistry, stripStardrawGraphics } from './deviceTypes';
import { resetLibraryEntries, setCustomDeviceTypes, setDeviceTypeOverrides } from './libraryEntries';
import { offsetForNewPort, redistributePortOffsets } from './portGeometry';
import { contrastTextColor } from './textColors';
import type { DeviceType, Port } from './types';

afterEach(() => {
  resetLibraryEntries();
  setProjectDeviceTypeFallbackRegistry(null);
});

const synthetic = (id: string, extra: Partial<DeviceType> = {}): DeviceType => ({ id, name: `Synthetic ${id}`, category: 'custom', width: 100, height: 60, color: '#123456', ru: 0, ports: [], ...extra });

describe('the built-in catalogue', () => {
  it('holds the generic types and the two example products with their ports expanded', () => {
    expect(DEVICE_LIBRARY).toHaveLength(19);
    const sw = getDeviceType('switch-48p');
    const lan = sw.ports.filter((p) => p.id.startsWith('lan-'));
    expect(lan).toHaveLength(48);
    expect(lan[0]).toMatchObject({ id: 'lan-1', label: '1', offset: 0.05, speed: '1G' });
    expect(lan[47].offset).toBeCloseTo(0.95);
    expect(lan[32].speed).toBe('2.5G');
    expect(sw.ports.find((p) => p.id === 'sfp-4')).toMatchObject({ label: 'SFP4', side: 'right', offset: 0.8, speed: '10G' });
    expect(sw.ports.find((p) => p.id === 'power')).toMatchObject({ label: 'PWR', type: 'power', side: 'left', offset: 0.5 });
    expect(getDeviceType('hdmi-matrix-4x4').ports.map((p) => p.label).slice(0, 4)).toEqual(['IN 1', 'IN 2', 'IN 3', 'IN 4']);
    expect(getDeviceType('imp-av-1427')).toMatchObject({ manufacturer: 'Focal-JMlab', partNumber: 'QRL-AV-0180' });
  });
});

describe('resolution order', () => {
  it('ignores a custom type with a built-in id and lets an override replace ports whole', () => {
    setCustomDeviceTypes([synthetic('switch-24p', { name: 'Shadow' })]);
    expect(getLiveDeviceType('switch-24p')?.name).toBe('Switch 24 porte PoE');
    setDeviceTypeOverrides(new Map([['switch-24p', { color: '#000000' }]]));
    expect(getLiveDeviceType('switch-24p')?.ports.length).toBe(27);
    setDeviceTypeOverrides(new Map([['switch-24p', { ports: [] }]]));
    expect(getLiveDeviceType('switch-24p')?.ports).toEqual([]);
  });

  it('falls back to the project snapshot, then to the placeholder', () => {
    expect(getDeviceType('gone-type')).toMatchObject({ unresolved: true, name: 'Dispositivo sconosciuto', partNumber: 'gone-type', width: 100, height: 60 });
    setProjectDeviceTypeFallbackRegistry([{ id: 'gone-type', name: 'Kept', ru: 2, ports: [] }]);
    expect(getDeviceType('gone-type')).toMatchObject({ name: 'Kept', ru: 2 });
    expect(getDeviceType('gone-type').unresolved).toBeUndefined();
  });
});

describe('the per-device overlay', () => {
  const base = { typeId: 'ptz-camera' };
  it('lets an empty own port list hide the type ports and computes an automatic text colour', () => {
    const t = getEffectiveDeviceType({ ...base, customPorts: [] });
    expect(t.ports).toEqual([]);
    expect(getEffectiveDeviceType({ ...base, customColor: '#ffffff' }).textColor).toBe('#0f172a');
    expect(contrastTextColor('#fff')).toBe('#f8fafc');
  });

  it('drops a custom drawing made only of legacy graphics and falls back to the type drawing', () => {
    const legacy = { elements: [{ kind: 'stardraw-asset' }] };
    expect(stripStardrawGraphics(legacy)).toBeNull();
    setCustomDeviceTypes([synthetic('syn-a', { drawing: { elements: [{ kind: 'rect' }] } })]);
    expect(getEffectiveDeviceType({ typeId: 'syn-a', customDrawing: legacy }).drawing).toEqual({ elements: [{ kind: 'rect' }] });
  });

  it('caches per device record until the library changes', () => {
    const device = { typeId: 'syn-b' };
    setCustomDeviceTypes([synthetic('syn-b', { ru: 1 })]);
    const first = getEffectiveDeviceTypeCached(device);
    expect(getEffectiveDeviceTypeCached(device)).toBe(first);
    setCustomDeviceTypes([synthetic('syn-b', { ru: 3 })]);
    expect(getEffectiveDeviceTypeCached(device).ru).toBe(3);
  });
});

describe('new port offsets', () => {
  const port = (side: string, offset: number): Port => ({ id: `${side}${offset}`, label: '', type: 'any', side, offset });
  it('puts the first port in the middle and the next in the widest gap', () => {
    expect(offsetForNewPort([], 'left')).toBe(0.5);
    expect(offsetForNewPort([port('left', 0.5)], 'left')).toBeCloseTo(0.29);
  });
  it('spreads the ports of a side evenly and leaves other sides alone', () => {
    const out = redistributePortOffsets([port('top', 0.1), port('top', 0.2), port('top', 0.3), port('left', 0.7)], ['top']);
    expect(out.map((p) => p.offset)).toEqual([0.08, 0.5, 0.92, 0.7]);
  });
});

import { beforeEach, describe, expect, it } from 'vitest';
import { readDxfTexts } from '../../../../tests/support/dxfReadBack';
import { resetLibraryEntries } from '../../../library/libraryEntries';
import type { DeviceType, Port } from '../../../library/types';
import { cable, device, installSyntheticTypes } from '../../../project/testFixtures';
import { buildProjectDxf } from '../../../print/dxf/projectDxf';
import { switchPanelShapes, writeSwitchPanelsDxf } from './switchPanelDxf';

const lan = (id: string, label = id, side = 'top'): Port => ({ id, label, type: 'lan', side, offset: 0.5 });
const named = (count: number) => Array.from({ length: count }, (_, i) => lan(`p${i + 1}`, `A${i + 1}`));
const TYPES: DeviceType[] = [
  { id: 'sw-wide', name: 'Wide', category: 'networking', partNumber: 'W-30', width: 100, height: 40, color: '#1e3a8a', ru: 1, isSwitch: true, ports: named(30) },
  { id: 'sw-narrow', name: 'Narrow', category: 'networking', width: 100, height: 40, color: '#1e3a8a', ru: 1, isSwitch: true, ports: named(20) },
  {
    id: 'sw-poe', name: 'PoE', category: 'networking', partNumber: 'P-4', width: 100, height: 40, color: '#1e3a8a', ru: 1, isSwitch: true, poeSupplyWatts: 60,
    ports: [lan('1'), lan('2'), { ...lan('3'), type: 'video' }, lan('4'), lan('5'), lan('up', 'UP', 'bottom')],
  },
  { id: 'cam', name: 'Camera', category: 'av', width: 60, height: 40, color: '#065f46', ru: 0, ports: [lan('lan'), { ...lan('v'), type: 'video' }] },
];

beforeEach(() => {
  resetLibraryEntries();
  installSyntheticTypes(TYPES);
});

const polylineBox = (points: Array<[number, number, number]>) => {
  const xs = points.map((p) => p[0]);
  const ys = points.map((p) => p[1]);
  return { x1: Math.min(...xs), x2: Math.max(...xs), y1: Math.min(...ys), y2: Math.max(...ys) };
};

describe('switch panels DXF', () => {
  it('puts each port on the layer of its status, with its label and the device cabled to it', () => {
    const sw = device('sw', 'sw-poe', { label: 'Core' });
    const devices = [sw, device('cam', 'cam', { label: 'Camera atrio con un nome lungo' }), device('edge', 'sw-narrow', { label: 'Edge' }), device('cam2', 'cam', { label: 'Cam 2' })];
    const connections = [cable('c1', ['cam', 'lan'], ['sw', '1']), cable('c2', ['sw', '2'], ['edge', 'p1']), cable('c3', ['sw', '3'], ['cam2', 'v'])];
    const [read] = readDxfTexts([writeSwitchPanelsDxf(devices, connections, { projectName: 'Sala' })]);
    expect(read.errors + read.fixes, read.messages.join('; ')).toBe(0);
    expect(read.layers).toMatchObject({ 'PANEL-PORT-FREE': 8, 'PANEL-PORT-OCCUPIED': 8, 'PANEL-PORT-POE': 30, 'PANEL-PORT-UPLINK': 142, 'TEXT-PANEL-HEADER': 7 });
    // Core: 1 PoE, 1 cascade, 1 occupied (a video port), 3 free; Edge: 1 cascade, 19 free.
    expect([read.byLayer['POLYLINE@PANEL-PORT-POE'], read.byLayer['POLYLINE@PANEL-PORT-UPLINK'], read.byLayer['POLYLINE@PANEL-PORT-OCCUPIED'], read.byLayer['POLYLINE@PANEL-PORT-FREE']]).toEqual([1, 2, 1, 22]);
    const texts = read.texts.map((t) => t.text);
    expect(texts).toEqual(expect.arrayContaining(['Core — P-4', 'Edge', 'BOTTOM', 'UP', 'Edge']));
    const peer = texts.find((t) => t.startsWith('Camera atrio'));
    expect(peer?.endsWith('…')).toBe(true);
  });

  it('stacks two switches of 300 and 200 mm and scales them together into the drawing area', () => {
    const devices = [device('a', 'sw-wide', { label: 'A' }), device('b', 'sw-narrow', { label: 'B' })];
    expect([switchPanelShapes(devices[0], [], devices).width, switchPanelShapes(devices[1], [], devices).width]).toEqual([298, 198]);
    const [read] = readDxfTexts([writeSwitchPanelsDxf(devices, [], null)]);
    const squares = read.polylines.filter((p) => p.layer === 'PANEL-PORT-FREE').map((p) => polylineBox(p.points));
    expect(squares).toHaveLength(50);
    const sizes = squares.map((s) => s.x2 - s.x1);
    expect(Math.max(...sizes) - Math.min(...sizes)).toBeLessThan(0.02);
    const left = Math.min(...squares.map((s) => s.x1));
    const right = Math.max(...squares.map((s) => s.x2));
    // The wider panel fills the padded width of the drawing area: 380 − 2 × 5 mm.
    expect(right - left).toBeCloseTo(370, 0);
    expect(squares.every((s) => s.x1 >= 25 && s.x2 <= 405 && -s.y1 <= 262 && -s.y2 >= 15)).toBe(true);
  });

  it('draws a switch without ports, or with junk ports, without throwing', () => {
    const bare = device('bare', 'sw-narrow', { label: 'Bare', customPorts: [{ id: 'x' } as Port, lan('', '')] });
    expect(() => writeSwitchPanelsDxf([bare], [], null)).not.toThrow();
    expect(switchPanelShapes(device('none', 'sw-narrow', { customPorts: [] }), [], []).width).toBe(40);
  });
});

describe('project DXF', () => {
  const extents = (text: string) => {
    const lines = text.split('\r\n');
    const at = lines.indexOf('$EXTMAX');
    return [Number(lines[at + 2]), -Number(lines[lines.indexOf('$EXTMIN') + 4])];
  };

  it('is the schematic alone, at least one A3 sheet, without racks or switches', () => {
    const text = buildProjectDxf([device('cam', 'cam')], [], [], [], null, [], []);
    const [read] = readDxfTexts([text]);
    expect(read.errors + read.fixes).toBe(0);
    const [x, y] = extents(text);
    expect(x).toBeGreaterThanOrEqual(420);
    expect(y).toBeGreaterThanOrEqual(297);
    expect(Object.keys(read.layers).some((l) => l.startsWith('PANEL-') || l.startsWith('RACK-'))).toBe(false);
  });

  it('sets racks and then switch panels beside the schematic, 60 mm apart', () => {
    const devices = [device('sw', 'sw-poe', { label: 'Core', rackId: 'r1', rackPosition: 1 }), device('cam', 'cam')];
    const text = buildProjectDxf(devices, [cable('c1', ['cam', 'lan'], ['sw', '1'])], [{ id: 'r1', name: 'Rack 1', totalU: 12, zone: '' }], [], { projectName: 'Sala' }, [], []);
    const [read] = readDxfTexts([text]);
    expect(read.errors + read.fixes, read.messages.join('; ')).toBe(0);
    const header = read.texts.find((t) => t.text === 'Rack 1 — 12U');
    const panel = read.texts.find((t) => t.text === 'Core — P-4');
    expect(header!.x).toBeGreaterThanOrEqual(420 + 60);
    expect(panel!.x).toBeGreaterThan(header!.x + 420);
    expect(read.texts.filter((t) => t.text === 'Sala')).toHaveLength(3);
    expect(extents(text)[0]).toBeGreaterThan(panel!.x);
  });
});

import { describe, expect, it } from 'vitest';
import { readDxfTexts, type DxfReadBack } from '../../../tests/support/dxfReadBack';
import { smallSchematicBundle } from '../../components/Canvas/testing/schematicProjects';
import { getEffectiveDeviceType } from '../../library/deviceTypes';
import type { Connection, Device } from '../../project/records';
import type { ZoneRecord } from '../../project/zones';
import { routeVertices } from './dxfCableGeometry';
import { DxfWriter } from './dxfWriter';
import { schematicToDxf, type SchematicDxfInput } from './schematicDxf';

const bundle = smallSchematicBundle();
const devices = bundle.devices as Device[];
const zones = bundle.zones as ZoneRecord[];
// A cable from the control room to the stage without a code, to be referenced as such.
const connections: Connection[] = [
  ...(bundle.connections as Connection[]),
  { ...(bundle.connections as Connection[])[0], id: 'cbl-6-nocode', code: '', fromPortId: 'lan-4', toDeviceId: 'dev-4-ampli', toPortId: 'lan' },
];

const input = (fields: Partial<SchematicDxfInput> = {}): SchematicDxfInput => ({
  devices,
  connections,
  zoneFilter: null,
  titleBlock: { projectName: 'Teatro Comunale — sala grande con un nome molto lungo da tagliare', revision: 'REV 03', client: 'Comune' },
  pageInfo: null,
  zonesCatalog: zones,
  physicalCableTypes: [],
  resolveType: (device) => getEffectiveDeviceType(device),
  ...fields,
});

const texts = (read: DxfReadBack, layer?: string) => read.texts.filter((t) => !layer || t.layer === layer).map((t) => t.text);

describe('schematic DXF', () => {
  const whole = schematicToDxf(input());
  const regia = schematicToDxf(input({ zoneFilter: ['zone-regia'], pageInfo: { current: 2, total: 3 } }));
  const [wholeRead, regiaRead] = readDxfTexts([whole, regia]);

  it('opens cleanly with a layer per kind of content and per signal type', () => {
    for (const read of [wholeRead, regiaRead]) {
      expect(read.version).toBe('AC1009');
      expect(read.errors + read.fixes, read.messages.join('; ')).toBe(0);
      expect(read.lineTypes).toEqual(expect.arrayContaining(['CONTINUOUS', 'DASHED_INSTALL']));
    }
    expect(wholeRead.layers).toMatchObject({
      DEVICES: 7,
      PORTS: 9,
      '0_CARTIGLIO_LINEE': 7,
      '0_CARTIGLIO_TESTI': 7,
      'CABLE-LAN': expect.any(Number),
      'CABLE-AUDIO': expect.any(Number),
      'CABLE-SPEAKER': expect.any(Number),
    });
    // Seven devices, each a closed rounded rectangle.
    const boxes = wholeRead.polylines.filter((p) => p.layer === 'DEVICES');
    expect(boxes).toHaveLength(7);
    expect(boxes.every((b) => b.closed && b.points.length === 8)).toBe(true);
    expect(texts(wholeRead, 'TEXT-DEVICE')).toEqual(expect.arrayContaining(['Switch regia', 'Mixer FOH']));
  });

  it('draws a cable half laid and half to be laid as two polylines, continuous then dashed', () => {
    const speaker = wholeRead.polylines.filter((p) => p.layer === 'CABLE-SPEAKER');
    // SPK-001 in two parts, SPK-002 whole.
    expect(speaker.map((p) => p.lineType)).toEqual(['CONTINUOUS', 'DASHED_INSTALL', 'CONTINUOUS']);
    const [laid, toLay] = speaker;
    expect(laid.points[laid.points.length - 1].slice(0, 2)).toEqual(toLay.points[0].slice(0, 2));
    expect(texts(wholeRead, 'CABLE-SPEAKER')).toEqual(expect.arrayContaining(['SPK-001', 'SPK-002']));
  });

  it('with a zone filter writes stubs of cables leaving the zone, inside the drawing area', () => {
    const lan = texts(regiaRead, 'CABLE-LAN');
    expect(lan).toEqual(expect.arrayContaining(['LAN-001', 'cavo s/codice', 'LAN-009']));
    expect(texts(regiaRead, 'CABLE-AUDIO')).toContain('AUD-001');
    expect(regiaRead.entities.LINE).toBeGreaterThanOrEqual(4 + 5);
    // Nothing of the drawing leaves the area (25, 15)–(405, 262), y turned up in the file.
    for (const text of regiaRead.texts.filter((t) => t.layer.startsWith('CABLE-'))) {
      expect(text.x).toBeGreaterThanOrEqual(25);
      expect(text.x).toBeLessThanOrEqual(405);
      expect(-text.y).toBeGreaterThanOrEqual(15);
      expect(-text.y).toBeLessThanOrEqual(262);
    }
    expect(texts(regiaRead, 'TEXT-DEVICE')).not.toContain('Amplificatore palco');
  });

  it('writes the title block with cut texts and the sheet number', () => {
    const title = texts(regiaRead, '0_CARTIGLIO_TESTI');
    expect(title).toEqual(expect.arrayContaining(['Zona: Sala Regia', 'REVISIONE', 'REV 03', 'CLIENTE', 'Comune', 'PROGETTISTA', '-', 'DATA', 'Foglio 2 di 3']));
    const name = title.find((t) => t.startsWith('Teatro Comunale'))!;
    expect(name.endsWith('…')).toBe(true);
    expect(texts(wholeRead, '0_CARTIGLIO_TESTI')).toContain('Foglio 1 di 1');
    expect(texts(wholeRead, '0_CARTIGLIO_TESTI').some((t) => t.startsWith('Zona:'))).toBe(false);
  });

  it('places two sheets side by side in one file', () => {
    const writer = new DxfWriter();
    const a = schematicToDxf({ ...input({ zoneFilter: ['zone-regia'] }), dxf: writer });
    const b = schematicToDxf({ ...input({ zoneFilter: ['zone-palco'] }), dxf: writer, offsetX: a.maxX + 20 });
    expect([a, b]).toEqual([{ maxX: 420, maxY: 297 }, { maxX: 860, maxY: 297 }]);
    const [read] = readDxfTexts([writer.toString({ x1: 0, y1: 0, x2: b.maxX, y2: b.maxY })]);
    expect(read.errors + read.fixes).toBe(0);
    const frames = read.polylines.filter((p) => p.layer === '0_CARTIGLIO_LINEE' && p.points.length === 4 && p.points[0][0] % 440 === 20);
    expect(frames.map((f) => f.points[0][0])).toEqual([20, 460]);
    expect(texts(read, '0_CARTIGLIO_TESTI').filter((t) => t.startsWith('Zona:'))).toEqual(['Zona: Sala Regia', 'Zona: Palco']);
  });

  it('survives references to devices, ports and types that are gone', () => {
    const broken = schematicToDxf(input({ zoneFilter: ['zone-palco'], connections: [...connections, { ...connections[0], id: 'x', fromDeviceId: 'nessuno', toPortId: 'rimossa' }] }));
    const [read] = readDxfTexts([broken]);
    expect(read.errors + read.fixes).toBe(0);
  });
});

describe('cable route vertices', () => {
  it('rounds a right-angle corner with a quarter arc turning the right way', () => {
    // Right, then down on the sheet: a clockwise turn, a negative bulge in the file.
    const vertices = routeVertices([{ x: 0, y: 0 }, { x: 40, y: 0 }, { x: 40, y: 40 }]);
    expect(vertices).toEqual([{ x: 0, y: 0 }, { x: 32, y: 0, bulge: -0.4142135624 }, { x: 40, y: 8 }, { x: 40, y: 40 }]);
    const left = routeVertices([{ x: 0, y: 0 }, { x: 40, y: 0 }, { x: 40, y: -40 }]);
    expect(left[1].bulge).toBeCloseTo(0.4142135624);
  });

  it('keeps short corners square, drops near points and hops over crossings', () => {
    expect(routeVertices([{ x: 0, y: 0 }, { x: 0.2, y: 0 }, { x: 1, y: 0 }, { x: 1, y: 0.8 }])).toEqual([{ x: 0, y: 0 }, { x: 1, y: 0 }, { x: 1, y: 0.8 }]);
    expect(routeVertices([{ x: 0, y: 0 }, { x: 50, y: 0 }], [{ x: 20, y: 0 }])).toEqual([{ x: 0, y: 0 }, { x: 16, y: 0, bulge: 0.6 }, { x: 24, y: 0 }, { x: 50, y: 0 }]);
  });

  it('hops only over the crossings on each run of the route, within a hundredth of it', () => {
    // Down, then right: the first run crosses a cable at y 20 and the second at x 30; the others lie beside.
    const route = [{ x: 0, y: 0 }, { x: 0, y: 50 }, { x: 60, y: 50 }];
    const hops = [{ x: 0.005, y: 20 }, { x: 30, y: 50.005 }, { x: 0.5, y: 30 }, { x: 45, y: 52 }, { x: 80, y: 50 }];
    expect(routeVertices(route, hops)).toEqual([
      { x: 0, y: 0 },
      { x: 0, y: 16, bulge: 0.6 },
      { x: 0, y: 24 },
      { x: 0, y: 42, bulge: 0.4142135624 },
      { x: 8, y: 50 },
      { x: 26, y: 50, bulge: 0.6 },
      { x: 34, y: 50 },
      { x: 60, y: 50 },
    ]);
  });
});

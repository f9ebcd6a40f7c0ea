import { describe, expect, it } from 'vitest';
import type { Port, PortType } from '../library/types';
import { connectorLayers, CONNECTOR_FAMILY_IDS } from './connectorFamilies';
import { CONNECTOR_FAMILIES } from './connectors';
import { fitGlyphScale, layersBounds, portShapeLayers, type ShapeLayer } from './portGlyphLayers';

const ofRole = (layers: ShapeLayer[], role: string) => layers.filter((l) => l.role === role);
const type = (id: string, extra: Partial<PortType> = {}): PortType => ({ id, label: id, connector: '', shortLabel: id, color: '#2563eb', ...extra });
const port = (label: string, typeId: string, extra: Partial<Port> = {}): Port => ({ id: label, label, type: typeId, side: 'top', offset: 0.5, ...extra }) as Port;

describe('connector glyphs', () => {
  it('every connector family has a picture with a body, and ids of family, role and a counter from 0', () => {
    expect([...CONNECTOR_FAMILY_IDS].sort()).toEqual(Object.keys(CONNECTOR_FAMILIES).sort());
    for (const family of CONNECTOR_FAMILY_IDS) {
      const layers = connectorLayers(family, CONNECTOR_FAMILIES[family].defaultVariant)!;
      expect(ofRole(layers, 'body').length, family).toBeGreaterThan(0);
      layers.forEach((layer, i) => expect(layer.id).toBe(`${family}-${layer.role}-${i}`));
    }
    expect(connectorLayers('toaster', null)).toBeNull();
  });

  it('the RJ45 jack: a 16 × 13.5 body and eight contacts 1.02 mm apart inside the plug opening', () => {
    const layers = connectorLayers('rj45', null)!;
    expect(layersBounds(ofRole(layers, 'body'))).toMatchObject({ width: 16, height: 13.5 });
    const contacts = layers.filter((l) => l.kind === 'line');
    expect(contacts).toHaveLength(8);
    expect(contacts[1].x1Mm! - contacts[0].x1Mm!).toBeCloseTo(1.02);
    expect(contacts[0].x1Mm! + contacts[7].x1Mm!).toBeCloseTo(0);
    const opening = layersBounds(ofRole(layers, 'opening'));
    for (const c of contacts) expect(c.y1Mm!).toBeGreaterThan(opening.top);
  });

  it.each([
    ['xlr 5 pins, male', 'xlr', '5m', (l: ShapeLayer[]) => expect(ofRole(l, 'detail').map((p) => p.widthMm)).toEqual([1.6, 1.6, 1.6, 1.6, 1.6])],
    ['xlr 3 pins, female', 'xlr', '3f', (l: ShapeLayer[]) => expect(ofRole(l, 'detail').map((p) => p.widthMm)).toEqual([2.2, 2.2, 2.2])],
    ['euroblock of 24 poles', 'euroblock', '24', (l: ShapeLayer[]) => {
      expect(ofRole(l, 'opening')).toHaveLength(24);
      expect(ofRole(l, 'body')[0].widthMm).toBeCloseTo(24 * 3.81 + 1.6);
    }],
    ['DB-25 with 13 + 12 contacts', 'dsub', 'db25', (l: ShapeLayer[]) => expect(ofRole(l, 'detail')).toHaveLength(25)],
    ['DE-15 in three rows of five', 'dsub', 'de15', (l: ShapeLayer[]) => expect(new Set(ofRole(l, 'detail').map((p) => p.yMm))).toEqual(new Set([-1.98, 0, 1.98]))],
    ['DVI-I adds four contacts around the blade', 'dvi', 'i', (l: ShapeLayer[]) => expect(ofRole(l, 'detail')).toHaveLength(24 + 1 + 4)],
    ['QSFP is wider than SFP', 'sfp', 'qsfp', (l: ShapeLayer[]) => expect(ofRole(l, 'opening')[0].widthMm).toBe(18.35)],
  ] as const)('%s', (_case, family, variant, check) => {
    check(connectorLayers(family, variant)!);
  });
});

describe('a port picture', () => {
  it('a lan port shows the RJ45 glyph coloured by role', () => {
    const layers = portShapeLayers(type('lan'), port('1', 'lan'));
    expect(layers[0]).toMatchObject({ id: 'rj45-body-0', color: '#2563eb', borderColor: '#0f172a', borderWidth: 0.5 });
    expect(ofRole(layers, 'opening').every((l) => l.color === '#0f172a' && l.borderColor === undefined)).toBe(true);
    expect(ofRole(layers, 'detail').every((l) => l.color === '#e2e8f0')).toBe(true);
  });

  it.each([
    ['a custom type writing "RJ-45" matches no connector and shows its simple shape', type('custom', { connector: 'RJ-45' }), port('A', 'custom'), ['legacy']],
    ['a custom type writing "RJ45" shows the jack', type('custom', { connector: 'RJ45' }), port('A', 'custom'), 'rj45'],
    ['an audio port labelled "OUT L" has a male 3-pin XLR', type('audio'), port('OUT L', 'audio'), 'xlr'],
    ['a composite shape wins over the glyph', type('lan', { shape: { kind: 'composite', layers: [{ id: 'mine', kind: 'rect', widthMm: 3 }] } }), port('1', 'lan'), ['mine']],
  ] as const)('%s', (_case, portType, p, expected) => {
    const layers = portShapeLayers(portType, p);
    if (Array.isArray(expected)) expect(layers.map((l) => l.id)).toEqual(expected);
    else expect(layers[0].id).toBe(`${expected}-body-0`);
    if (p.label === 'OUT L') expect(ofRole(layers, 'detail').map((l) => l.widthMm)).toEqual([1.6, 1.6, 1.6]);
  });

  it.each([
    [10, 0.53125],
    [5, 0.3],
  ])('two RJ45 ports %s mm apart on the top side get a glyph scale of %s', (gap, scale) => {
    const lan = type('lan');
    const ports = [port('1', 'lan'), port('2', 'lan')];
    const at = new Map([[ports[0], 0], [ports[1], gap]]);
    expect(fitGlyphScale(ports, (p) => ({ x: at.get(p)!, y: 0 }), (p) => portShapeLayers(lan, p))).toBeCloseTo(scale);
  });
});

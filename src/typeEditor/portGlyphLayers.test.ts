import { describe, expect, it } from 'vitest';
import type { Port, PortType } from '../library/types';
import { CONNECTOR_FAMILY_IDS, connectorLayers } from './connectorFamilies';
import { fitGlyphScale, layersBounds, portShapeLayers, sideRotation } from './portGlyphLayers';

const type = (id: string, connector: string, extra: Partial<PortType> = {}): PortType => ({ id, label: id, connector, shortLabel: id, color: '#2563eb', ...extra });
const port = (id: string, portType: string, label: string, side = 'top', connector?: string): Port => ({ id, type: portType, label, side, offset: 0.5, connector });
const count = (layers: ReturnType<typeof portShapeLayers>, role: string, kind?: string) => layers.filter((l) => l.role === role && (!kind || l.kind === kind)).length;

describe('the picture of a port', () => {
  it('draws a LAN port as an RJ45 jack with eight contacts, coloured by role', () => {
    const layers = portShapeLayers(type('lan', 'RJ45'), port('p', 'lan', 'LAN 1'));
    expect(layers[0]).toMatchObject({ id: 'rj45-body-0', role: 'body', widthMm: 16, heightMm: 13.5, color: '#2563eb', borderColor: '#0f172a', borderWidth: 0.5 });
    expect(count(layers, 'detail', 'line')).toBe(8);
    expect(layers.filter((l) => l.role === 'opening').every((l) => l.color === '#0f172a')).toBe(true);
    expect(layers.filter((l) => l.role === 'detail').every((l) => l.color === '#e2e8f0')).toBe(true);
  });

  it.each([
    ['an audio output labelled OUT L: a male 3-pin XLR', type('audio', 'XLR'), port('p', 'audio', 'OUT L'), 3, 1.6],
    ['an input labelled XLR 5 IN: a female 5-pin XLR', type('audio', 'XLR'), port('p', 'audio', 'XLR 5 IN'), 5, 2.2],
  ])('%s', (_name, t, p, pins, diameter) => {
    const circles = portShapeLayers(t, p).filter((l) => l.role === 'detail' && l.kind === 'circle');
    expect(circles).toHaveLength(pins);
    expect(circles.every((l) => l.widthMm === diameter)).toBe(true);
  });

  it('gives a euroblock labelled 40P no more than 24 poles', () => {
    expect(count(portShapeLayers(type('euroblock', 'Euroblock'), port('p', 'euroblock', '40P')), 'detail', 'circle')).toBe(24);
  });

  it.each([
    ['a custom type writing RJ-45 with a hyphen', type('custom-rj', 'RJ-45', { shape: { kind: 'rect', widthMm: 12, heightMm: 8 } }), port('p', 'custom-rj', 'IN'), { id: 'legacy', kind: 'rect', widthMm: 12, heightMm: 8 }],
    ['a type without shape nor connector', type('custom-none', 'boh'), port('p', 'custom-none', 'IN'), { id: 'legacy', kind: 'circle', widthMm: 10 }],
    ['no port at all', type('lan', 'RJ45'), null, { id: 'legacy' }],
  ])('falls back to the simple shape for %s', (_name, t, p, layer) => {
    const layers = portShapeLayers(t, p);
    expect(layers).toHaveLength(1);
    expect(layers[0]).toMatchObject({ role: 'body', ...layer });
  });

  it('keeps a composite shape as it is, leaving out layers it cannot draw', () => {
    const composite = type('custom-c', 'RJ45', { shape: { kind: 'composite', layers: [{ id: 'a', kind: 'rect', widthMm: 4 }, { kind: 'blob' }, null] } });
    expect(portShapeLayers(composite, port('p', 'custom-c', 'X')).map((l) => l.id)).toEqual(['a']);
  });

  it('builds the picture once per port type and variant', () => {
    const lan = type('lan', 'RJ45');
    expect(portShapeLayers(lan, port('a', 'lan', '1'))).toBe(portShapeLayers(lan, port('b', 'lan', '2')));
    expect(portShapeLayers(type('lan', 'RJ45'), port('a', 'lan', '1'))).not.toBe(portShapeLayers(lan, port('a', 'lan', '1')));
  });

  it('builds every family with a body first, unique layer ids and finite sizes; an unknown family is not drawn', () => {
    expect(CONNECTOR_FAMILY_IDS).toHaveLength(32);
    for (const family of CONNECTOR_FAMILY_IDS) {
      for (const variant of [null, 'mini', 'i', '5m', '8', '6.35', '12', 'db25', 'de15', 'qsfp']) {
        const layers = connectorLayers(family, variant)!;
        expect(layers[0].role, family).toBe('body');
        expect(new Set(layers.map((l) => l.id)).size).toBe(layers.length);
        const b = layersBounds(layers);
        expect(Number.isFinite(b.width) && b.width > 0, family).toBe(true);
      }
    }
    expect(connectorLayers('toString', null)).toBeNull();
    expect(connectorLayers('unknown', null)).toBeNull();
  });
});

describe('the common glyph scale of a device', () => {
  const lan = type('lan', 'RJ45');
  const layersOf = (p: Port) => portShapeLayers(lan, p);
  it.each([
    ['two RJ45 10 mm apart', 10, 0.53],
    ['two RJ45 5 mm apart, floored', 5, 0.3],
    ['two RJ45 far apart, capped', 100, 0.6],
  ])('%s', (_name, gap, scale) => {
    const ports = [port('a', 'lan', '1'), port('b', 'lan', '2')];
    const at = (p: Port) => ({ x: p.id === 'a' ? 0 : gap, y: 0 });
    expect(fitGlyphScale(ports, at, layersOf)).toBeCloseTo(scale, 2);
  });

  it('compares only neighbours on the same side', () => {
    const ports = [port('a', 'lan', '1', 'top'), port('b', 'lan', '2', 'bottom')];
    expect(fitGlyphScale(ports, () => ({ x: 0, y: 0 }), layersOf)).toBe(0.6);
  });

  it.each([['top', 0], ['right', 90], ['bottom', 180], ['left', 270], ['middle', 0]])('turns a %s port by %i degrees', (side, degrees) => {
    expect(sideRotation(side)).toBe(degrees);
  });
});

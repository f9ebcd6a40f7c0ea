import { describe, expect, it } from 'vitest';
import type { Port } from '../library/types';
import { drawingBoxMm, drawingBodyStyle, strokeAttributes } from './drawingModel';
import { drawingElementsOrDefault, frontPanelPortGrid, mainAndOtherPorts, placedPorts } from './frontPanelGrid';

const port = (id: string, label = id, side = 'top', type = 'lan'): Port => ({ id, label, side, type, offset: 0.5 });
const numbered = (n: number, side = 'top') => Array.from({ length: n }, (_, i) => port(`p${i + 1}`, String(i + 1), side));
const distinct = (values: number[]) => new Set(values.map((v) => v.toFixed(6))).size;

describe('the default port grid of a face without drawing', () => {
  it.each([
    ['a 48-port switch: two rows of 24 columns', 48, 2, 24],
    ['a 24-port switch: one row', 24, 1, 24],
  ])('%s', (_name, count, rows, columns) => {
    const elements = drawingElementsOrDefault(null, numbered(count));
    expect(elements).toHaveLength(count);
    expect(distinct(elements.map((e) => (e as { y: number }).y))).toBe(rows);
    expect(distinct(elements.map((e) => (e as { x: number }).x))).toBe(columns);
    expect(elements[0]).toMatchObject({ id: 'auto-port-p1', kind: 'port', portId: 'p1', x: 0.06 });
  });

  it('sorts numbered labels as numbers and puts other main ports in the columns after them', () => {
    const grid = frontPanelPortGrid([port('sfp', 'SFP1'), port('b', '12'), port('a', '2')]);
    expect(grid.map((g) => g.portId)).toEqual(['a', 'b', 'sfp']);
    expect(grid.map((g) => Number(g.x.toFixed(6)))).toEqual([0.06, 0.5, 0.94]);
  });

  it('puts the ports of the other sides in one row at 0.88 and leaves room above it', () => {
    const ports = [...numbered(3, 'bottom'), port('usb', 'USB', 'left'), port('rs', 'RS232', 'top')];
    expect(mainAndOtherPorts(ports).otherPorts.map((p) => p.id)).toEqual(['rs', 'usb']);
    const grid = frontPanelPortGrid(ports);
    const others = grid.filter((g) => g.portId === 'rs' || g.portId === 'usb');
    expect(others.map((g) => [Number(g.x.toFixed(6)), g.y])).toEqual([[0.06, 0.88], [0.94, 0.88]]);
    // The band (0.06 to 0.78) is 0.5 high, centred: one bank's single row sits in its middle.
    expect(grid.find((g) => g.portId === 'p1')!.y).toBeCloseTo(0.42);
  });

  it('counts the right side with the main side, but not when it is the main side', () => {
    expect(mainAndOtherPorts([...numbered(2, 'top'), port('r', 'R', 'right')]).mainPorts.map((p) => p.id)).toEqual(['p1', 'p2', 'r']);
    expect(mainAndOtherPorts([port('r1', '1', 'right'), port('r2', '2', 'right'), port('t', 'T', 'top')])).toMatchObject({ mainPorts: [{ id: 'r1' }, { id: 'r2' }], otherPorts: [{ id: 't' }] });
  });

  it('leaves power ports out of the default elements, and a drawing with no elements shows no ports', () => {
    expect(drawingElementsOrDefault(null, [port('ac', 'AC', 'bottom', 'power'), port('dc', 'DC', 'bottom', 'power')])).toEqual([]);
    expect(drawingElementsOrDefault({ elements: [] }, numbered(4))).toEqual([]);
  });

  it('places a port by the first element that names it, and ignores junk records', () => {
    const elements = drawingElementsOrDefault(
      { elements: [null, 'x', { id: 'e1', kind: 'port', portId: 'p2', x: 0.2, y: 0.3 }, { id: 'e2', kind: 'port', portId: 'p2', x: 0.9, y: 0.9 }] as never },
      numbered(2),
    );
    expect(placedPorts(elements, numbered(2))).toEqual([{ port: numbered(2)[1], x: 0.2, y: 0.3, elementId: 'e1' }]);
  });
});

describe('the size and body of a face', () => {
  it.each([
    ['a 2 U rack type without width', { ru: 2 }, { width: 450, height: 88.9 }],
    ['a rack type with width 0', { ru: 1, physicalWidthMm: 0 }, { width: 450, height: 44.45 }],
    ['a rack type with its own width', { ru: 1, physicalWidthMm: 220 }, { width: 220, height: 44.45 }],
    ['a free type without size', { ru: 0 }, { width: 140, height: 80 }],
    ['a free type with its size', { ru: 0, physicalWidthMm: 300, physicalHeightMm: 120 }, { width: 300, height: 120 }],
  ])('%s', (_name, type, box) => {
    const size = drawingBoxMm(type);
    expect(size.width).toBeCloseTo(box.width);
    expect(size.height).toBeCloseTo(box.height);
  });

  it('overlays a drawing body style on the defaults and ignores junk in it', () => {
    expect(drawingBodyStyle(null, '#123456')).toEqual({ fill: '#123456', stroke: '#0f172a', strokeWidth: 0.01, rx: 0 });
    expect(drawingBodyStyle({ bodyStyle: { fill: '#000000', rx: 0.1, strokeWidth: 'wide' } }, '#123456')).toEqual({ fill: '#000000', stroke: '#0f172a', strokeWidth: 0.01, rx: 0.1 });
  });

  it.each([
    ['a colour and a width', '#64748b', 0.02, { stroke: '#64748b', strokeWidth: 2 }],
    ['a thin width raised to the minimum', '#64748b', 0.0001, { stroke: '#64748b', strokeWidth: 0.1 }],
    ['no colour', undefined, 0.02, null],
    ['"none"', 'none', 0.02, null],
    ['a zero width', '#64748b', 0, null],
  ])('strokes %s', (_name, color, width, expected) => {
    expect(strokeAttributes(color, width, 100, 0.1)).toEqual(expected);
  });
});

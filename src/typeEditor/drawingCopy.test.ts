import { describe, expect, it } from 'vitest';
import type { DeviceType } from '../library/types';
import type { DrawingElement } from './drawingModel';
import { copyDrawingFrom, copyNeedsConfirmation, drawingCopySources } from './drawingCopy';

const type = (id: string, fields: Partial<DeviceType> = {}) => ({ id, name: id, ports: [], ...fields }) as unknown as DeviceType;
const led = { id: 'l', kind: 'led', x: 0.2, y: 0.2 };
const withFront = (id: string, fields: Partial<DeviceType> = {}) => type(id, { drawing: { elements: [led] } as never, ...fields });

describe('the types a drawing can be copied from', () => {
  const types = [
    withFront('own'),
    withFront('a', { name: 'Switch Alfa', partNumber: 'SW-1' }),
    withFront('b', { manufacturer: 'Beta', model: 'Router X' }),
    type('empty', { drawing: { elements: [] } as never }),
    type('none'),
    type('top-only', { drawingTop: { elements: [led] } as never }),
  ];
  it.each([
    ['front, no query: those with front artwork, not its own', 'front', '', ['a', 'b']],
    ['top view', 'top', '', ['top-only']],
    ['by part number', 'front', 'sw-1', ['a']],
    ['by maker and model together', 'front', 'beta router', ['b']],
    ['nothing matching', 'front', 'gamma', []],
    ['by model', 'front', 'router', ['b']],
  ] as const)('%s', (_name, view, query, ids) => {
    const { listed, total } = drawingCopySources(types, 'own', view, query);
    expect(listed.map((t) => t.id)).toEqual(ids);
    expect(total).toBe(ids.length);
  });

  it('lists the first 60 and counts them all', () => {
    const many = Array.from({ length: 75 }, (_, i) => withFront(`t${i}`));
    const { listed, total } = drawingCopySources(many, null, 'front', '');
    expect(listed).toHaveLength(60);
    expect(total).toBe(75);
  });
});

describe('copying a drawing from another type', () => {
  const source = type('src', {
    drawing: {
      elements: [
        { id: 's1', kind: 'rect', x: 0.1, y: 0.1, w: 0.2, h: 0.2, mirrorLinkId: 's2', mirrorAxis: 'x' },
        { id: 's2', kind: 'rect', x: 0.7, y: 0.1, w: 0.2, h: 0.2, mirrorLinkId: 's1', mirrorAxis: 'x' },
        { id: 's3', kind: 'led', x: 0.5, y: 0.5, mirrorLinkId: 'gone' },
        { id: 'sp1', kind: 'port', portId: 'p1', x: 0.9, y: 0.9 },
        { id: 'sp9', kind: 'port', portId: 'p9', x: 0.8, y: 0.9 },
      ],
      bodyStyle: { fill: '#123456' },
    } as never,
  });
  const current: DrawingElement[] = [
    { id: 'art', kind: 'text', x: 0.5, y: 0.5, text: 'old' },
    { id: 'c1', kind: 'port', portId: 'p1', x: 0.1, y: 0.5 },
    { id: 'c2', kind: 'port', portId: 'p2', x: 0.2, y: 0.5 },
  ];
  const ports = new Set(['p1', 'p2']);

  it('without port positions: the artwork is replaced and the placed ports stay where they are', () => {
    const copy = copyDrawingFrom(current, source, 'front', false, ports);
    expect(copy.elements.filter((e) => e.kind !== 'port')).toHaveLength(3);
    expect(copy.elements.filter((e) => e.kind === 'port')).toEqual(current.slice(1));
    expect(copy).toMatchObject({ copied: 3, portsPlaced: 0, portsSkipped: 0, bodyStyle: { fill: '#123456' } });
    expect(copy.elements.some((e) => e.kind === 'text')).toBe(false);
  });

  it('with port positions: a port of the same id moves, one missing here is skipped, the others stay', () => {
    const copy = copyDrawingFrom(current, source, 'front', true, ports);
    const portsOut = copy.elements.filter((e): e is Extract<DrawingElement, { kind: 'port' }> => e.kind === 'port');
    expect(portsOut.map((p) => [p.portId, p.x])).toEqual([['p1', 0.9], ['p2', 0.2]]);
    expect(copy).toMatchObject({ copied: 3, portsPlaced: 1, portsSkipped: 1 });
  });

  it('gives the copies new ids, keeps links between copied twins and drops links to nothing', () => {
    const copy = copyDrawingFrom([], source, 'front', false, ports);
    const [a, b, c] = copy.elements;
    expect([a.id, b.id, c.id].some((id) => ['s1', 's2', 's3'].includes(id))).toBe(false);
    expect(a.mirrorLinkId).toBe(b.id);
    expect(b.mirrorLinkId).toBe(a.id);
    expect(c.mirrorLinkId).toBeUndefined();
  });

  it.each([
    ['artwork on the drawing', current, false, true],
    ['only placed ports, positions kept', current.slice(1), false, false],
    ['only placed ports, positions copied', current.slice(1), true, true],
    ['an empty drawing', [], true, false],
  ] as const)('asks before replacing: %s', (_name, elements, copyPorts, asks) => {
    expect(copyNeedsConfirmation(elements, copyPorts)).toBe(asks);
  });
});

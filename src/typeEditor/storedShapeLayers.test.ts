import { describe, expect, it } from 'vitest';
import { portShapeLayers } from './portGlyphLayers';
import { readStoredShapeLayers } from './storedShapeLayers';

describe('reading a stored composite shape', () => {
  it.each<[string, unknown, unknown[]]>([
    ['not a list', { kind: 'rect' }, []],
    ['null', null, []],
    ['junk entries and unknown kinds', [null, 3, 'rect', [], { kind: 'hexagon' }, { kind: 7 }, { id: 'a', kind: 'rect' }], [{ id: 'a', kind: 'rect' }]],
    [
      'numbers that are not finite numbers are left out, others kept',
      [{ id: 'a', kind: 'circle', xMm: '3', yMm: Number.NaN, widthMm: Infinity, heightMm: 4, rotationDeg: null, color: 5, borderColor: '#000' }],
      [{ id: 'a', kind: 'circle', heightMm: 4, borderColor: '#000' }],
    ],
    ['an unknown role is dropped, a known one kept', [{ id: 'a', kind: 'rect', role: 'glow' }, { id: 'b', kind: 'rect', role: 'mask' }], [{ id: 'a', kind: 'rect' }, { id: 'b', kind: 'rect', role: 'mask' }]],
    ['missing and repeated ids become unique', [{ kind: 'rect' }, { id: 'x', kind: 'rect' }, { id: 'x', kind: 'line' }, { id: 4, kind: 'text' }], [{ id: 'layer-0', kind: 'rect' }, { id: 'x', kind: 'rect' }, { id: 'x-2', kind: 'line' }, { id: '4', kind: 'text' }]],
  ])('%s', (_case, stored, expected) => {
    expect(readStoredShapeLayers(stored)).toEqual(expected);
  });

  it('keeps a mirror link only between two layers that name each other, on a known axis', () => {
    const layers = readStoredShapeLayers([
      { id: 'a', kind: 'rect', mirrorLinkId: 'b', mirrorAxis: 'x' },
      { id: 'b', kind: 'rect', mirrorLinkId: 'a', mirrorAxis: 'x' },
      { id: 'c', kind: 'rect', mirrorLinkId: 'a', mirrorAxis: 'x' },
      { id: 'd', kind: 'rect', mirrorLinkId: 'gone', mirrorAxis: 'y' },
      { id: 'e', kind: 'rect', mirrorLinkId: 'e', mirrorAxis: 'x' },
      { id: 'f', kind: 'rect', mirrorLinkId: 'g', mirrorAxis: 'z' },
      { id: 'g', kind: 'rect', mirrorLinkId: 'f', mirrorAxis: 'x' },
    ]);
    expect(layers.map((l) => [l.id, l.mirrorLinkId ?? null, l.mirrorAxis ?? null])).toEqual([
      ['a', 'b', 'x'],
      ['b', 'a', 'x'],
      ['c', null, null],
      ['d', null, null],
      ['e', null, null],
      ['f', null, null],
      ['g', null, null],
    ]);
  });

  it('a port type whose stored shape has nothing drawable still shows a picture', () => {
    const type = { id: 't', label: 'T', connector: '', shortLabel: 'T', color: '#123456', shape: { kind: 'composite' as const, layers: [{ kind: 'blob' }] } };
    expect(portShapeLayers(type)).toEqual([expect.objectContaining({ kind: 'circle', widthMm: 10, color: '#123456' })]);
  });
});

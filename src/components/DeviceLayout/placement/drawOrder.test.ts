import { describe, expect, it } from 'vitest';
import type { CadItem } from '../cad/cadItems';
import { drawOrder, mirroredTurn } from './drawOrder';

const item = (key: string, kind: CadItem['kind'], z: number | null = null) => ({ key, kind, z }) as unknown as CadItem;

describe('how placed devices are drawn', () => {
  it('devices with a higher z go above, no z lowest then list order, other items keep their places', () => {
    const items = [item('a', 'device', 2), item('zone', 'zone'), item('b', 'device'), item('c', 'device', 1), item('d', 'device')];
    expect(drawOrder(items).map((i) => i.key)).toEqual(['b', 'zone', 'd', 'c', 'a']);
  });

  it.each([
    ['unmirrored', 30, false, false, { rotation: 30, flipX: false, flipY: false }],
    ['both axes: half a turn more', 30, true, true, { rotation: 210, flipX: false, flipY: false }],
    ['one axis: flipped and turned the other way', 30, true, false, { rotation: 330, flipX: true, flipY: false }],
    ['the other axis at no turn', 0, false, true, { rotation: 0, flipX: false, flipY: true }],
  ])('%s', (_name, rotation, mx, my, expected) => {
    expect(mirroredTurn(rotation, mx, my)).toEqual(expected);
  });
});

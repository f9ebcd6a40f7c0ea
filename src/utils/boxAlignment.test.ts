import { describe, expect, it } from 'vitest';
import { alignBoxes, distributeBoxes, mirrorBoxPositions, type PlainBox } from './boxAlignment';

const b = (id: string, x: number, y: number, width = 20, height = 10, rotation = 0): PlainBox => ({ id, x, y, width, height, rotation });

describe('box alignment', () => {
  const boxes = [b('a', 0, 0), b('b', 50, 30), b('c', 100, 10, 40, 20)];

  it.each([
    ['left', [0, 0, 0], [0, 30, 10]],
    ['right', [120, 120, 100], [0, 30, 10]],
    ['top', [0, 50, 100], [0, 0, 0]],
    ['bottom', [0, 50, 100], [30, 30, 20]],
    ['centerY', [0, 50, 100], [15, 15, 10]],
  ] as const)('align %s', (mode, xs, ys) => {
    const result = alignBoxes(boxes, mode);
    expect(result.map((r) => r.x)).toEqual(xs);
    expect(result.map((r) => r.y)).toEqual(ys);
  });

  it('a single box or an unknown mode keeps every position', () => {
    expect(alignBoxes([b('a', 5, 5)], 'left')).toEqual([{ id: 'a', x: 5, y: 5 }]);
    expect(alignBoxes(boxes, 'diagonal')).toEqual(boxes.map(({ id, x, y }) => ({ id, x, y })));
  });

  it('aligns a turned box by its turned bounds', () => {
    // 40 × 10 turned 90°: its bounds are 10 wide, starting 15 right of x.
    const [, turned] = alignBoxes([b('a', 0, 0), b('t', 100, 0, 40, 10, 90)], 'left');
    expect(turned.x).toBeCloseTo(-15, 9);
  });

  it('distributes three or more with equal gaps, in the order of their centres; fewer stay', () => {
    const result = distributeBoxes([b('c', 100, 0), b('a', 0, 0), b('b', 30, 0)], 'x');
    expect(result).toEqual([
      { id: 'c', x: 100, y: 0 },
      { id: 'a', x: 0, y: 0 },
      { id: 'b', x: 50, y: 0 },
    ]);
    expect(distributeBoxes([b('a', 0, 0), b('b', 7, 0)], 'x')).toEqual([
      { id: 'a', x: 0, y: 0 },
      { id: 'b', x: 7, y: 0 },
    ]);
  });

  it('mirrors centres about the group centre and keeps sizes; an empty list stays empty', () => {
    expect(mirrorBoxPositions([b('a', 0, 0), b('b', 80, 0, 40)], 'horizontal')).toEqual([
      { id: 'a', x: 100, y: 0 },
      { id: 'b', x: 0, y: 0 },
    ]);
    expect(mirrorBoxPositions([], 'vertical')).toEqual([]);
  });
});

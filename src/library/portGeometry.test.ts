import { describe, expect, it } from 'vitest';
import { portWorldPoint, worldToLocal } from './portGeometry';

const box = { width: 70, height: 30 };
const port = { side: 'left', offset: 1 / 3 };

describe('port positions on turned devices', () => {
  // Quarter turns are exact, so a port lands on the turned box edge to the last bit.
  it.each([
    [0, { x: 0, y: 10 }],
    [90, { x: 40, y: -20 }],
    [180, { x: 70, y: 20 }],
    [270, { x: 30, y: 50 }],
    [-90, { x: 30, y: 50 }],
  ])('rotation %i', (rotation, expected) => {
    const placed = { x: 0, y: 0, rotation };
    const at = portWorldPoint(placed, box, port);
    expect(at).toEqual(expected);
    expect(worldToLocal(at, placed, box)).toEqual({ x: 0, y: 10 });
  });
});

import { describe, expect, it } from 'vitest';
import { labelWidth, placeFloorLabels } from './placeFloorLabels';

const rect = (id: string, name: string, minX: number, minY: number, maxX: number, maxY: number) => ({
  id,
  name,
  points: [
    { x: minX, y: minY },
    { x: maxX, y: minY },
    { x: maxX, y: maxY },
    { x: minX, y: maxY },
  ],
});
const area = { minX: 0, minY: 0, maxX: 1000, maxY: 1000 };
const noZones = () => [];

describe('floor name labels', () => {
  it('sizes the label from the name and the scale', () => {
    expect(labelWidth('PT', 1)).toBe(23);
    expect(labelWidth('', 0.5)).toBe(16);
  });

  it('puts the name left of the floor when there is room, else right, above, below', () => {
    const [left] = placeFloorLabels([rect('a', 'Terra', 200, 200, 400, 400)], noZones, area, 1);
    expect(left.box.maxX).toBe(190);
    expect(left.box.minY + left.box.maxY).toBe(600);
    // Against the area's left border the left place is out: the right one is taken.
    const [right] = placeFloorLabels([rect('a', 'Terra', 5, 200, 400, 400)], noZones, area, 1);
    expect(right.box.minX).toBe(410);
  });

  it('skips outside places that cover another floor', () => {
    const floors = [rect('a', 'Terra', 200, 200, 400, 400), rect('b', 'Primo', 100, 250, 195, 350)];
    const [a] = placeFloorLabels(floors, noZones, area, 1);
    expect(a.box.minX).toBe(410);
  });

  it('falls back inside the floor, where it covers none of its zones', () => {
    const whole = rect('a', 'Terra', 0, 0, 1000, 1000);
    const [centre] = placeFloorLabels([whole], noZones, area, 1);
    expect(centre.box.minX + centre.box.maxX).toBe(1000);
    const middleZone = [rect('z', 'Sala', 300, 300, 700, 700)];
    const [corner] = placeFloorLabels([whole], () => middleZone, area, 1);
    expect([corner.box.minX, corner.box.minY]).toEqual([10, 10]);
  });
});

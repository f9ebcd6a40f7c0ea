import { describe, expect, it } from 'vitest';
import { device } from '../../../project/testFixtures';
import type { Device } from '../../../project/records';
import { placeDeviceCodeLabels } from './deviceCodeLabels';

const type = () => ({ width: 40, height: 20 });
const placed = (id: string, x: number, y: number, fields: Partial<Device> = {}) =>
  device(id, 'test-box-1u', { layoutDrawingId: 'dw', layoutX: x, layoutY: y, uniqueCode: id.toUpperCase(), ...fields });
const drawing = { id: 'dw', units: 'mm', scale: null };

describe('device code labels on the plan', () => {
  it('a device turned a quarter shows its code above the turned box, with width and height exchanged', () => {
    // Box 40 × 20 at (100, 100): centre (120, 110); turned it is 20 wide and 40 tall, top at 90.
    const [label] = placeDeviceCodeLabels([placed('ab', 100, 100, { layoutRotation: 90 })], type, 1, drawing);
    expect(label).toMatchObject({ text: 'AB', height: 14, width: Math.round(2 * 5.5 + 12) });
    expect(label.y + label.height).toBeCloseTo(90 - 4, 9);
    expect(label.x + label.width / 2).toBeCloseTo(120, 9);
  });

  it('takes the first free side, else the side overlapping least; codes are trimmed and empty ones skipped', () => {
    const labels = placeDeviceCodeLabels(
      [placed('a', 100, 100), placed('b', 100, 100), placed('c', 100, 100, { uniqueCode: '   ' }), placed('d', 100, 100, { uniqueCode: ' d ' })],
      type,
      1,
      drawing,
    );
    expect(labels.map((l) => l.deviceId)).toEqual(['a', 'b', 'd']);
    expect(labels[0].y + labels[0].height).toBeCloseTo(96, 9); // above
    expect(labels[1].x).toBeCloseTo(144, 9); // right of the box, the top one being taken
    expect(labels[2]).toMatchObject({ text: 'd', y: 124 }); // below
  });

  it('scales with the font and never gets narrower than 16 units', () => {
    const [small] = placeDeviceCodeLabels([placed('x', 0, 0, { uniqueCode: '' + 'x' })], type, 0.5, drawing);
    expect(small.width).toBe(16);
    expect(small.height).toBe(7);
    const [wide] = placeDeviceCodeLabels([placed('y', 0, 0, { uniqueCode: 'RACK-01-SW' })], type, 2, drawing);
    expect(wide.width).toBe(Math.round((10 * 5.5 + 12) * 2));
  });
});

import { describe, expect, it } from 'vitest';
import { layoutPortPosition, nearestLayoutPin } from './layoutPortPosition';

const type = { width: 40, height: 20, physicalWidthMm: 400, physicalHeightMm: 200 };
const calibrated = { id: 'd', units: 'mm', scale: 10 };
const placed = (extra: Record<string, unknown> = {}) => ({ layoutX: 100, layoutY: 50, layoutRotation: 0, layoutPorts: null, layoutWidthMm: null, layoutHeightMm: null, ...extra });

describe('cable pins of a placed device', () => {
  it.each([
    ['no stored pin: the top-left corner', placed(), { x: 100, y: 50 }],
    ['right side, halfway, box from the real size', placed({ layoutPorts: { LAN: { side: 'right', offset: 0.5 } } }), { x: 140, y: 60 }],
    ['a quarter turn carries the pin around the centre', placed({ layoutRotation: 90, layoutPorts: { LAN: { side: 'right', offset: 0.5 } } }), { x: 120, y: 80 }],
    ['a stored pin of another signal type is not this one', placed({ layoutPorts: { HDMI: { side: 'right', offset: 0.5 } } }), { x: 100, y: 50 }],
    ['a malformed side falls back to the corner', placed({ layoutPorts: { LAN: { side: 'middle', offset: 0.5 } } }), { x: 100, y: 50 }],
  ])('%s', (_name, device, expected) => {
    const p = layoutPortPosition(device as never, 'LAN', type, calibrated);
    expect(p!.x).toBeCloseTo(expected.x, 9);
    expect(p!.y).toBeCloseTo(expected.y, 9);
  });

  it('an unplaced device has no pin', () => {
    expect(layoutPortPosition(placed({ layoutX: null }) as never, 'LAN', type, calibrated)).toBeNull();
  });

  it('dragging near a side stores that side and the offset along it, also on a turned box', () => {
    expect(nearestLayoutPin(placed() as never, { x: 130, y: 72 }, type, calibrated)).toEqual({ side: 'bottom', offset: 0.75 });
    const turned = nearestLayoutPin(placed({ layoutRotation: 90 }) as never, { x: 120, y: 80 }, type, calibrated);
    expect(turned.side).toBe('right');
    expect(turned.offset).toBeCloseTo(0.5, 9);
  });
});

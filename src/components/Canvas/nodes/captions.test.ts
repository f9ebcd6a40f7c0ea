import { describe, expect, it } from 'vitest';
import type { Port } from '../../../library/types';
import { captionCandidates, captionWidth, placeBoxCaption, placeDeviceCaption } from './captions';

const box = { x1: 0, y1: 0, x2: 100, y2: 50 };

describe('caption placement', () => {
  it('sizes captions by their characters and offers four sides 20 outside the box', () => {
    expect(captionWidth('Sala')).toBe(30);
    expect(captionWidth('')).toBe(24);
    const [top, right, bottom, left] = captionCandidates(box, 'Sala');
    expect(top.rect).toEqual({ x1: 35, y1: -33, x2: 65, y2: -20 });
    expect(right.rect).toEqual({ x1: 120, y1: 18.5, x2: 150, y2: 31.5 });
    expect(bottom.rect).toEqual({ x1: 35, y1: 70, x2: 65, y2: 83 });
    expect(left.rect).toEqual({ x1: -50, y1: 18.5, x2: -20, y2: 31.5 });
  });

  it('an overlap of 10 square units scores 100: the caption goes to a side that is free', () => {
    const blockTop = { x1: 30, y1: -60, x2: 70, y2: -15 };
    const tenOnRight = { x1: 145, y1: 29.5, x2: 150, y2: 31.5 };
    expect(placeBoxCaption(box, 'Sala', [blockTop, tenOnRight]).side).toBe('bottom');
    // With bottom and left blocked too, the 100 of the right side is the least.
    const blockBottom = { x1: 30, y1: 65, x2: 70, y2: 90 };
    const blockLeft = { x1: -60, y1: 10, x2: -15, y2: 40 };
    expect(placeBoxCaption(box, 'Sala', [blockTop, tenOnRight, blockBottom, blockLeft]).side).toBe('right');
  });

  it('ties go to the earlier side; near misses within 10 count against a side', () => {
    expect(placeBoxCaption(box, 'Sala', []).side).toBe('top');
    const justAboveTop = { x1: 35, y1: -40, x2: 65, y2: -35 };
    expect(placeBoxCaption(box, 'Sala', [justAboveTop]).side).toBe('right');
  });

  it('a device caption avoids the sides with ports, after the device is turned', () => {
    const ports: Port[] = [{ id: 'a', label: 'A', type: 'lan', side: 'top', offset: 0.5 }];
    const type = { width: 100, height: 50 };
    expect(placeDeviceCaption(type, ports, 0, 'Palco').side).toBe('right');
    // Turned by 90 degrees the top ports face right.
    expect(placeDeviceCaption(type, ports, 90, 'Palco').side).toBe('top');
  });

  it('moves page obstacles and the page into device coordinates; outside the page costs most', () => {
    const type = { width: 100, height: 50 };
    const origin = { x: 1000, y: 2000 };
    // The left candidate leaves the page; top and right are blocked; bottom is free and inside.
    const page = { x1: 1000 - 10, y1: 2000 - 60, x2: 1000 + 200, y2: 2000 + 100 };
    const blockTopAndRight = [
      { x1: 1030, y1: 1940, x2: 1070, y2: 1985 },
      { x1: 1115, y1: 2010, x2: 1160, y2: 2040 },
    ];
    expect(placeDeviceCaption(type, [], 0, 'Palco', origin, blockTopAndRight, page).side).toBe('bottom');
  });
});

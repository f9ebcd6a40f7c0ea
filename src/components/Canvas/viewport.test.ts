import { describe, expect, it } from 'vitest';
import { seededRandom } from '../../utils/seededRandom';
import { centerViewportOn, clampScale, fitViewport, screenToWorldRect, wheelZoomFactor, zoomAt, zoomByStep, type Viewport } from './viewport';

const worldAt = (v: Viewport, px: number, py: number) => ({ x: (px - v.x) / v.scale, y: (py - v.y) / v.scale });
const screenOf = (v: Viewport, wx: number, wy: number) => ({ x: wx * v.scale + v.x, y: wy * v.scale + v.y });

describe('zooming keeps the point under the pointer', () => {
  it('for any viewport, pointer and requested scale, within 0.3 and 2.5', () => {
    const rnd = seededRandom(16);
    for (let i = 0; i < 500; i += 1) {
      const v = { x: (rnd() - 0.5) * 4000, y: (rnd() - 0.5) * 4000, scale: 0.3 + rnd() * 2.2 };
      const px = rnd() * 1600;
      const py = rnd() * 900;
      const wanted = rnd() * 4;
      const next = zoomAt(v, px, py, wanted);
      expect(next.scale).toBe(clampScale(wanted));
      const before = worldAt(v, px, py);
      const after = worldAt(next, px, py);
      expect(after.x).toBeCloseTo(before.x, 6);
      expect(after.y).toBeCloseTo(before.y, 6);
    }
  });

  it('the zoom buttons step by 1.2 about the canvas centre', () => {
    const v = { x: 10, y: -20, scale: 1 };
    const zoomedIn = zoomByStep(v, 800, 600, 1);
    expect(zoomedIn.scale).toBeCloseTo(1.2);
    expect(worldAt(zoomedIn, 400, 300).x).toBeCloseTo(worldAt(v, 400, 300).x);
    expect(zoomByStep(zoomedIn, 800, 600, -1).scale).toBeCloseTo(1);
    expect(zoomByStep({ x: 0, y: 0, scale: 2.4 }, 800, 600, 1).scale).toBe(2.5);
  });
});

describe('wheel zoom factor', () => {
  const notch = 1.07;
  it.each([
    ['no movement changes nothing', { deltaY: 0, deltaMode: 0, ctrlKey: false }, 1],
    ['one 100-pixel notch towards the user zooms out by 1.07', { deltaY: 100, deltaMode: 0, ctrlKey: false }, 1 / notch],
    ['one notch away zooms in by 1.07', { deltaY: -100, deltaMode: 0, ctrlKey: false }, notch],
    ['a large pixel delta is clamped to one notch', { deltaY: 900, deltaMode: 0, ctrlKey: false }, 1 / notch],
    ['half a notch', { deltaY: 50, deltaMode: 0, ctrlKey: false }, Math.exp(-0.5 * Math.log(notch))],
    ['three lines count as 100 pixels', { deltaY: 3, deltaMode: 1, ctrlKey: false }, 1 / notch],
    ['one page counts as 800 pixels and is clamped', { deltaY: 1, deltaMode: 2, ctrlKey: false }, 1 / notch],
    ['a pinch moves by 1% a pixel', { deltaY: 5, deltaMode: 0, ctrlKey: true }, Math.exp(-0.05)],
    ['a pinch is clamped to 10 pixels', { deltaY: -40, deltaMode: 0, ctrlKey: true }, Math.exp(0.1)],
  ])('%s', (_name, event, factor) => {
    expect(wheelZoomFactor(event)).toBeCloseTo(factor, 10);
  });

  it('never answers anything but a positive number for junk deltas', () => {
    for (const deltaY of [Number.NaN, Infinity, -Infinity]) expect(wheelZoomFactor({ deltaY, deltaMode: 0, ctrlKey: false })).toBe(1);
  });
});

describe('fitting', () => {
  it('nothing to frame gives scale 1 with the world origin at the centre', () => {
    expect(fitViewport(null, 800, 600)).toEqual({ x: 400, y: 300, scale: 1 });
  });

  it('shows the whole bounds, padded, centred (whenever the scale is not held at its minimum)', () => {
    const rnd = seededRandom(3);
    for (let i = 0; i < 300; i += 1) {
      const x1 = (rnd() - 0.5) * 3000;
      const y1 = (rnd() - 0.5) * 3000;
      const bounds = { x1, y1, x2: x1 + rnd() * 2500, y2: y1 + rnd() * 2500 };
      const [w, h] = [300 + rnd() * 1500, 200 + rnd() * 900];
      const v = fitViewport(bounds, w, h);
      const a = screenOf(v, bounds.x1, bounds.y1);
      const b = screenOf(v, bounds.x2, bounds.y2);
      expect((a.x + b.x) / 2).toBeCloseTo(w / 2, 6);
      expect((a.y + b.y) / 2).toBeCloseTo(h / 2, 6);
      if (v.scale > 0.3) {
        expect(a.x).toBeGreaterThanOrEqual(40 * v.scale - 1e-6);
        expect(a.y).toBeGreaterThanOrEqual(40 * v.scale - 1e-6);
        expect(b.x).toBeLessThanOrEqual(w - 40 * v.scale + 1e-6);
        expect(b.y).toBeLessThanOrEqual(h - 40 * v.scale + 1e-6);
      }
    }
  });

  it('centring keeps the scale and puts the point in the middle; the visible rectangle is the inverse map', () => {
    const v = centerViewportOn({ x: 5, y: 5, scale: 0.5 }, { x: 100, y: -40 }, 800, 600);
    expect(v.scale).toBe(0.5);
    expect(screenOf(v, 100, -40)).toEqual({ x: 400, y: 300 });
    expect(screenToWorldRect(v, 800, 600)).toEqual({ x1: -700, y1: -640, x2: 900, y2: 560 });
  });
});

import { describe, expect, it } from 'vitest';
import { routesThroughOtherDevices } from './bodyCrossings';
import { routeSegments } from './cleanup';
import { cableLabelBounds } from './labelMetrics';
import { labelBoxWidth } from './labels';
import { layoutCables } from './layoutJob';
import { sceneResolver, syntheticScene } from './reference/syntheticScenes';
import { sceneIndex } from './scene';
import type { CableRender, Rect } from './types';

// Seeded venues of 60 devices and 94 cables, every device with "FIBRA" captions beside its ports.
const SEEDS = Array.from({ length: 40 }, (_, i) => 2 * i + 1);

const overlaps = (a: Rect, b: Rect) => a.x1 < b.x2 && b.x1 < a.x2 && a.y1 < b.y2 && b.y1 < a.y2;

/** Whether some run of the route has a spot, with 2 units to spare either way, where the code's box covers nothing. */
function hasFreeSpot(render: CableRender, code: string, bodies: ReadonlyArray<Rect>): boolean {
  const length = labelBoxWidth(code) + 4;
  const half = length / 2;
  return routeSegments(render.points).some(({ axis, p1, p2 }) => {
    const lo = Math.min(axis === 'H' ? p1.x : p1.y, axis === 'H' ? p2.x : p2.y);
    const hi = Math.max(axis === 'H' ? p1.x : p1.y, axis === 'H' ? p2.x : p2.y);
    for (let at = lo; at <= hi; at++) {
      const box = axis === 'H' ? { x1: at - half, y1: p1.y - 7, x2: at + half, y2: p1.y + 7 } : { x1: p1.x - 7, y1: at - half, x2: p1.x + 7, y2: at + half };
      if (!bodies.some((b) => overlaps(b, box))) return true;
    }
    return false;
  });
}

describe('route quality over seeded venues', () => {
  it.each(SEEDS)('seed %i: no route passes through a device it does not connect to, and no code covers a device or a port caption where a run has room', (seed) => {
    const scene = syntheticScene(seed, 60, 94);
    const resolve = sceneResolver(scene);
    const renders = layoutCables(scene.devices, scene.cables, resolve);
    const index = sceneIndex(scene.devices, resolve);
    expect(index.captionBoxes.length).toBeGreaterThan(60);
    expect(routesThroughOtherDevices(renders, index)).toEqual([]);

    const bodies = [...index.boxes, ...index.captionBoxes];
    const covering = renders.filter((r) => {
      const code = r.connection.code;
      if (!code || !r.labelPos || r.connection.manualPoints || r.fromMissingPortId || r.toMissingPortId) return false;
      const drawn = cableLabelBounds(code, r.labelPos);
      return bodies.some((b) => overlaps(b, drawn)) && hasFreeSpot(r, code, bodies);
    });
    expect(covering.map((r) => r.connection.id)).toEqual([]);
  });
});

import { describe, expect, it } from 'vitest';
import { seededRandom } from '../../utils/seededRandom';
import { layerFrame } from './layerFrame';

/** Applies "translate(a b) scale(c)" (SVG or CSS, with or without px) to a point. */
function apply(transform: string, p: { x: number; y: number }) {
  const [tx, ty, k] = /translate\(([-\d.e]+)(?:px)?,? ([-\d.e]+)(?:px)?\) scale\(([-\d.e]+)\)/.exec(transform)!.slice(1).map(Number);
  return { x: p.x * k + tx, y: p.y * k + ty };
}

describe('the composited world layer', () => {
  it('puts every world point where the viewport says, whatever scale the layer was drawn at', () => {
    const rnd = seededRandom(5);
    for (let i = 0; i < 300; i += 1) {
      const viewport = { x: (rnd() - 0.5) * 3000, y: (rnd() - 0.5) * 3000, scale: 0.3 + rnd() * 2.2 };
      const drawScale = 0.3 + rnd() * 2.2;
      const x1 = (rnd() - 0.5) * 5000;
      const y1 = (rnd() - 0.5) * 5000;
      const rect = { x1, y1, x2: x1 + 100 + rnd() * 4000, y2: y1 + 100 + rnd() * 4000 };
      const frame = layerFrame(viewport, drawScale, rect);
      const world = { x: rect.x1 + rnd() * (rect.x2 - rect.x1), y: rect.y1 + rnd() * (rect.y2 - rect.y1) };
      const screen = apply(frame.css, apply(frame.group, world));
      expect(screen.x).toBeCloseTo(world.x * viewport.scale + viewport.x, 6);
      expect(screen.y).toBeCloseTo(world.y * viewport.scale + viewport.y, 6);
      // The layer's box is the rectangle at the drawn scale.
      expect(frame.width).toBeCloseTo((rect.x2 - rect.x1) * drawScale, 6);
    }
  });
});

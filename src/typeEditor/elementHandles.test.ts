import { describe, expect, it } from 'vitest';
import type { DrawingElement } from './drawingModel';
import { dragHandle, dragHandleIn, elementHandles, MIN_BOX_SIZE, type HandleRef } from './elementHandles';
import { dragSelection } from './elementGeometry';
import { newElement, type NewElementKind } from './newElements';

const W = 450;
const H = 44.45;
const faceMm = { width: 450, height: 44.45 };
const opts = { W, H, faceMm };
const rect = (extra: Partial<DrawingElement> = {}) => ({ id: 'r', kind: 'rect', x: 0.2, y: 0.2, w: 0.3, h: 0.3, ...extra }) as DrawingElement;

describe('element handles', () => {
  it.each([
    ['a rectangle grows from its top left corner to the pointer', rect(), { kind: 'size' }, { x: 0.6 * W, y: 0.9 * H }, { x: 0.2, y: 0.2, w: 0.4, h: 0.7 }],
    ['a rectangle stops at the face edge', rect(), { kind: 'size' }, { x: 5 * W, y: 5 * H }, { x: 0.2, y: 0.2, w: 0.8, h: 0.8 }],
    ['a rectangle keeps a minimum size', rect(), { kind: 'size' }, { x: -W, y: -H }, { w: MIN_BOX_SIZE, h: MIN_BOX_SIZE }],
    ['a light sizes by its distance', { id: 'l', kind: 'led', x: 0.5, y: 0.5, size: 0.08 }, { kind: 'size' }, { x: 0.5 * W + 0.1 * H, y: 0.5 * H }, { size: 0.1 }],
    ['a light is at most 0.3', { id: 'l', kind: 'led', x: 0.5, y: 0.5 }, { kind: 'size' }, { x: W, y: H }, { size: 0.3 }],
    ['a circle is at least 0.02', { id: 'c', kind: 'circle', x: 0.5, y: 0.5 }, { kind: 'size' }, { x: 0.5 * W, y: 0.5 * H }, { r: 0.02 }],
    ['a line end follows the pointer', { id: 'ln', kind: 'line', x1: 0.1, y1: 0.5, x2: 0.9, y2: 0.5 }, { kind: 'end', end: 2 }, { x: 0.8 * W, y: 0.2 * H }, { x1: 0.1, x2: 0.8, y2: 0.2 }],
    ['a polyline point follows the pointer', { id: 'p', kind: 'polyline', points: [{ x: 0, y: 0 }, { x: 1, y: 1 }] }, { kind: 'point', index: 1 }, { x: 0.5 * W, y: 0.25 * H }, { points: [{ x: 0, y: 0 }, { x: 0.5, y: 0.25 }] }],
  ] as Array<[string, DrawingElement, HandleRef, { x: number; y: number }, Record<string, unknown>]>)('%s', (_name, el, ref, pointer, expected) => {
    const moved = dragHandle(el, ref, pointer, opts) as unknown as Record<string, unknown>;
    for (const [field, value] of Object.entries(expected)) {
      if (typeof value === 'number') expect(moved[field]).toBeCloseTo(value, 9);
      else expect(moved[field]).toEqual(value);
    }
  });

  it('Shift makes a rectangle square in millimetres, still inside the face', () => {
    const square = dragHandle(rect({ x: 0.1, y: 0.1, w: 0.1, h: 0.1 }), { kind: 'size' }, { x: 0.3 * W, y: 0.5 * H }, { ...opts, shift: true }) as Extract<DrawingElement, { w: number }>;
    expect(square.w * faceMm.width).toBeCloseTo(square.h * faceMm.height, 9);
    expect(square.y + square.h).toBeLessThanOrEqual(1 + 1e-12);
  });

  it('Shift keeps a line end on the axis nearer the pointer', () => {
    const line = dragHandle({ id: 'ln', kind: 'line', x1: 0.1, y1: 0.5, x2: 0.9, y2: 0.5 }, { kind: 'end', end: 2 }, { x: 0.7 * W, y: 0.52 * H }, { ...opts, shift: true });
    expect(line).toMatchObject({ x2: 0.7, y2: 0.5 });
  });

  it('a linked twin follows a resize', () => {
    const elements = [rect({ mirrorLinkId: 't', mirrorAxis: 'x' }), rect({ id: 't', x: 0.5, mirrorLinkId: 'r', mirrorAxis: 'x' })];
    const [, twin] = dragHandleIn(elements, 'r', { kind: 'size' }, { x: 0.3 * W, y: 0.4 * H }, opts) as Array<Extract<DrawingElement, { w: number }>>;
    expect(twin.x).toBeCloseTo(1 - 0.2 - twin.w, 9);
  });

  it('puts each kind\'s handle where dragging it back to that place changes nothing', () => {
    for (const kind of ['rect', 'led', 'circle', 'text', 'vent-grille', 'power-symbol'] as NewElementKind[]) {
      const el = newElement(kind, {});
      const [handle] = elementHandles(el, W, H);
      const same = dragHandle(el, handle.ref, handle, opts) as unknown as Record<string, number>;
      const original = el as unknown as Record<string, number>;
      for (const field of ['x', 'y', 'w', 'h', 'size', 'r']) if (typeof original[field] === 'number') expect(same[field], `${kind}.${field}`).toBeCloseTo(original[field], 6);
    }
  });
});

// Random moves and handle drags, far pointers included: every number stays finite, every size
// within its range, and a single dragged or resized box inside the face.
describe('random drags', () => {
  const rng = (seed: number) => () => {
    seed = (seed * 1103515245 + 12345) % 2147483648;
    return seed / 2147483648;
  };
  const KINDS: NewElementKind[] = ['rect', 'triangle', 'vent-grille', 'vent-slots', 'power-symbol', 'led', 'circle', 'text', 'line'];
  const numbers = (value: unknown): number[] =>
    typeof value === 'number' ? [value] : Array.isArray(value) ? value.flatMap(numbers) : value && typeof value === 'object' ? Object.values(value).flatMap(numbers) : [];

  it('keep 2,000 steps finite and in range', () => {
    const random = rng(7);
    let elements: DrawingElement[] = KINDS.map((kind) => newElement(kind, {}));
    elements.push({ id: 'poly', kind: 'polyline', points: [{ x: 0.1, y: 0.1 }, { x: 0.4, y: 0.6 }, { x: 0.8, y: 0.2 }] });
    const far = () => (random() - 0.5) * (random() < 0.1 ? 1e6 : 4);
    for (let step = 0; step < 2000; step += 1) {
      const el = elements[Math.floor(random() * elements.length)];
      if (random() < 0.5) {
        elements = dragSelection(elements, [el.id], far(), far());
        if ('w' in el) {
          const moved = elements.find((e) => e.id === el.id) as Extract<DrawingElement, { w: number }>;
          expect(moved.x).toBeGreaterThanOrEqual(0);
          expect(moved.x + moved.w).toBeLessThanOrEqual(1 + 1e-9);
          expect(moved.y + moved.h).toBeLessThanOrEqual(1 + 1e-9);
        }
      } else {
        const handles = elementHandles(el, W, H);
        if (handles.length === 0) continue;
        const handle = handles[Math.floor(random() * handles.length)];
        elements = dragHandleIn(elements, el.id, handle.ref, { x: far() * W, y: far() * H }, { ...opts, shift: random() < 0.3 });
        const after = elements.find((e) => e.id === el.id) as unknown as Record<string, number>;
        if ('w' in el) {
          expect(after.w).toBeGreaterThanOrEqual(MIN_BOX_SIZE);
          expect(after.x + after.w).toBeLessThanOrEqual(1 + 1e-9);
          expect(after.y + after.h).toBeLessThanOrEqual(1 + 1e-9);
        }
        const range = { led: ['size', 0.02, 0.3], circle: ['r', 0.02, 0.4], text: ['size', 0.03, 0.3] }[el.kind as 'led' | 'circle' | 'text'] as [string, number, number] | undefined;
        if (range) expect(after[range[0]] >= range[1] && after[range[0]] <= range[2], `${el.kind} ${after[range[0]]}`).toBe(true);
      }
      for (const value of numbers(elements)) expect(Number.isFinite(value), `step ${step}`).toBe(true);
    }
  });
});

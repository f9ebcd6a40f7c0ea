import { describe, expect, it } from 'vitest';
import { buildEntityGrid } from '../drawing/grid';
import type { DrawingLayer, VectorEntity } from '../drawing/model';
import { renderEntitiesToCanvas, SEGMENTS_PER_STROKE, SELECTION_COLOR, type RenderOptions } from './renderEntities';

interface Stroke {
  color: string;
  width: number;
  /** One text per traced figure, e.g. "M0,0 L10,0". */
  figures: string[];
  segments: number;
}

/** A 2D context that records what each stroke() draws, figure by figure. */
function recordingContext() {
  const strokes: Stroke[] = [];
  let figures: string[] = [];
  let segments = 0;
  const state = { strokeStyle: '', lineWidth: 1 };
  const append = (text: string) => {
    if (figures.length === 0) figures.push(text);
    else figures[figures.length - 1] += ` ${text}`;
  };
  const context = {
    setTransform() {},
    clearRect() {},
    get strokeStyle() {
      return state.strokeStyle;
    },
    set strokeStyle(value: string) {
      state.strokeStyle = value;
    },
    get lineWidth() {
      return state.lineWidth;
    },
    set lineWidth(value: number) {
      state.lineWidth = value;
    },
    beginPath() {
      figures = [];
      segments = 0;
    },
    moveTo(x: number, y: number) {
      figures.push(`M${x},${y}`);
    },
    lineTo(x: number, y: number) {
      append(`L${x},${y}`);
      segments += 1;
    },
    arc(cx: number, cy: number, r: number, a0: number, a1: number) {
      append(`A${cx},${cy},${r},${a0.toFixed(3)},${a1.toFixed(3)}`);
      segments += 1;
    },
    closePath() {
      append('Z');
      segments += 1;
    },
    stroke() {
      strokes.push({ color: state.strokeStyle, width: state.lineWidth, figures, segments });
    },
  };
  return { context: context as unknown as CanvasRenderingContext2D, strokes };
}

const figuresByColor = (strokes: Stroke[]) => {
  const out: Record<string, string[]> = {};
  for (const s of strokes) (out[`${s.color} ×${s.width}`] ??= []).push(...s.figures);
  for (const key of Object.keys(out)) out[key].sort();
  return out;
};

const layers: DrawingLayer[] = [
  { name: 'WALLS', visible: true, color: '#ff0000' },
  { name: 'HIDDEN', visible: false, color: '#00ff00' },
  { name: 'FURNITURE', visible: true, color: '#0000ff', colorOverride: '#123456' },
];

// Indexes: 0 wall line, 1 hidden line, 2 furniture circle, 3 closed furniture polyline, 4 text,
// 5 deleted wall line, 6 line on a layer the plan does not list, 7 wall arc, 8 wall line far away.
const fixture: VectorEntity[] = [
  { kind: 'line', layer: 'WALLS', x1: 0, y1: 0, x2: 10, y2: 0 },
  { kind: 'line', layer: 'HIDDEN', x1: 0, y1: 5, x2: 10, y2: 5 },
  { kind: 'circle', layer: 'FURNITURE', cx: 50, cy: 50, r: 5 },
  { kind: 'polyline', layer: 'FURNITURE', closed: true, points: [{ x: 20, y: 20 }, { x: 30, y: 20 }, { x: 30, y: 30 }] },
  { kind: 'text', layer: 'WALLS', x: 40, y: 40, value: 'Sala', height: 5, rotation: 0 },
  { kind: 'line', layer: 'WALLS', x1: 0, y1: 90, x2: 10, y2: 90 },
  { kind: 'line', layer: 'UNLISTED', x1: 60, y1: 60, x2: 70, y2: 70 },
  { kind: 'arc', layer: 'WALLS', cx: 80, cy: 80, r: 10, startAngle: 0, endAngle: Math.PI / 2 },
  { kind: 'line', layer: 'WALLS', x1: 900, y1: 900, x2: 910, y2: 900 },
];

const base: RenderOptions = {
  region: { minX: 0, minY: 0, maxX: 100, maxY: 100, scale: 1 },
  bitmapWidth: 200,
  bitmapHeight: 200,
  layers,
  colorByLayer: true,
  defaultStrokeColor: '#0f172a',
  deleted: new Set([5]),
  selected: new Set([0, 3]),
};

describe('drawing the entities of a region', () => {
  const wallLine = 'M0,0 L10,0';
  const circle = 'M55,50 A50,50,5,0.000,6.283';
  const polyline = 'M20,20 L30,20 L30,30 Z';
  const unlisted = 'M60,60 L70,70';
  const arc = 'M90,80 A80,80,10,0.000,1.571';

  it.each([
    [
      'by layer colour, the override first',
      { colorByLayer: true },
      { '#ff0000 ×0.5': [arc, wallLine].sort(), '#123456 ×0.5': [circle, polyline].sort(), '#0f172a ×0.5': [unlisted], [`${SELECTION_COLOR} ×1`]: [polyline, wallLine].sort() },
    ],
    [
      'in the plain colour',
      { colorByLayer: false, selected: new Set<number>() },
      { '#0f172a ×0.5': [arc, circle, polyline, unlisted, wallLine].sort() },
    ],
  ])('traces every shown figure once %s; hidden layers, texts and deleted entities never', (_name, change, expected) => {
    const grid = buildEntityGrid(fixture, 1000, 1000);
    const { context, strokes } = recordingContext();
    const found = renderEntitiesToCanvas(context, fixture, { ...base, ...change, grid });
    expect(figuresByColor(strokes)).toEqual(expected);
    // The far line is outside the region and texts are not in the grid: both left out before tracing.
    expect(found).toBe(7);
  });

  it('draws the same without a grid, the far line falling outside the bitmap', () => {
    const { context, strokes } = recordingContext();
    renderEntitiesToCanvas(context, fixture, { ...base, colorByLayer: false, selected: new Set() });
    expect(figuresByColor(strokes)['#0f172a ×0.5']).toContain('M900,900 L910,900');
  });

  it('strokes a large plan in short paths, never one path of everything', () => {
    const many: VectorEntity[] = Array.from({ length: 1000 }, (_, i) =>
      i % 2 === 0
        ? { kind: 'line', layer: 'WALLS', x1: i, y1: 0, x2: i, y2: 10 }
        : { kind: 'polyline', layer: 'WALLS', closed: false, points: [{ x: i, y: 0 }, { x: i, y: 5 }, { x: i + 1, y: 5 }] },
    );
    const { context, strokes } = recordingContext();
    renderEntitiesToCanvas(context, many, { ...base, region: { minX: 0, minY: 0, maxX: 1000, maxY: 10, scale: 1 }, deleted: undefined, selected: undefined });
    expect(strokes.flatMap((s) => s.figures)).toHaveLength(1000);
    expect(strokes.length).toBeGreaterThanOrEqual(1500 / SEGMENTS_PER_STROKE);
    expect(Math.max(...strokes.map((s) => s.segments))).toBeLessThanOrEqual(SEGMENTS_PER_STROKE + 2);
  });
});

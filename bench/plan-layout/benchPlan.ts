// A seeded 500,000-entity floor plan for the plan benchmarks: 120 m × 80 m in millimetres, 20
// layers, five of them flagged as obstacles holding about 150,000 wall segments (lines, open and
// closed polylines, door arcs), the rest texts, circles, lines and polylines of furniture and notes.
import { buildEntityGrid, type EntityGrid } from '../../src/components/DeviceLayout/drawing/grid';
import type { DrawingLayer, VectorEntity } from '../../src/components/DeviceLayout/drawing/model';
import { seededRandom } from '../../src/utils/seededRandom';

export const PLAN_WIDTH = 120_000;
export const PLAN_HEIGHT = 80_000;
const ENTITY_COUNT = 500_000;
const WALL_SEGMENTS = 150_000;
export const OBSTACLE_LAYERS = ['A-WALL', 'A-WALL-INT', 'A-COLS', 'A-DOOR', 'A-GLAZ'];
const OTHER_LAYERS = Array.from({ length: 15 }, (_, i) => `X-LAYER-${i + 1}`);

export interface BenchPlan {
  entities: VectorEntity[];
  layers: DrawingLayer[];
  grid: EntityGrid;
  wallSegments: number;
}

export function benchPlan(seed = 20261217): BenchPlan {
  const rand = seededRandom(seed);
  const at = (span: number) => Math.round(rand() * span);
  const entities: VectorEntity[] = [];
  let wallSegments = 0;
  while (wallSegments < WALL_SEGMENTS) {
    const x = at(PLAN_WIDTH);
    const y = at(PLAN_HEIGHT);
    const length = 300 + at(1500);
    const kind = rand();
    if (kind < 0.55) {
      const horizontal = rand() < 0.5;
      entities.push({ kind: 'line', layer: 'A-WALL', x1: x, y1: y, x2: horizontal ? x + length : x, y2: horizontal ? y : y + length });
      wallSegments += 1;
    } else if (kind < 0.7) {
      entities.push({ kind: 'line', layer: 'A-GLAZ', x1: x, y1: y, x2: x + length, y2: y + at(800) });
      wallSegments += 1;
    } else if (kind < 0.85) {
      const side = 200 + at(400);
      entities.push({ kind: 'polyline', layer: 'A-COLS', closed: true, points: [{ x, y }, { x: x + side, y }, { x: x + side, y: y + side }, { x, y: y + side }] });
      wallSegments += 4;
    } else if (kind < 0.95) {
      entities.push({ kind: 'polyline', layer: 'A-WALL-INT', closed: false, points: [{ x, y }, { x: x + length, y }, { x: x + length, y: y + length }] });
      wallSegments += 2;
    } else {
      const start = rand() * Math.PI * 2;
      entities.push({ kind: 'arc', layer: 'A-DOOR', cx: x, cy: y, r: 900, startAngle: start, endAngle: start + Math.PI / 2 });
      wallSegments += 12;
    }
  }
  while (entities.length < ENTITY_COUNT) {
    const layer = OTHER_LAYERS[entities.length % OTHER_LAYERS.length];
    const x = at(PLAN_WIDTH);
    const y = at(PLAN_HEIGHT);
    const kind = rand();
    if (kind < 0.3) entities.push({ kind: 'text', layer, x, y, value: `T${entities.length}`, height: 250, rotation: 0 });
    else if (kind < 0.5) entities.push({ kind: 'circle', layer, cx: x, cy: y, r: 100 + at(400) });
    else if (kind < 0.8) entities.push({ kind: 'line', layer, x1: x, y1: y, x2: x + at(1000), y2: y + at(1000) });
    else entities.push({ kind: 'polyline', layer, closed: rand() < 0.5, points: [{ x, y }, { x: x + at(800), y }, { x: x + at(800), y: y + at(800) }] });
  }
  const layers: DrawingLayer[] = [...OBSTACLE_LAYERS, ...OTHER_LAYERS].map((name, i) => ({ name, visible: true, color: '#94a3b8', obstacle: i < OBSTACLE_LAYERS.length }));
  return { entities, layers, grid: buildEntityGrid(entities, PLAN_WIDTH, PLAN_HEIGHT), wallSegments };
}

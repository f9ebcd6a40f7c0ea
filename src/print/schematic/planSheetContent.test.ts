import { describe, expect, it } from 'vitest';
import type { Connection, Device } from '../../project/records';
import type { CableRender, Point } from '../../routing/types';
import { planSheetContent } from './planSheetContent';
import type { LaidOutDrawing, PrintDevice } from './printLayout';

const printed = (id: string, x: number, y: number, w = 100, h = 60): PrintDevice =>
  ({ device: { id, label: id } as Device, placed: { id, x, y, rotation: 0 }, type: { width: w, height: h, ports: [] }, color: null, rect: { minX: x, minY: y, maxX: x + w, maxY: y + h }, guest: false }) as PrintDevice;

const route = (id: string, code: string, points: Point[], labelAt: Point | null = null): CableRender<Connection> =>
  ({ connection: { id, code } as Connection, points, hopPoints: [], d: '', labelPos: labelAt ? { ...labelAt, vertical: false } : null, extraPaths: [], fromMissingPortId: null, toMissingPortId: null, segmentMarkers: [], renderSegments: null }) as CableRender<Connection>;

// A tile owning x 0…1000 of a drawing, seen through a viewport 200 wider on each side.
const owned = { minX: 0, minY: 0, maxX: 1000, maxY: 600 };
const viewport = { minX: -200, minY: -100, maxX: 1200, maxY: 700 };

function drawing(): LaidOutDrawing {
  return {
    key: 'zone:Sala',
    title: 'Sala',
    zoneLabel: 'Sala',
    filter: ['Sala'],
    devices: [printed('inside', 850, 200), printed('straddling', 920, 400), printed('neighbour', 1100, 200), printed('near', 1230, 500), printed('far', 1400, 200)],
    connections: [],
    routes: [
      // Leaves the tile to the right: its label, placed outside, moves onto the part inside.
      route('leaving', 'OUT-1', [{ x: 900, y: 300 }, { x: 1150, y: 300 }], { x: 1100, y: 300 }),
      // Runs only through the overlap: drawn nowhere on this tile, and its label goes.
      route('overlap', 'OVL-1', [{ x: 1100, y: 260 }, { x: 1100, y: 500 }], { x: 1100, y: 380 }),
      route('beyond', 'FAR-1', [{ x: 1400, y: 100 }, { x: 1600, y: 100 }], { x: 1500, y: 100 }),
    ],
  };
}

describe('what a plan sheet draws', () => {
  it('shows the devices within 60 and the cables within 30 of its viewport', () => {
    const content = planSheetContent(drawing(), { kind: 'overview', viewport, owned: null });
    expect(content.devices.map((d) => d.id)).toEqual(['inside', 'straddling', 'neighbour', 'near']);
    expect(content.renders.map((r) => r.connection.id)).toEqual(['leaving', 'overlap']);
    expect(content.bounds).toEqual({ x: -200, y: -100, width: 1400, height: 800 });
    expect(content.cableClipRects).toBeNull();
    expect(content.extraLabels).toBeNull();
  });

  it('clips the cables of a tile to its area and to its own devices grown by 24, whatever devices reach into it', () => {
    const content = planSheetContent(drawing(), { kind: 'detail', viewport, owned });
    // "straddling" crosses the edge with its centre inside; "neighbour" and "near" reach in from outside.
    expect(content.cableClipRects).toEqual([
      { x: 0, y: 0, width: 1000, height: 600 },
      { x: 826, y: 176, width: 148, height: 108 },
      { x: 896, y: 376, width: 148, height: 108 },
    ]);
    const labels = new Map(content.renders.map((r) => [r.connection.id, r.labelPos]));
    expect(labels.get('overlap')).toBeNull();
    const moved = labels.get('leaving')!;
    expect(moved.y).toBe(300);
    expect(moved.x).toBeGreaterThan(900);
    expect(moved.x).toBeLessThan(1000);
  });
});

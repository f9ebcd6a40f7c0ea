import { describe, expect, it } from 'vitest';
import type { CableRender } from '../../routing/types';
import { cullCables, cullDevices, cullKeyFor, cullRect, rectOfCullKey } from './culling';

const size = { width: 1000, height: 500 };
const boxOf = (d: { id: string; x: number; y: number }) => ({ x1: d.x, y1: d.y, x2: d.x + 100, y2: d.y + 50 });

function render(id: string, points: Array<[number, number]>, branch: Array<[number, number]> = []): CableRender {
  const toPoints = (list: Array<[number, number]>) => list.map(([x, y]) => ({ x, y }));
  return {
    connection: { id, fromDeviceId: null, fromPortId: null, toDeviceId: null, toPortId: null },
    points: toPoints(points),
    hopPoints: [],
    d: '',
    labelPos: null,
    extraPaths: branch.length ? [{ deviceId: 'd', portId: 'p', branchId: 'b', points: toPoints(branch), d: '', missingPortId: null, renderSegments: null, segmentMarkers: [] }] : [],
    fromMissingPortId: null,
    toMissingPortId: null,
    segmentMarkers: [],
    renderSegments: null,
  };
}

describe('culling', () => {
  it('starts at 60 visible devices, and only once the canvas has a size', () => {
    const v = { x: 0, y: 0, scale: 1 };
    expect(cullKeyFor(v, size, 59)).toBe('none');
    expect(cullKeyFor(v, null, 600)).toBe('none');
    expect(cullKeyFor(v, size, 60)).toBe('-500,-250,1500,750');
  });

  it('grows the view by half its size each way and snaps outward to half-view tiles, so small pans keep the key', () => {
    const v = { x: -130, y: -20, scale: 1 };
    // Visible 130..1130 × 20..520, grown to -370..1630 × -230..770, tiles 500 × 250.
    expect(cullRect(v, 1000, 500)).toEqual({ x1: -500, y1: -250, x2: 2000, y2: 1000 });
    expect(cullKeyFor({ ...v, x: -170 }, size, 100)).toBe(cullKeyFor(v, size, 100));
    expect(cullKeyFor({ ...v, x: 10 }, size, 100)).not.toBe(cullKeyFor(v, size, 100));
    expect(rectOfCullKey(cullKeyFor(v, size, 100))).toEqual(cullRect(v, 1000, 500));
  });

  it('keeps its key exactly while a view at any scale moves within a tile', () => {
    const v = { x: -4929.956029854235, y: -4917.6822020339, scale: 1.0749542399999998 };
    const keys = new Set(Array.from({ length: 30 }, (_, i) => cullKeyFor({ ...v, x: v.x - i * 0.37, y: v.y - i * 0.19 }, { width: 1190, height: 856 }, 100)));
    expect(keys.size).toBe(1);
  });

  it('draws devices whose box grown by 90 touches the rectangle, and always the ones it must', () => {
    const rect = { x1: 0, y1: 0, x2: 1000, y2: 1000 };
    const devices = [
      { id: 'inside', x: 10, y: 10 },
      { id: 'touching', x: 1090, y: 500 },
      { id: 'beyond', x: 1091, y: 500 },
      { id: 'selected-far', x: 9000, y: 9000 },
    ];
    expect(cullDevices(devices, boxOf, rect, new Set(['selected-far'])).map((d) => d.id)).toEqual(['inside', 'touching', 'selected-far']);
    expect(cullDevices(devices, boxOf, null, new Set())).toBe(devices);
  });

  it('draws cables whose route or any branch comes within 24 of the rectangle', () => {
    const rect = { x1: 0, y1: 0, x2: 1000, y2: 1000 };
    const renders = [
      render('near', [[1024, 50], [2000, 50]]),
      render('far', [[1025, 50], [2000, 50]]),
      render('by-branch', [[3000, 0], [4000, 0]], [[3000, 0], [500, 500]]),
      render('selected', [[5000, 5000], [6000, 5000]]),
    ];
    expect(cullCables(renders, rect, new Set(['selected'])).map((r) => r.connection.id)).toEqual(['near', 'by-branch', 'selected']);
  });
});

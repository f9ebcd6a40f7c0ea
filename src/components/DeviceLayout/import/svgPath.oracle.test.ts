import { SVGPathData } from 'svg-pathdata';
import { describe, expect, it } from 'vitest';
import type { Point } from '../drawing/model';
import { CURVE_POINTS, parseSvgPath } from './svgPath';

// A reference parser gives the end point of every command; the flattening must pass through each
// one at the right place: one point for lines, the last of 16 for curves and arcs.
function expectedEnds(d: string): Array<{ index: number; subpath: number; point: Point }> {
  const ends: Array<{ index: number; subpath: number; point: Point }> = [];
  let subpath = -1;
  let index = 0;
  let start: Point = { x: 0, y: 0 };
  for (const command of new SVGPathData(d).toAbs().normalizeHVZ(false).commands) {
    switch (command.type) {
      case SVGPathData.MOVE_TO:
        subpath += 1;
        index = 0;
        start = { x: command.x, y: command.y };
        ends.push({ index, subpath, point: start });
        break;
      case SVGPathData.CLOSE_PATH:
        index += 1;
        ends.push({ index, subpath, point: start });
        break;
      case SVGPathData.LINE_TO:
        index += 1;
        break;
      default:
        index += CURVE_POINTS;
    }
    if ('x' in command && command.type !== SVGPathData.MOVE_TO) ends.push({ index, subpath, point: { x: command.x, y: command.y } });
  }
  return ends;
}

const PATHS = [
  'M10 10 L50 10 L50 40 Z',
  'm5 5 10 0 0 10 -10 0z m30 0 h10 v10 h-10 z',
  'M0 0 C10 20 30 20 40 0 S70 -20 80 0 s20 20 30 0',
  'M0 0 Q10 20 20 0 T40 0 t20 0 q5 -10 10 0',
  'M0 0 A20 10 30 0 1 50 25 a5 5 0 1 0 10 0 A1 1 0 0 0 100 0',
  'M1e1,2E1l-5.5.5.25-3 3e0 1',
];

describe('SVG path flattening against a reference parser', () => {
  it.each(PATHS)('%s', (d) => {
    const subpaths = parseSvgPath(d);
    for (const end of expectedEnds(d)) {
      const point = subpaths[end.subpath].points[end.index];
      expect(point.x).toBeCloseTo(end.point.x, 6);
      expect(point.y).toBeCloseTo(end.point.y, 6);
    }
  });
});

// SVG path data flattened into polylines: curves and arcs become 16 points per segment, enough for
// walls and fixtures at plan scale and cheap to draw.
import type { Point } from '../drawing/model';

export const CURVE_POINTS = 16;

export interface SvgSubpath {
  points: Point[];
  closed: boolean;
}

const TOKEN = /[a-df-zA-DF-Z]|[-+]?(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?/g;

const cubic = (p0: number, p1: number, p2: number, p3: number, t: number) => {
  const u = 1 - t;
  return u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3;
};
const quadratic = (p0: number, p1: number, p2: number, t: number) => {
  const u = 1 - t;
  return u * u * p0 + 2 * u * t * p1 + t * t * p2;
};

/** Points of an elliptical arc after the start point, by the centre parameterisation of SVG. */
export function flattenSvgArc(from: Point, rxIn: number, ryIn: number, rotationDeg: number, largeArc: boolean, sweep: boolean, to: Point): Point[] {
  let rx = Math.abs(rxIn);
  let ry = Math.abs(ryIn);
  if (rx === 0 || ry === 0) return [{ ...to }];
  const phi = (rotationDeg * Math.PI) / 180;
  const cos = Math.cos(phi);
  const sin = Math.sin(phi);
  const dx = (from.x - to.x) / 2;
  const dy = (from.y - to.y) / 2;
  const x1p = cos * dx + sin * dy;
  const y1p = -sin * dx + cos * dy;
  const lambda = (x1p * x1p) / (rx * rx) + (y1p * y1p) / (ry * ry);
  if (lambda > 1) {
    rx *= Math.sqrt(lambda);
    ry *= Math.sqrt(lambda);
  }
  const numerator = rx * rx * ry * ry - rx * rx * y1p * y1p - ry * ry * x1p * x1p;
  const denominator = rx * rx * y1p * y1p + ry * ry * x1p * x1p;
  const sign = largeArc === sweep ? -1 : 1;
  const coefficient = denominator === 0 ? 0 : sign * Math.sqrt(Math.max(0, numerator / denominator));
  const cxp = (coefficient * rx * y1p) / ry;
  const cyp = (-coefficient * ry * x1p) / rx;
  const cx = cos * cxp - sin * cyp + (from.x + to.x) / 2;
  const cy = sin * cxp + cos * cyp + (from.y + to.y) / 2;
  const angle = (ux: number, uy: number, vx: number, vy: number) => Math.atan2(ux * vy - uy * vx, ux * vx + uy * vy);
  const start = angle(1, 0, (x1p - cxp) / rx, (y1p - cyp) / ry);
  let delta = angle((x1p - cxp) / rx, (y1p - cyp) / ry, (-x1p - cxp) / rx, (-y1p - cyp) / ry);
  if (!sweep && delta > 0) delta -= 2 * Math.PI;
  else if (sweep && delta < 0) delta += 2 * Math.PI;
  const points: Point[] = [];
  for (let k = 1; k <= CURVE_POINTS; k += 1) {
    const theta = start + (delta * k) / CURVE_POINTS;
    const ex = rx * Math.cos(theta);
    const ey = ry * Math.sin(theta);
    points.push({ x: cos * ex - sin * ey + cx, y: sin * ex + cos * ey + cy });
  }
  return points;
}

const ARGUMENTS: Readonly<Record<string, number>> = { m: 2, l: 2, h: 1, v: 1, c: 6, s: 4, q: 4, t: 2, a: 7, z: 0 };

export function parseSvgPath(d: string): SvgSubpath[] {
  const tokens = d.match(TOKEN) ?? [];
  const subpaths: SvgSubpath[] = [];
  let current: SvgSubpath | null = null;
  let x = 0;
  let y = 0;
  let startX = 0;
  let startY = 0;
  let command = '';
  let previous = '';
  let lastControl = null as Point | null;
  let i = 0;
  const isNumber = (token: string | undefined) => token !== undefined && !/^[a-zA-Z]$/.test(token);
  const push = (point: Point) => {
    if (!current) {
      current = { points: [{ x, y }], closed: false };
      subpaths.push(current);
    }
    current.points.push(point);
  };

  while (i < tokens.length) {
    if (!isNumber(tokens[i])) {
      command = tokens[i];
      i += 1;
      const lower = command.toLowerCase();
      if (!(lower in ARGUMENTS)) break;
      if (lower === 'z') {
        if (current) {
          const open = current as SvgSubpath;
          open.points.push({ x: startX, y: startY });
          open.closed = true;
          x = startX;
          y = startY;
          current = null;
        }
        previous = 'z';
        lastControl = null;
        continue;
      }
    } else if (command === '' || command.toLowerCase() === 'z') {
      break;
    }
    const lower = command.toLowerCase();
    const count = ARGUMENTS[lower];
    if (!isNumber(tokens[i])) continue;
    const args = tokens.slice(i, i + count).map(Number);
    i += count;
    const relative = command === lower;
    const ox = relative ? x : 0;
    const oy = relative ? y : 0;
    let control: Point | null = null;
    switch (lower) {
      case 'm':
        x = ox + args[0];
        y = oy + args[1];
        startX = x;
        startY = y;
        current = { points: [{ x, y }], closed: false };
        subpaths.push(current);
        // Further pairs after a move are lines.
        command = relative ? 'l' : 'L';
        break;
      case 'l':
        x = ox + args[0];
        y = oy + args[1];
        push({ x, y });
        break;
      case 'h':
        x = ox + args[0];
        push({ x, y });
        break;
      case 'v':
        y = oy + args[0];
        push({ x, y });
        break;
      case 'c':
      case 's': {
        const reflect: boolean = /^[cs]$/.test(previous) && lastControl !== null;
        const c1 = lower === 'c' ? { x: ox + args[0], y: oy + args[1] } : reflect ? { x: 2 * x - lastControl!.x, y: 2 * y - lastControl!.y } : { x, y };
        const rest = lower === 'c' ? args.slice(2) : args;
        const c2 = { x: ox + rest[0], y: oy + rest[1] };
        const end = { x: ox + rest[2], y: oy + rest[3] };
        for (let k = 1; k <= CURVE_POINTS; k += 1) {
          const t = k / CURVE_POINTS;
          push({ x: cubic(x, c1.x, c2.x, end.x, t), y: cubic(y, c1.y, c2.y, end.y, t) });
        }
        control = c2;
        x = end.x;
        y = end.y;
        break;
      }
      case 'q':
      case 't': {
        const reflect: boolean = /^[qt]$/.test(previous) && lastControl !== null;
        const c = lower === 'q' ? { x: ox + args[0], y: oy + args[1] } : reflect ? { x: 2 * x - lastControl!.x, y: 2 * y - lastControl!.y } : { x, y };
        const end = lower === 'q' ? { x: ox + args[2], y: oy + args[3] } : { x: ox + args[0], y: oy + args[1] };
        for (let k = 1; k <= CURVE_POINTS; k += 1) {
          const t = k / CURVE_POINTS;
          push({ x: quadratic(x, c.x, end.x, t), y: quadratic(y, c.y, end.y, t) });
        }
        control = c;
        x = end.x;
        y = end.y;
        break;
      }
      case 'a': {
        const end = { x: ox + args[5], y: oy + args[6] };
        for (const p of flattenSvgArc({ x, y }, args[0], args[1], args[2], args[3] !== 0, args[4] !== 0, end)) push(p);
        x = end.x;
        y = end.y;
        break;
      }
    }
    previous = lower;
    lastControl = control;
  }
  return subpaths;
}

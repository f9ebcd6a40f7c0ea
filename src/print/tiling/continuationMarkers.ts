// Where a cable leaves one tile for another: the leaving sheet gets an "out" marker where the run
// left it, the entered sheet an "in" marker where the run came in. Runs through dropped tiles
// (nothing printed there) connect the last kept tile left to the next one entered.
import { cellIndex } from './planPrintSheets';
import type { PrintSheet } from './types';

export interface CableRoute {
  connectionId: string;
  code: string | null;
  /** Null for the main run. */
  branchId: string | null;
  fromDeviceId: string | null;
  toDeviceId: string | null;
  points: ReadonlyArray<{ x: number; y: number }>;
}

export interface ContinuationMarker {
  direction: 'out' | 'in';
  point: { x: number; y: number };
  otherSheetId: string;
  farDeviceId: string | null;
  connectionId: string;
  code: string | null;
  branchId: string | null;
}

type Point = { x: number; y: number };

/** The segment a → b cut at every interior cut line it crosses. */
function splitAtCuts(a: Point, b: Point, xs: ReadonlyArray<number>, ys: ReadonlyArray<number>): Point[] {
  const ts: number[] = [];
  const add = (from: number, to: number, cuts: ReadonlyArray<number>) => {
    if (from === to) return;
    for (const c of cuts.slice(1, -1)) {
      const t = (c - from) / (to - from);
      if (t > 0 && t < 1) ts.push(t);
    }
  };
  add(a.x, b.x, xs);
  add(a.y, b.y, ys);
  ts.sort((p, q) => p - q);
  return [a, ...ts.map((t) => ({ x: a.x + (b.x - a.x) * t, y: a.y + (b.y - a.y) * t })), b];
}

export function continuationMarkers(details: ReadonlyArray<PrintSheet>, routes: ReadonlyArray<CableRoute>): Map<string, ContinuationMarker[]> {
  const out = new Map<string, ContinuationMarker[]>();
  const tiles = details.filter((s) => s.kind === 'detail' && s.tile && s.keyPlan);
  if (tiles.length < 2) return out;
  const { xs, ys } = tiles[0].keyPlan!.cuts;
  const at = new Map(tiles.map((s) => [`${s.tile!.col},${s.tile!.row}`, s]));
  const sheetAt = (p: Point) => {
    const col = cellIndex(xs, p.x);
    const row = cellIndex(ys, p.y);
    return col < 0 || row < 0 ? null : (at.get(`${col},${row}`) ?? null);
  };
  const seen = new Set<string>();
  const push = (sheet: PrintSheet, marker: ContinuationMarker) => {
    const key = `${marker.connectionId}|${marker.point.x.toFixed(2)},${marker.point.y.toFixed(2)}|${marker.direction}|${marker.otherSheetId}|${sheet.id}`;
    if (seen.has(key)) return;
    seen.add(key);
    out.set(sheet.id, [...(out.get(sheet.id) ?? []), marker]);
  };

  for (const route of routes) {
    let current: PrintSheet | null = null;
    let lastExit: Point | null = null;
    const pts = route.points;
    for (let i = 0; i + 1 < pts.length; i += 1) {
      const pieces = splitAtCuts(pts[i], pts[i + 1], xs, ys);
      for (let j = 0; j + 1 < pieces.length; j += 1) {
        const a = pieces[j];
        const b = pieces[j + 1];
        const sheet = sheetAt({ x: (a.x + b.x) / 2, y: (a.y + b.y) / 2 });
        if (!sheet) continue;
        if (current && sheet !== current) {
          const exit = lastExit ?? a;
          const common = { connectionId: route.connectionId, code: route.code, branchId: route.branchId };
          push(current, { ...common, direction: 'out', point: exit, otherSheetId: sheet.id, farDeviceId: route.toDeviceId });
          push(sheet, { ...common, direction: 'in', point: a, otherSheetId: current.id, farDeviceId: route.fromDeviceId });
        }
        current = sheet;
        lastExit = b;
      }
    }
  }
  for (const list of out.values()) list.sort((p, q) => p.point.y - q.point.y || p.point.x - q.point.x || (p.code ?? '').localeCompare(q.code ?? ''));
  return out;
}

// A plan's own quarter turn ("⟳ Ruota 90°"), as the screen shows it: the drawing turned clockwise
// about its centre. Prints work in these turned coordinates wherever a page is laid out, so that
// what is up on screen is up on paper.
import type { Bounds } from '../drawing/model';

export type QuarterTurn = 0 | 90 | 180 | 270;

/** The drawing's stored rotation as a quarter turn clockwise; the page only ever stores quarters. */
export function quarterTurnOf(degrees: unknown): QuarterTurn {
  const value = typeof degrees === 'number' && Number.isFinite(degrees) ? degrees : 0;
  return ((((Math.round(value / 90) % 4) + 4) % 4) * 90) as QuarterTurn;
}

export const addTurns = (a: QuarterTurn, b: QuarterTurn): QuarterTurn => ((a + b) % 360) as QuarterTurn;
export const undoTurn = (turn: QuarterTurn): QuarterTurn => ((360 - turn) % 360) as QuarterTurn;
/** True when the turn lays the drawing's width along the page's height. */
export const isSideways = (turn: QuarterTurn) => turn === 90 || turn === 270;

export interface Turn {
  turn: QuarterTurn;
  /** The drawing's centre, which the turn keeps in place. */
  cx: number;
  cy: number;
}

export function drawingTurn(drawing: { rotation?: unknown; width: number; height: number }): Turn {
  return { turn: quarterTurnOf(drawing.rotation), cx: drawing.width / 2, cy: drawing.height / 2 };
}

export const inverseTurn = (t: Turn): Turn => ({ ...t, turn: undoTurn(t.turn) });

/** A point of the drawing where the turned drawing puts it (y grows downwards, so 90° is clockwise). */
export function turnPoint(t: Turn, p: { x: number; y: number }): { x: number; y: number } {
  const dx = p.x - t.cx;
  const dy = p.y - t.cy;
  switch (t.turn) {
    case 90:
      return { x: t.cx - dy, y: t.cy + dx };
    case 180:
      return { x: t.cx - dx, y: t.cy - dy };
    case 270:
      return { x: t.cx + dy, y: t.cy - dx };
    default:
      return { x: p.x, y: p.y };
  }
}

/** The rectangle the turned rectangle covers; a quarter turn keeps it a rectangle. */
export function turnBounds(t: Turn, b: Bounds): Bounds {
  const a = turnPoint(t, { x: b.minX, y: b.minY });
  const c = turnPoint(t, { x: b.maxX, y: b.maxY });
  return { minX: Math.min(a.x, c.x), minY: Math.min(a.y, c.y), maxX: Math.max(a.x, c.x), maxY: Math.max(a.y, c.y) };
}

// Undo and redo of the port symbol editor: whole layer lists. Typing in a field of one layer keeps
// adding to one step while the edits of the same fields follow each other within 600 ms.
import type { ShapeLayer } from './portGlyphLayers';

export const COALESCE_MS = 600;

export interface ShapeHistory {
  undo: ReadonlyArray<ReadonlyArray<ShapeLayer>>;
  redo: ReadonlyArray<ReadonlyArray<ShapeLayer>>;
  lastEdit: { key: string; at: number } | null;
}

export const EMPTY_HISTORY: ShapeHistory = { undo: [], redo: [], lastEdit: null };

/** Records the layers before a change as one undo step; a new step ends any redo. */
export function pushSnapshot(history: ShapeHistory, before: ReadonlyArray<ShapeLayer>): ShapeHistory {
  return { undo: [...history.undo, before], redo: [], lastEdit: null };
}

/** Like `pushSnapshot`, except that a field edit continuing the previous one shares its step. */
export function pushFieldEdit(history: ShapeHistory, before: ReadonlyArray<ShapeLayer>, key: string, now: number): ShapeHistory {
  const last = history.lastEdit;
  if (last && last.key === key && now - last.at <= COALESCE_MS) return { ...history, lastEdit: { key, at: now } };
  return { undo: [...history.undo, before], redo: [], lastEdit: { key, at: now } };
}

export function undoStep(history: ShapeHistory, current: ReadonlyArray<ShapeLayer>): { history: ShapeHistory; layers: ReadonlyArray<ShapeLayer> } | null {
  if (history.undo.length === 0) return null;
  const layers = history.undo[history.undo.length - 1];
  return { layers, history: { undo: history.undo.slice(0, -1), redo: [...history.redo, current], lastEdit: null } };
}

export function redoStep(history: ShapeHistory, current: ReadonlyArray<ShapeLayer>): { history: ShapeHistory; layers: ReadonlyArray<ShapeLayer> } | null {
  if (history.redo.length === 0) return null;
  const layers = history.redo[history.redo.length - 1];
  return { layers, history: { undo: [...history.undo, current], redo: history.redo.slice(0, -1), lastEdit: null } };
}

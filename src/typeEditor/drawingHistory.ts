// Undo and redo of the drawing editor: whole snapshots of the elements and the body style. Edits of
// the same fields of one element that follow each other within 600 ms share one step.
import type { BodyStyle, DrawingElement } from './drawingModel';

export const COALESCE_MS = 600;

export interface DrawingSnapshot {
  elements: ReadonlyArray<DrawingElement>;
  bodyStyle: Partial<BodyStyle> | null;
}

export interface DrawingHistory {
  undo: ReadonlyArray<DrawingSnapshot>;
  redo: ReadonlyArray<DrawingSnapshot>;
  lastEdit: { key: string; at: number } | null;
}

export const EMPTY_DRAWING_HISTORY: DrawingHistory = { undo: [], redo: [], lastEdit: null };

/** Records the state before a change as one step; a new step ends any redo. */
export const pushDrawingStep = (history: DrawingHistory, before: DrawingSnapshot): DrawingHistory => ({ undo: [...history.undo, before], redo: [], lastEdit: null });

/** Like `pushDrawingStep`, except that an edit continuing the previous one (same key, within 600 ms) shares its step. */
export function pushDrawingFieldEdit(history: DrawingHistory, before: DrawingSnapshot, key: string, now: number): DrawingHistory {
  const last = history.lastEdit;
  if (last && last.key === key && now - last.at <= COALESCE_MS) return { ...history, lastEdit: { key, at: now } };
  return { undo: [...history.undo, before], redo: [], lastEdit: { key, at: now } };
}

export function undoDrawing(history: DrawingHistory, current: DrawingSnapshot): { history: DrawingHistory; snapshot: DrawingSnapshot } | null {
  if (history.undo.length === 0) return null;
  return { snapshot: history.undo[history.undo.length - 1], history: { undo: history.undo.slice(0, -1), redo: [...history.redo, current], lastEdit: null } };
}

export function redoDrawing(history: DrawingHistory, current: DrawingSnapshot): { history: DrawingHistory; snapshot: DrawingSnapshot } | null {
  if (history.redo.length === 0) return null;
  return { snapshot: history.redo[history.redo.length - 1], history: { undo: [...history.undo, current], redo: history.redo.slice(0, -1), lastEdit: null } };
}

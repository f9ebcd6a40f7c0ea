// Undo and redo of the editors that work on a whole value at a time (the port symbol's layers, a
// face drawing): each step keeps the value before a change. Typing in one field keeps adding to one
// step while the edits of the same field follow each other within 600 ms.

export const COALESCE_MS = 600;

export interface EditHistory<T> {
  undo: ReadonlyArray<T>;
  redo: ReadonlyArray<T>;
  lastEdit: { key: string; at: number } | null;
}

export const emptyHistory = <T>(): EditHistory<T> => ({ undo: [], redo: [], lastEdit: null });

/** Records the value before a change as one undo step; a new step ends any redo. */
export function pushSnapshot<T>(history: EditHistory<T>, before: T): EditHistory<T> {
  return { undo: [...history.undo, before], redo: [], lastEdit: null };
}

/** Like `pushSnapshot`, except that a field edit continuing the previous one shares its step. */
export function pushFieldEdit<T>(history: EditHistory<T>, before: T, key: string, now: number): EditHistory<T> {
  const last = history.lastEdit;
  if (last && last.key === key && now - last.at <= COALESCE_MS) return { ...history, lastEdit: { key, at: now } };
  return { undo: [...history.undo, before], redo: [], lastEdit: { key, at: now } };
}

export function undoStep<T>(history: EditHistory<T>, current: T): { history: EditHistory<T>; value: T } | null {
  if (history.undo.length === 0) return null;
  const value = history.undo[history.undo.length - 1];
  return { value, history: { undo: history.undo.slice(0, -1), redo: [...history.redo, current], lastEdit: null } };
}

export function redoStep<T>(history: EditHistory<T>, current: T): { history: EditHistory<T>; value: T } | null {
  if (history.redo.length === 0) return null;
  const value = history.redo[history.redo.length - 1];
  return { value, history: { undo: [...history.undo, current], redo: history.redo.slice(0, -1), lastEdit: null } };
}

// The drawing editor's working state: elements, body style, selection and the undo history. Nothing
// here writes to the project; saving hands the current drawing to the caller.
import { dragHandleIn, type HandleDragOptions, type HandleRef } from '../../typeEditor/elementHandles';
import { useCallback, useRef, useState } from 'react';
import type { BodyStyle, DrawingElement } from '../../typeEditor/drawingModel';
import { emptyHistory, pushFieldEdit, pushSnapshot, redoStep, undoStep, type EditHistory } from '../../typeEditor/editHistory';
import type { DrawingSnapshot } from '../../typeEditor/drawingModel';
import { dragSelection, removeElements, syncMirrorTwin } from '../../typeEditor/elementGeometry';
import type { SavedDrawing } from './drawingTarget';

export interface DrawingEditing {
  elements: ReadonlyArray<DrawingElement>;
  bodyStyle: Partial<BodyStyle> | null;
  selection: ReadonlyArray<string>;
  canUndo: boolean;
  canRedo: boolean;
  select: (id: string, toggle: boolean) => void;
  setSelection: (ids: ReadonlyArray<string>) => void;
  beginDrag: () => void;
  dragBy: (dx: number, dy: number) => void;
  dragHandleTo: (id: string, ref: HandleRef, pointer: { x: number; y: number }, options: HandleDragOptions) => void;
  endDrag: () => void;
  /** One undo step replacing the elements (and optionally the selection). */
  change: (elements: ReadonlyArray<DrawingElement>, selection?: ReadonlyArray<string>) => void;
  /** Merges fields into one element; repeated edits of the same fields within 600 ms are one step. */
  editElement: (id: string, patch: Partial<DrawingElement>) => void;
  editBody: (patch: Partial<BodyStyle>) => void;
  resetBody: () => void;
  removeSelection: () => void;
  undo: () => void;
  redo: () => void;
  revert: (saved: SavedDrawing) => void;
  /** Elements and body style replaced together as one undo step. */
  replaceDrawing: (drawing: SavedDrawing) => void;
}

export function useDrawingEditing(initial: SavedDrawing): DrawingEditing {
  const [state, setState] = useState<DrawingSnapshot & { selection: ReadonlyArray<string>; history: EditHistory<DrawingSnapshot> }>(() => ({ ...initial, selection: [], history: emptyHistory<DrawingSnapshot>() }));
  // The elements when the current drag began and whether its first step was recorded.
  const drag = useRef<{ start: ReadonlyArray<DrawingElement>; stepped: boolean } | null>(null);

  const snapshot = (s: DrawingSnapshot): DrawingSnapshot => ({ elements: s.elements, bodyStyle: s.bodyStyle });

  const select = useCallback((id: string, toggle: boolean) => {
    setState((s) => ({ ...s, selection: toggle ? (s.selection.includes(id) ? s.selection.filter((x) => x !== id) : [...s.selection, id]) : [id] }));
  }, []);
  const setSelection = useCallback((ids: ReadonlyArray<string>) => setState((s) => ({ ...s, selection: ids })), []);

  const latest = useRef(state);
  latest.current = state;
  const beginDrag = useCallback(() => {
    drag.current = { start: latest.current.elements, stepped: false };
  }, []);
  const dragBy = useCallback((dx: number, dy: number) => {
    const d = drag.current;
    if (!d) return;
    const first = !d.stepped;
    d.stepped = true;
    setState((s) => ({ ...s, history: first ? pushSnapshot(s.history, { elements: d.start, bodyStyle: s.bodyStyle }) : s.history, elements: dragSelection(d.start, s.selection, dx, dy) }));
  }, []);
  /** Moves a handle of the single selected element to the pointer, from where the drag began. */
  const dragHandleTo = useCallback((id: string, ref: HandleRef, pointer: { x: number; y: number }, options: HandleDragOptions) => {
    const d = drag.current;
    if (!d) return;
    const first = !d.stepped;
    d.stepped = true;
    setState((s) => ({ ...s, history: first ? pushSnapshot(s.history, { elements: d.start, bodyStyle: s.bodyStyle }) : s.history, elements: dragHandleIn(d.start, id, ref, pointer, options) }));
  }, []);
  const endDrag = useCallback(() => {
    drag.current = null;
  }, []);

  const change = useCallback((elements: ReadonlyArray<DrawingElement>, selection?: ReadonlyArray<string>) => {
    setState((s) => ({ ...s, history: pushSnapshot(s.history, snapshot(s)), elements, selection: selection ?? s.selection }));
  }, []);

  const editElement = useCallback((id: string, patch: Partial<DrawingElement>) => {
    setState((s) => {
      const key = `${id}:${Object.keys(patch).sort().join(',')}`;
      const elements = syncMirrorTwin(
        s.elements.map((e) => (e.id === id ? ({ ...e, ...patch } as DrawingElement) : e)),
        id,
      );
      return { ...s, history: pushFieldEdit(s.history, snapshot(s), key, Date.now()), elements };
    });
  }, []);

  const editBody = useCallback((patch: Partial<BodyStyle>) => {
    setState((s) => ({ ...s, history: pushFieldEdit(s.history, snapshot(s), `body:${Object.keys(patch).sort().join(',')}`, Date.now()), bodyStyle: { ...(s.bodyStyle ?? {}), ...patch } }));
  }, []);
  const resetBody = useCallback(() => setState((s) => ({ ...s, bodyStyle: null })), []);

  const removeSelection = useCallback(() => {
    setState((s) => (s.selection.length === 0 ? s : { ...s, history: pushSnapshot(s.history, snapshot(s)), elements: removeElements(s.elements, new Set(s.selection)), selection: [] }));
  }, []);

  const undo = useCallback(() => {
    setState((s) => {
      const step = undoStep(s.history, snapshot(s));
      return step ? { ...s, ...step.value, history: step.history, selection: [] } : s;
    });
  }, []);
  const redo = useCallback(() => {
    setState((s) => {
      const step = redoStep(s.history, snapshot(s));
      return step ? { ...s, ...step.value, history: step.history, selection: [] } : s;
    });
  }, []);
  const replaceDrawing = useCallback((drawing: SavedDrawing) => {
    setState((s) => ({ ...s, history: pushSnapshot(s.history, snapshot(s)), elements: drawing.elements, bodyStyle: drawing.bodyStyle, selection: [] }));
  }, []);
  const revert = useCallback((saved: SavedDrawing) => setState((s) => ({ ...s, elements: saved.elements, bodyStyle: saved.bodyStyle, selection: [] })), []);

  return {
    elements: state.elements,
    bodyStyle: state.bodyStyle,
    selection: state.selection,
    canUndo: state.history.undo.length > 0,
    canRedo: state.history.redo.length > 0,
    select,
    setSelection,
    beginDrag,
    dragBy,
    dragHandleTo,
    endDrag,
    change,
    editElement,
    editBody,
    resetBody,
    removeSelection,
    undo,
    redo,
    revert,
    replaceDrawing,
  };
}

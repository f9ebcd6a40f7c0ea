import { describe, expect, it } from 'vitest';
import type { DrawingElement } from './drawingModel';
import { EMPTY_DRAWING_HISTORY, pushDrawingFieldEdit, pushDrawingStep, redoDrawing, undoDrawing, type DrawingSnapshot } from './drawingHistory';

const snap = (color: string): DrawingSnapshot => ({ elements: [{ id: 'l', kind: 'led', x: 0.5, y: 0.5, color } as DrawingElement], bodyStyle: null });

describe('the drawing history', () => {
  it.each([
    ['three quick edits of one field', [0, 200, 400], 'color', 1],
    ['two edits 700 ms apart', [0, 700], 'color', 2],
  ])('records %s as the right number of steps', (_name, times, key, steps) => {
    let history = EMPTY_DRAWING_HISTORY;
    times.forEach((at, i) => (history = pushDrawingFieldEdit(history, snap(`#${i}`), `l:${key}`, at)));
    expect(history.undo).toHaveLength(steps);
    expect(history.undo[0]).toEqual(snap('#0'));
  });

  it('undoes and redoes whole snapshots; a new step ends the redo', () => {
    let history = pushDrawingStep(EMPTY_DRAWING_HISTORY, snap('a'));
    const undone = undoDrawing(history, snap('b'))!;
    expect(undone.snapshot).toEqual(snap('a'));
    const redone = redoDrawing(undone.history, snap('a'))!;
    expect(redone.snapshot).toEqual(snap('b'));
    history = pushDrawingStep(undone.history, snap('a'));
    expect(redoDrawing(history, snap('c'))).toBeNull();
    expect(undoDrawing(EMPTY_DRAWING_HISTORY, snap('a'))).toBeNull();
  });
});

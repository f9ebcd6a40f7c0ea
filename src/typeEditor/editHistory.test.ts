import { describe, expect, it } from 'vitest';
import type { DrawingElement } from './drawingModel';
import type { DrawingSnapshot } from './drawingModel';
import { emptyHistory, pushFieldEdit, pushSnapshot, redoStep, undoStep } from './editHistory';

const snap = (color: string): DrawingSnapshot => ({ elements: [{ id: 'l', kind: 'led', x: 0.5, y: 0.5, color } as DrawingElement], bodyStyle: null });

describe('the drawing history', () => {
  it.each([
    ['three quick edits of one field', [0, 200, 400], 'color', 1],
    ['two edits 700 ms apart', [0, 700], 'color', 2],
  ])('records %s as the right number of steps', (_name, times, key, steps) => {
    let history = emptyHistory<DrawingSnapshot>();
    times.forEach((at, i) => (history = pushFieldEdit(history, snap(`#${i}`), `l:${key}`, at)));
    expect(history.undo).toHaveLength(steps);
    expect(history.undo[0]).toEqual(snap('#0'));
  });

  it('undoes and redoes whole snapshots; a new step ends the redo', () => {
    let history = pushSnapshot(emptyHistory<DrawingSnapshot>(), snap('a'));
    const undone = undoStep(history, snap('b'))!;
    expect(undone.value).toEqual(snap('a'));
    const redone = redoStep(undone.history, snap('a'))!;
    expect(redone.value).toEqual(snap('b'));
    history = pushSnapshot(undone.history, snap('a'));
    expect(redoStep(history, snap('c'))).toBeNull();
    expect(undoStep(emptyHistory<DrawingSnapshot>(), snap('a'))).toBeNull();
  });
});

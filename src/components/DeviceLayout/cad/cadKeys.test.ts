import { describe, expect, it, vi } from 'vitest';
import { cadKeyAction, type EntityKeyActions } from './cadKeys';

const entities = (over: Partial<EntityKeyActions> = {}): EntityKeyActions => ({
  hasEntitySelection: false,
  deleteEntities: vi.fn(),
  clearEntities: vi.fn(),
  canUndoDeletion: false,
  canRedoDeletion: false,
  undoDeletion: vi.fn(),
  redoDeletion: vi.fn(),
  ...over,
});
const controller = (selection: string[], hasClipboard = false) => ({ selection, hasClipboard, items: [{}] as never[], run: vi.fn(), selectAll: vi.fn(), clear: vi.fn() });
const key = (k: string, mods: { ctrl?: boolean; shift?: boolean } = {}) => ({ key: k, ctrlKey: !!mods.ctrl, metaKey: false, shiftKey: !!mods.shift });

describe('plan editor keys', () => {
  it.each([
    ['Ctrl+D duplicates the selection', key('d', { ctrl: true }), ['device:a'], { op: 'duplicate' }],
    ['Ctrl+C copies it', key('c', { ctrl: true }), ['zone:z'], { op: 'copy' }],
    ['an arrow nudges by one step, up is −y', key('ArrowUp'), ['zone:z'], { op: 'nudge', dx: 0, dy: -1 }],
    ['Shift+arrow nudges by ten', key('ArrowLeft', { shift: true }), ['zone:z'], { op: 'nudge', dx: -10, dy: 0 }],
    ['Delete deletes the selected items', key('Delete'), ['dimension:d'], { op: 'delete' }],
  ])('%s', (_name, event, selection, operation) => {
    const c = controller(selection);
    cadKeyAction(event, c, entities())!();
    expect(c.run).toHaveBeenCalledWith(operation);
  });

  it.each([
    ['nothing selected: arrows and Ctrl+D are not the editor’s', [key('ArrowUp'), key('d', { ctrl: true }), key('Delete'), key('Escape')]],
    ['Ctrl+V with an empty clipboard', [key('v', { ctrl: true })]],
    ['Ctrl+Z with no entity deletion to undo falls through to the project', [key('z', { ctrl: true }), key('z', { ctrl: true, shift: true })]],
  ])('%s', (_name, events) => {
    for (const event of events) expect(cadKeyAction(event, controller([]), entities())).toBeNull();
  });

  it('with imported entities selected, Delete and Escape act on them; Ctrl+Z undoes a deletion only when one is recorded', () => {
    const e = entities({ hasEntitySelection: true, canUndoDeletion: true });
    const c = controller(['zone:z']);
    expect(cadKeyAction(key('Delete'), c, e)).toBe(e.deleteEntities);
    expect(cadKeyAction(key('Escape'), c, e)).toBe(e.clearEntities);
    expect(cadKeyAction(key('z', { ctrl: true }), c, e)).toBe(e.undoDeletion);
    expect(cadKeyAction(key('z', { ctrl: true, shift: true }), c, e)).toBeNull();
  });
});

import { cleanup, render } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { UndoRedoKeys } from './UndoRedoKeys';

afterEach(cleanup);

/** Renders the keys beside one focused control and presses Ctrl+Z, then Ctrl+Y. */
function pressOn(markup: string) {
  const undo = vi.fn();
  const redo = vi.fn();
  render(<UndoRedoKeys undo={undo} redo={redo} />);
  const host = document.createElement('div');
  host.innerHTML = markup;
  document.body.append(host);
  const control = host.firstElementChild as HTMLElement;
  control.focus();
  expect(document.activeElement).toBe(control);
  const z = new KeyboardEvent('keydown', { key: 'z', ctrlKey: true, bubbles: true, cancelable: true });
  control.dispatchEvent(z);
  control.dispatchEvent(new KeyboardEvent('keydown', { key: 'y', ctrlKey: true, bubbles: true, cancelable: true }));
  host.remove();
  return { undone: undo.mock.calls.length, redone: redo.mock.calls.length, browserUndoKept: !z.defaultPrevented };
}

describe('Ctrl+Z and Ctrl+Y on the project', () => {
  it.each([
    ['a check box', '<input type="checkbox">'],
    ['a radio button', '<input type="radio">'],
    ['a range slider', '<input type="range">'],
    ['a colour picker', '<input type="color">'],
    ['a select', '<select><option>a</option></select>'],
    ['a button', '<button type="button">ok</button>'],
  ])('undo and redo the project while %s has focus', (_name, markup) => {
    expect(pressOn(markup)).toEqual({ undone: 1, redone: 1, browserUndoKept: false });
  });

  it.each([
    ['a text field', '<input type="text">'],
    ['a field without a type', '<input>'],
    ['a number field', '<input type="number">'],
    ['a search field', '<input type="search">'],
    ['a text area', '<textarea></textarea>'],
    ['editable text', '<div contenteditable="true" tabindex="0">testo</div>'],
  ])('leave %s its own undo', (_name, markup) => {
    expect(pressOn(markup)).toEqual({ undone: 0, redone: 0, browserUndoKept: true });
  });
});

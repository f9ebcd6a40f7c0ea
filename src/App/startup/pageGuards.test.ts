import { afterEach, describe, expect, it } from 'vitest';
import { installFileDropGuard } from './fileDropGuard';
import { updatePlaceholderHint } from './placeholderHints';
import { readFileSync } from 'node:fs';
import path from 'node:path';

function dragEvent(type: string, types: string[]) {
  const event = new Event(type, { bubbles: true, cancelable: true }) as DragEvent;
  Object.defineProperty(event, 'dataTransfer', { value: { types, dropEffect: 'copy' } });
  return event;
}

describe('file-drop guard', () => {
  it('refuses file drags outside drop zones and leaves other drags and handled ones alone', () => {
    const remove = installFileDropGuard(window);
    const over = dragEvent('dragover', ['Files']);
    window.dispatchEvent(over);
    expect(over.defaultPrevented).toBe(true);
    expect(over.dataTransfer!.dropEffect).toBe('none');
    const text = dragEvent('dragover', ['text/plain']);
    window.dispatchEvent(text);
    expect(text.defaultPrevented).toBe(false);
    const handled = dragEvent('dragover', ['Files']);
    handled.preventDefault();
    window.dispatchEvent(handled);
    expect(handled.dataTransfer!.dropEffect).toBe('copy');
    const drop = dragEvent('drop', ['Files']);
    window.dispatchEvent(drop);
    expect(drop.defaultPrevented).toBe(true);
    remove();
  });
});

describe('placeholder hints', () => {
  function input(width: number, attrs: Record<string, string> = {}) {
    const el = document.createElement('input');
    el.placeholder = 'Dispositivo, codice, cavo';
    Object.defineProperty(el, 'clientWidth', { value: width });
    for (const [k, v] of Object.entries(attrs)) el.setAttribute(k, v);
    document.body.append(el);
    return el;
  }
  afterEach(() => (document.body.innerHTML = ''));

  it.each([
    [121, false],
    [121.5, true],
  ])('a placeholder measuring %s px in 120 px of room gets a hint: %s', (measured, hinted) => {
    const el = input(120);
    updatePlaceholderHint(el, () => measured);
    expect(el.hasAttribute('data-placeholder-hint')).toBe(hinted);
    expect(el.title).toBe(hinted ? el.placeholder : '');
  });

  it('removes its own hint when there is room again and never touches a title of its own', () => {
    const el = input(120);
    updatePlaceholderHint(el, () => 200);
    updatePlaceholderHint(el, () => 50);
    expect(el.hasAttribute('title')).toBe(false);
    const titled = input(120, { title: 'Cerca' });
    updatePlaceholderHint(titled, () => 200);
    expect(titled.title).toBe('Cerca');
  });
});

describe('theme script', () => {
  const script = readFileSync(path.resolve(import.meta.dirname, '../../../public/theme-init.js'), 'utf8');
  const run = (storage: Pick<Storage, 'getItem'>) => {
    document.documentElement.removeAttribute('data-theme');
    new Function('localStorage', 'document', script)(storage, document);
    return document.documentElement.getAttribute('data-theme');
  };

  it.each([
    ['dark', null],
    ['light', 'light'],
    ['blue', 'light'],
    [null, 'light'],
  ])('stored %s gives data-theme %s', (stored, expected) => {
    expect(run({ getItem: () => stored })).toBe(expected);
  });

  it('falls back to light when storage cannot be read', () => {
    expect(run({ getItem: () => { throw new Error('denied'); } })).toBe('light');
  });
});

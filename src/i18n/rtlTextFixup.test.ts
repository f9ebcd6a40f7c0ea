import { afterEach, describe, expect, it } from 'vitest';
import { installRtlTextFixup } from './rtlTextFixup';

const nextFrame = () => new Promise((resolve) => requestAnimationFrame(() => resolve(undefined)));

afterEach(() => {
  document.body.innerHTML = '';
  document.documentElement.removeAttribute('dir');
});

describe('installRtlTextFixup', () => {
  it('does nothing in a left-to-right page', () => {
    document.body.innerHTML = '<span id="code">CB-01</span>';
    installRtlTextFixup()();
    expect(document.getElementById('code')!.hasAttribute('data-ltr')).toBe(false);
  });

  it('marks Latin-only runs, leaves mixed text, fields and canvases alone, and follows changes', async () => {
    document.documentElement.setAttribute('dir', 'rtl');
    document.body.innerHTML = `
      <p id="para"><span id="code">CB-01-A</span> <b>כבל</b></p>
      <span id="mixed">כבל CB-01</span>
      <div id="block"><div>nested block</div></div>
      <svg><text id="svg-text">CB-02</text></svg>
      <div data-role="schematic-canvas"><span id="on-canvas">CB-03</span></div>
      <textarea id="field">CB-04</textarea>`;
    const remove = installRtlTextFixup();
    const marked = (id: string) => document.getElementById(id)!.hasAttribute('data-ltr');
    expect(marked('code')).toBe(true);
    expect(marked('para')).toBe(false);
    expect(marked('mixed')).toBe(false);
    expect(marked('block')).toBe(false);
    expect(marked('on-canvas')).toBe(false);
    expect(marked('field')).toBe(false);
    expect(marked('svg-text')).toBe(false);

    document.getElementById('code')!.textContent = 'רק עברית';
    const added = document.createElement('span');
    added.id = 'added';
    added.textContent = '192.168.1.10';
    document.body.append(added);
    await nextFrame();
    await nextFrame();
    expect(marked('code')).toBe(false);
    expect(marked('added')).toBe(true);
    remove();
  });
});

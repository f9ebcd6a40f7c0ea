import { afterEach, describe, expect, it } from 'vitest';
import { waitForSheetReady } from './sheetReady';

/** A document font set whose faces start loading when a sheet is laid out, as browsers do. */
function fontsStartingOnLayout(sheet: HTMLElement) {
  let finish = () => {};
  const fonts = { status: 'loaded', ready: new Promise<void>((resolve) => (finish = resolve)) };
  Object.defineProperty(document, 'fonts', { configurable: true, value: fonts });
  sheet.getBoundingClientRect = () => {
    fonts.status = 'loading';
    return new DOMRect();
  };
  return () => {
    fonts.status = 'loaded';
    finish();
  };
}

const settled = async (promise: Promise<unknown>) => {
  let done = false;
  void promise.then(() => (done = true));
  for (let i = 0; i < 10; i += 1) await Promise.resolve();
  return done;
};

afterEach(() => {
  delete (document as { fonts?: unknown }).fonts;
});

describe('sheet readiness', () => {
  it('lays the sheet out and waits for the typefaces that starts loading', async () => {
    const sheet = document.createElement('div');
    const fontsLoaded = fontsStartingOnLayout(sheet);
    const ready = waitForSheetReady(sheet);
    expect(await settled(ready)).toBe(false);
    fontsLoaded();
    expect(await settled(ready)).toBe(true);
  });

  it('does not wait when the typefaces of the laid-out sheet are already there', async () => {
    const sheet = document.createElement('div');
    Object.defineProperty(document, 'fonts', { configurable: true, value: { status: 'loaded', ready: new Promise(() => {}) } });
    expect(await settled(waitForSheetReady(sheet))).toBe(true);
  });
});

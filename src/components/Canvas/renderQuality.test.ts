import { afterEach, describe, expect, it, vi } from 'vitest';

const KEY = 'quorl-render-quality';

/** A fresh copy of the store module, reading whatever storage holds now. */
async function freshStore() {
  vi.resetModules();
  return import('./renderQuality');
}

afterEach(() => {
  localStorage.clear();
  vi.restoreAllMocks();
});

describe('the screen quality store', () => {
  it.each([
    ['nothing stored', null, 'auto'],
    ['a known value', 'performance', 'performance'],
    ['junk', 'ultra', 'auto'],
    ['a value in another case', 'Full', 'auto'],
  ])('reads %s as it should', async (_name, stored, expected) => {
    if (stored !== null) localStorage.setItem(KEY, stored);
    const store = await freshStore();
    expect(store.getRenderQuality()).toBe(expected);
  });

  it('follows another window: a change of its key, a cleared storage, but not other keys', async () => {
    const store = await freshStore();
    const stop = store.installRenderQualitySync(window);
    const { renderHook } = await import('@testing-library/react');
    const hook = renderHook(() => store.useRenderQuality());

    localStorage.setItem(KEY, 'full');
    window.dispatchEvent(new StorageEvent('storage', { key: 'something-else' }));
    expect(hook.result.current).toBe('auto');
    window.dispatchEvent(new StorageEvent('storage', { key: KEY }));
    await vi.waitFor(() => expect(hook.result.current).toBe('full'));
    localStorage.clear();
    window.dispatchEvent(new StorageEvent('storage', { key: null }));
    await vi.waitFor(() => expect(hook.result.current).toBe('auto'));
    stop();
    localStorage.setItem(KEY, 'performance');
    window.dispatchEvent(new StorageEvent('storage', { key: KEY }));
    expect(hook.result.current).toBe('auto');
  });

  it('keeps a choice for the page when storage refuses it, and ignores junk', async () => {
    const store = await freshStore();
    vi.spyOn(Storage.prototype, 'setItem').mockImplementation(() => {
      throw new Error('quota');
    });
    store.setRenderQuality('performance');
    expect(store.getRenderQuality()).toBe('performance');
    store.setRenderQuality('turbo');
    expect(store.getRenderQuality()).toBe('performance');
  });
});

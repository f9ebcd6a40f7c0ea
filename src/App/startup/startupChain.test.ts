import { afterEach, describe, expect, it, vi } from 'vitest';
import { runStartupChain } from './startupChain';
import { LIBRARY_CACHE_TIMEOUT_MESSAGE, openLibraryCacheWithin } from './libraryCacheStep';

afterEach(() => {
  vi.useRealTimers();
  vi.restoreAllMocks();
  delete globalThis.__quorlDeviceWipeResult;
});

describe('runStartupChain', () => {
  it('runs each step only after the previous one settled, in order', async () => {
    const log: string[] = [];
    const step = (name: string) => async () => {
      log.push(`${name} start`);
      await new Promise((resolve) => setTimeout(resolve, 5));
      log.push(`${name} end`);
    };
    await runStartupChain({
      window,
      runWipe: async () => {
        await step('wipe')();
        return { ok: true, failed: [] };
      },
      loadLanguage: step('language'),
      openLibraryCache: step('library'),
      importMain: async () => log.push(`main with wipe ${JSON.stringify(globalThis.__quorlDeviceWipeResult)}`),
    });
    expect(log).toEqual([
      'wipe start', 'wipe end', 'language start', 'language end', 'library start', 'library end',
      'main with wipe {"ok":true,"failed":[]}',
    ]);
  });

  it('carries on after a rejected wipe, a failed language load and a failed library cache', async () => {
    vi.spyOn(console, 'warn').mockImplementation(() => {});
    const importMain = vi.fn(async () => undefined);
    await runStartupChain({
      window,
      runWipe: () => Promise.reject(new Error('boom')),
      loadLanguage: () => Promise.reject(new Error('no table')),
      openLibraryCache: () => Promise.reject(new Error('quota')),
      importMain,
    });
    expect(globalThis.__quorlDeviceWipeResult).toBeNull();
    expect(importMain).toHaveBeenCalledOnce();
  });

  it('passes a failure to load the main module on to its caller', async () => {
    await expect(
      runStartupChain({ window, runWipe: async () => null, loadLanguage: async () => {}, importMain: () => Promise.reject(new Error('404')) }),
    ).rejects.toThrow('404');
  });

  it('installs the composition guard first: composing keys never reach shortcuts', async () => {
    const shortcut = vi.fn();
    window.addEventListener('keydown', shortcut);
    await runStartupChain({ window, runWipe: async () => null, loadLanguage: async () => {}, importMain: async () => {} });
    window.dispatchEvent(new KeyboardEvent('keydown', { key: 'k', isComposing: true }));
    window.dispatchEvent(new KeyboardEvent('keydown', { key: 'Process', keyCode: 229 }));
    expect(shortcut).not.toHaveBeenCalled();
    window.dispatchEvent(new KeyboardEvent('keydown', { key: 'k' }));
    expect(shortcut).toHaveBeenCalledOnce();
    window.removeEventListener('keydown', shortcut);
  });
});

describe('openLibraryCacheWithin', () => {
  it('gives up after the limit, tells the opening to stop and logs why', async () => {
    vi.useFakeTimers();
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
    let signal!: AbortSignal;
    const done = openLibraryCacheWithin((s) => {
      signal = s;
      return new Promise(() => {});
    });
    await vi.advanceTimersByTimeAsync(7999);
    expect(signal.aborted).toBe(false);
    await vi.advanceTimersByTimeAsync(1);
    await done;
    expect(signal.aborted).toBe(true);
    expect(warn).toHaveBeenCalledWith('[library] IndexedDB cache unavailable, using localStorage', new Error(LIBRARY_CACHE_TIMEOUT_MESSAGE));
  });

  it('settles as soon as the cache opened', async () => {
    const warn = vi.spyOn(console, 'warn');
    await openLibraryCacheWithin(async () => 'cache');
    expect(warn).not.toHaveBeenCalled();
  });
});

import { afterEach, describe, expect, it, vi } from 'vitest';
import { runStartupChain } from './startupChain';
import { openLibraryCache, resetLibraryCacheForTests } from '../../storage/libraryCache';

afterEach(() => {
  vi.useRealTimers();
  vi.restoreAllMocks();
  delete globalThis.__quorlDeviceWipeResult;
});

describe('runStartupChain', () => {
  it('runs the wipe first, the language and the library cache side by side, the main module last', async () => {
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
      'wipe start', 'wipe end', 'language start', 'library start', 'language end', 'library end',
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

describe('the library cache step', () => {
  it('goes on to the main module once a library cache that never answers gives up after 8 s', async () => {
    vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout'] });
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
    const silent = { open: () => ({}) } as unknown as IDBFactory;
    const importMain = vi.fn(async () => undefined);
    const started = runStartupChain({
      window,
      runWipe: async () => null,
      loadLanguage: async () => {},
      openLibraryCache: () => openLibraryCache({ indexedDB: silent, localStorage, locks: null, openChannel: null }),
      importMain,
    });
    await vi.advanceTimersByTimeAsync(7999);
    expect(importMain).not.toHaveBeenCalled();
    await vi.advanceTimersByTimeAsync(1);
    await started;
    expect(importMain).toHaveBeenCalledOnce();
    expect(warn.mock.calls).toEqual([['[library] IndexedDB cache unavailable, using localStorage', new Error('IndexedDB did not answer in time')]]);
    resetLibraryCacheForTests();
  });
});

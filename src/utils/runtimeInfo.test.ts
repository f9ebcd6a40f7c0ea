import { afterEach, describe, expect, it, vi } from 'vitest';
import { coarsePlatform, getRuntimeInfo, isDesktop, resetRuntimeInfoForTests } from './runtimeInfo';
import { randomUuid } from './randomIds';

afterEach(() => {
  delete window.__QUORL_DESKTOP__;
  delete window.__QUORL_IPC__;
  resetRuntimeInfoForTests();
});

describe('coarsePlatform', () => {
  it.each([
    [{ userAgent: 'Mozilla/5.0 (iPhone; CPU iPhone OS 17_0 like Mac OS X)' }, 'iOS'],
    [{ platform: 'MacIntel', userAgent: 'Mozilla/5.0 (Macintosh; Intel Mac OS X 10_15_7)', maxTouchPoints: 5 }, 'iOS'],
    [{ platform: 'MacIntel', userAgent: 'Mozilla/5.0 (Macintosh; Intel Mac OS X 10_15_7)', maxTouchPoints: 0 }, 'macOS'],
    [{ platform: 'Linux armv8l', userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 8)' }, 'Android'],
    [{ platform: 'Win32', userAgent: 'Mozilla/5.0 (Windows NT 10.0; Win64; x64)' }, 'Windows'],
    [{ platform: 'Linux x86_64', userAgent: 'Mozilla/5.0 (X11; Linux x86_64)' }, 'Linux'],
    [{ userAgentData: { platform: 'Windows' } }, 'Windows'],
    [{}, 'other'],
  ])('%j is %s', (nav, expected) => {
    expect(coarsePlatform(nav)).toBe(expected);
  });
});

describe('getRuntimeInfo', () => {
  it('describes the web app with the build version', async () => {
    expect(await getRuntimeInfo()).toMatchObject({ version: '1.2.4', runtime: 'web', arch: null, mode: 'production', distribution: 'direct' });
  });

  it('asks the desktop shell for its version once and keeps the answer', async () => {
    const invoke = vi.fn(async () => '2.0.0');
    window.__QUORL_DESKTOP__ = true;
    window.__QUORL_IPC__ = { invoke, Channel: class {} as never };
    expect(isDesktop()).toBe(true);
    expect((await getRuntimeInfo()).version).toBe('2.0.0');
    await getRuntimeInfo();
    expect(invoke).toHaveBeenCalledOnce();
    expect(invoke).toHaveBeenCalledWith('plugin:app|version', undefined, undefined);
  });

  it('keeps the build version when the shell cannot tell its own', async () => {
    window.__QUORL_DESKTOP__ = true;
    window.__QUORL_IPC__ = { invoke: () => Promise.reject('Command plugin:app|version not allowed by ACL'), Channel: class {} as never };
    expect(await getRuntimeInfo()).toMatchObject({ version: '1.2.4', runtime: 'desktop' });
  });

  it('reads a marker that throws as the web app', () => {
    Object.defineProperty(window, '__QUORL_DESKTOP__', { configurable: true, get: () => { throw new Error('no'); } });
    expect(isDesktop()).toBe(false);
  });
});

describe('randomUuid', () => {
  it('makes version-4 UUIDs without the platform helper too', () => {
    const original = Object.getOwnPropertyDescriptor(globalThis.crypto, 'randomUUID');
    Object.defineProperty(globalThis.crypto, 'randomUUID', { configurable: true, value: undefined });
    const ids = new Set(Array.from({ length: 50 }, randomUuid));
    for (const id of ids) expect(id).toMatch(/^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/);
    expect(ids.size).toBe(50);
    if (original) Object.defineProperty(globalThis.crypto, 'randomUUID', original);
    else delete (globalThis.crypto as { randomUUID?: unknown }).randomUUID;
  });
});

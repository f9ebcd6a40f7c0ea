import { describe, expect, it, vi } from 'vitest';
import { createRememberMeStorage, REMEMBER_KEY, type KeyValueStore } from './rememberMeStorage';

/** A web store that can be told to refuse writes, removals or reads. */
class FakeStore implements KeyValueStore {
  values = new Map<string, string>();
  refuseWrites = false;
  refuseRemovals = false;
  refuseReads = false;
  getItem(key: string) {
    if (this.refuseReads) throw new Error('SecurityError');
    return this.values.get(key) ?? null;
  }
  setItem(key: string, value: string) {
    if (this.refuseWrites) throw new DOMException('full', 'QuotaExceededError');
    this.values.set(key, value);
  }
  removeItem(key: string) {
    if (this.refuseRemovals) throw new Error('SecurityError');
    this.values.delete(key);
  }
}

function setup() {
  const local = new FakeStore();
  const session = new FakeStore();
  const storage = createRememberMeStorage({ local, session });
  return { local, session, storage };
}

const KEY = 'sb-127-auth-token';

describe('rememberMeStorage', () => {
  it.each([
    [null, true],
    ['1', true],
    ['0', false],
    ['yes', true],
  ])('reads the stored remember flag %s as remembered=%s', (stored, remembered) => {
    const { local, storage } = setup();
    if (stored !== null) local.values.set(REMEMBER_KEY, stored);
    expect(storage.isRemembered()).toBe(remembered);
  });

  it('counts an unreadable local store as remembered, and the override wins over the stored flag', () => {
    const { local, storage } = setup();
    local.refuseReads = true;
    expect(storage.isRemembered()).toBe(true);
    local.refuseReads = false;
    storage.setRemembered(false);
    expect(local.values.get(REMEMBER_KEY)).toBe('0');
    local.values.set(REMEMBER_KEY, '1');
    expect(storage.isRemembered()).toBe(false);
  });

  it('keeps a session that is not remembered in session storage only, and moves it when remembering is turned on', () => {
    const { local, session, storage } = setup();
    local.values.set(KEY, 'stale');
    storage.setRemembered(false);
    storage.setItem(KEY, 'tab-only');
    expect(session.values.get(KEY)).toBe('tab-only');
    expect(local.values.has(KEY)).toBe(false);

    storage.setRemembered(true);
    storage.setItem(KEY, 'kept');
    expect(local.values.get(KEY)).toBe('kept');
    expect(session.values.has(KEY)).toBe(false);
    expect(storage.getItem(KEY)).toBe('kept');
    expect(storage.isVolatile()).toBe(false);
  });

  it('falls back to session storage when local storage is full, and marks the key volatile', () => {
    const { local, session, storage } = setup();
    local.values.set(KEY, 'old');
    local.refuseWrites = true;
    storage.setItem(KEY, 'new');
    expect(session.values.get(KEY)).toBe('new');
    expect(local.values.has(KEY)).toBe(false);
    expect(storage.getItem(KEY)).toBe('new');
    expect(storage.isVolatile()).toBe(true);
  });

  it('keeps the session in memory when both stores refuse, and tells subscribers when that flips', () => {
    const { local, session, storage } = setup();
    const listener = vi.fn();
    storage.subscribe(listener);
    local.refuseWrites = true;
    session.refuseWrites = true;
    storage.setItem(KEY, 'memory');
    expect(storage.getItem(KEY)).toBe('memory');
    expect(storage.isVolatile()).toBe(true);
    expect(listener).toHaveBeenCalledTimes(1);

    storage.setItem(KEY, 'memory-2');
    expect(listener).toHaveBeenCalledTimes(1);

    local.refuseWrites = false;
    session.refuseWrites = false;
    storage.setItem(KEY, 'stored');
    expect(local.values.get(KEY)).toBe('stored');
    expect(storage.getItem(KEY)).toBe('stored');
    expect(storage.isVolatile()).toBe(false);
    expect(listener).toHaveBeenCalledTimes(2);
  });

  it('keeps a not-remembered session in memory when session storage refuses, never in local storage', () => {
    const { local, session, storage } = setup();
    storage.setRemembered(false);
    session.refuseWrites = true;
    storage.setItem(KEY, 'x');
    expect(local.values.has(KEY)).toBe(false);
    expect(storage.getItem(KEY)).toBe('x');
    expect(storage.isVolatile()).toBe(true);
  });

  it('reads a key whose removal failed as absent from that store', () => {
    const { local, storage } = setup();
    storage.setItem(KEY, 'token');
    local.refuseRemovals = true;
    storage.removeItem(KEY);
    expect(local.values.get(KEY)).toBe('token');
    expect(storage.getItem(KEY)).toBeNull();

    // A later successful write clears the mark.
    local.refuseRemovals = false;
    storage.setItem(KEY, 'again');
    expect(storage.getItem(KEY)).toBe('again');
  });

  it('removes a key everywhere, from memory too, and makes it non-volatile', () => {
    const { local, session, storage } = setup();
    local.refuseWrites = true;
    session.refuseWrites = true;
    storage.setItem(KEY, 'memory');
    storage.removeItem(KEY);
    expect(storage.getItem(KEY)).toBeNull();
    expect(storage.isVolatile()).toBe(false);
  });

  it('ignores a refused write of the remember flag', () => {
    const { local, storage } = setup();
    local.refuseWrites = true;
    expect(() => storage.setRemembered(false)).not.toThrow();
    expect(storage.isRemembered()).toBe(false);
  });
});

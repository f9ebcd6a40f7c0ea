import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { IDBFactory, IDBObjectStore } from 'fake-indexeddb';
import { createLibraryCache } from '../storage/libraryCache';
import { getDeviceType } from './deviceTypes';
import { resetLibraryEntries } from './libraryEntries';
import { librarySync, resetLibrarySyncForTests } from './sync/librarySync';
import { MemoryLibraryStorage } from './sync/localRecords';
import { FakeLibraryBackend } from './sync/testing/fakeLibraryBackend';
import { SCOPE } from './sync/testing/engineHarness';
import {
  flushTypeHistory,
  getTypeHistory,
  recordImportedTypes,
  resetTypeOverride,
  restoreTypeVersion,
  saveCustomType,
  saveTypeOverride,
} from './typeHistory';
import type { DeviceType } from './types';

const custom = (name: string, extra: Partial<DeviceType> = {}): DeviceType => ({ id: 'my-box', name, category: 'custom', width: 100, height: 60, color: '#335577', ru: 0, ports: [], ...extra });
const names = (id: string) => getTypeHistory(id).map((e) => [e.version, e.snapshot.name]);

beforeEach(() => {
  vi.useFakeTimers();
  resetLibraryEntries();
});
afterEach(() => vi.useRealTimers());

describe('type history', () => {
  it('records the built-in values on the first override, then the change 1,500 ms after the last edit', async () => {
    saveTypeOverride('switch-24p', { name: 'Switch A' });
    expect(names('switch-24p')).toEqual([[1, 'Switch 24 porte PoE']]);
    await vi.advanceTimersByTimeAsync(1_000);
    saveTypeOverride('switch-24p', { color: '#000000' });
    await vi.advanceTimersByTimeAsync(1_499);
    expect(getTypeHistory('switch-24p')).toHaveLength(1);
    await vi.advanceTimersByTimeAsync(1);
    expect(names('switch-24p')).toEqual([[1, 'Switch 24 porte PoE'], [2, 'Switch A']]);
    expect(getTypeHistory('switch-24p')[1].snapshot.color).toBe('#000000');
  });

  it('records nothing for a type that did not change, and nothing on a flush without pending edit', async () => {
    saveCustomType(custom('Box'));
    saveCustomType(custom('Box'));
    await vi.advanceTimersByTimeAsync(2_000);
    flushTypeHistory('my-box');
    expect(names('my-box')).toEqual([[1, 'Box']]);
  });

  it('records a new custom type at once and an edited one when flushed', () => {
    saveCustomType(custom('Box'));
    saveCustomType(custom('Box 2'));
    saveCustomType(custom('Box 3'));
    expect(getTypeHistory('my-box')).toHaveLength(1);
    flushTypeHistory('my-box');
    expect(names('my-box')).toEqual([[1, 'Box'], [2, 'Box 3']]);
  });

  it('restores a version as the type, and a reset back to the built-in values is a version too', () => {
    saveTypeOverride('switch-24p', { name: 'Renamed', ru: 2 });
    flushTypeHistory('switch-24p');
    const [builtin] = getTypeHistory('switch-24p');
    restoreTypeVersion('switch-24p', false, { ...builtin.snapshot, name: 'Restored' });
    expect(getDeviceType('switch-24p')).toMatchObject({ name: 'Restored', ru: 1 });
    resetTypeOverride('switch-24p');
    expect(getDeviceType('switch-24p').name).toBe('Switch 24 porte PoE');
    expect(names('switch-24p')).toEqual([[1, 'Switch 24 porte PoE'], [2, 'Renamed'], [3, 'Restored'], [4, 'Switch 24 porte PoE']]);

    saveCustomType(custom('Box', { ports: [{ id: 'p1', label: '1', type: 'lan', side: 'left', offset: 0.5 }] }));
    restoreTypeVersion('my-box', true, { id: 'my-box', name: 'Old box', ports: [] });
    expect(getDeviceType('my-box')).toMatchObject({ id: 'my-box', name: 'Old box', ports: [] });
  });

  it('fills in the signed-in author after writing the version', async () => {
    const backend = new FakeLibraryBackend();
    resetLibrarySyncForTests({ transport: backend.connect('user-7') });
    saveCustomType(custom('Box'));
    expect(getTypeHistory('my-box')[0].createdBy).toBeNull();
    await vi.advanceTimersByTimeAsync(0);
    expect(getTypeHistory('my-box')[0].createdBy).toBe('user-7');
  });
});

describe('recording imported types', () => {
  const imported = [custom('A', { id: 'imp-a' }), custom('B', { id: 'imp-b' })];

  it('writes each new type with its first version into the given scope, skipping those already there', async () => {
    expect(await recordImportedTypes(imported, SCOPE)).toBe(2);
    expect(await recordImportedTypes([...imported, custom('C', { id: 'imp-c' })], SCOPE)).toBe(1);
    expect(await recordImportedTypes(imported, SCOPE)).toBe(0);
    expect(librarySync.hasIn(SCOPE, 'custom_device', 'imp-c')).toBe(true);
    // Written into that scope, not the open one (none here).
    expect(librarySync.get('custom_device', 'imp-a')).toBeNull();
  });

  it('fails with its texts without a scope, or when the library cannot keep the types', async () => {
    await expect(recordImportedTypes(imported, '')).rejects.toThrow('recordImportedTypes: an explicit destination library scope is required');
    const full = new MemoryLibraryStorage();
    full.setItem = () => {
      throw new Error('quota');
    };
    resetLibrarySyncForTests({ storageFor: () => full });
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => undefined);
    await expect(recordImportedTypes(imported, SCOPE)).rejects.toThrow('Impossibile salvare i nuovi tipi dispositivo nella libreria: importazione annullata.');
    expect(warn).toHaveBeenCalledWith('[librarySync] persist failed (storage full/unavailable) — changes still apply for this session');
    warn.mockRestore();
  });

  it('fails when the library cache cannot store the types behind the page', async () => {
    vi.useRealTimers();
    const cache = await createLibraryCache({ indexedDB: new IDBFactory() });
    resetLibrarySyncForTests({ storageFor: () => cache });
    const put = IDBObjectStore.prototype.put;
    IDBObjectStore.prototype.put = function () {
      throw new DOMException('full', 'QuotaExceededError');
    };
    try {
      await expect(recordImportedTypes(imported, SCOPE)).rejects.toThrow('Impossibile salvare i nuovi tipi dispositivo nella libreria: importazione annullata.');
      expect(librarySync.status().persistError).not.toBeNull();
    } finally {
      IDBObjectStore.prototype.put = put;
      cache.close();
    }
  });
});

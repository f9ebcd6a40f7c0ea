import 'fake-indexeddb/auto';
import { IDBFactory } from 'fake-indexeddb';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { LOCAL_DATABASES, isAppStorageKey, runPendingDeviceWipe } from './deviceWipe';

function createDatabase(idb: IDBFactory, name: string): Promise<IDBDatabase> {
  return new Promise((resolve, reject) => {
    const request = idb.open(name, 1);
    request.onupgradeneeded = () => request.result.createObjectStore('rows');
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error);
  });
}

async function databaseNames(idb: IDBFactory): Promise<string[]> {
  return (await idb.databases()).map((db) => db.name!).sort();
}

afterEach(() => {
  localStorage.clear();
  sessionStorage.clear();
  vi.useRealTimers();
});

describe('runPendingDeviceWipe', () => {
  it.each([null, '0', 'true'])('touches nothing when the flag is %s', async (flag) => {
    const idb = new IDBFactory();
    await createDatabase(idb, 'quorl-revisions').then((db) => db.close());
    if (flag !== null) localStorage.setItem('quorl-device-wipe-pending', flag);
    localStorage.setItem('quorl-x', '1');
    expect(await runPendingDeviceWipe({ idb })).toBeNull();
    expect(await databaseNames(idb)).toEqual(['quorl-revisions']);
    expect(localStorage.getItem('quorl-x')).toBe('1');
  });

  it('deletes every database and application key, keeps others, then drops the flag', async () => {
    const idb = new IDBFactory();
    for (const name of [...LOCAL_DATABASES, 'not-ours']) (await createDatabase(idb, name)).close();
    localStorage.setItem('quorl-device-wipe-pending', '1');
    for (const key of ['quorl-language', 'ra-rivedirud-theme', 'sb-abc-auth-token', 'loglevel', 'other', 'xquorl-']) localStorage.setItem(key, 'v');
    sessionStorage.setItem('quorl-tab', 'v');
    sessionStorage.setItem('kept', 'v');
    expect(await runPendingDeviceWipe({ idb })).toEqual({ ok: true, failed: [] });
    expect(await databaseNames(idb)).toEqual(['not-ours']);
    expect(Object.keys(localStorage).sort()).toEqual(['other', 'xquorl-']);
    expect(Object.keys(sessionStorage)).toEqual(['kept']);
  });

  it('counts a database held open by another tab as failed once the wait ran out, and keeps the flag', async () => {
    const idb = new IDBFactory();
    for (const name of LOCAL_DATABASES) (await createDatabase(idb, name)).close();
    const held = await createDatabase(idb, 'quorl-attachments');
    held.onversionchange = null;
    localStorage.setItem('quorl-device-wipe-pending', '1');
    localStorage.setItem('quorl-language', 'de');
    expect(await runPendingDeviceWipe({ idb, timeoutMs: 50 })).toEqual({ ok: false, failed: ['quorl-attachments'] });
    expect(await databaseNames(idb)).toEqual(['quorl-attachments']);
    expect(localStorage.getItem('quorl-device-wipe-pending')).toBe('1');
    expect(localStorage.getItem('quorl-language')).toBeNull();
    held.close();
  });

  it('reports web storage that cannot be cleared, and skips databases without a factory', async () => {
    const local = {
      length: 1,
      key: () => 'quorl-x',
      getItem: () => '1',
      removeItem: () => {
        throw new Error('denied');
      },
    } as unknown as Storage;
    expect(await runPendingDeviceWipe({ local, session: undefined, idb: undefined })).toEqual({ ok: false, failed: ['web-storage'] });
  });

  it('returns null when the flag cannot be read', async () => {
    const local = { getItem: () => { throw new Error('denied'); } } as unknown as Storage;
    expect(await runPendingDeviceWipe({ local, idb: undefined })).toBeNull();
  });

  it.each([
    ['quorl-anything', true],
    ['ra-rivedirud-projects', true],
    ['sb-x', true],
    ['loglevel', true],
    ['loglevel2', false],
    ['Quorl-x', false],
  ])('%s is an application key: %s', (key, expected) => {
    expect(isAppStorageKey(key)).toBe(expected);
  });
});

// The front end's file service client against the running stand-in: a file goes up, comes back
// byte for byte, is then served from the device's cache, and nothing moves without a session.
import { IDBFactory, IDBKeyRange } from 'fake-indexeddb';
import { afterAll, beforeAll, describe, expect, it, vi } from 'vitest';
import { setActiveCloudClient } from '../../../src/storage/cloud/activeClient';
import { downloadProjectFile, FILE_CACHE_DB, FileStoreError, getCachedFile, uploadProjectFile } from '../../../src/storage/files';
import { backend, must, newClient, writerClient } from './support';

let projectId = '';

beforeAll(async () => {
  Object.assign(globalThis, { indexedDB: new IDBFactory(), IDBKeyRange });
  const owner = await writerClient('file-client');
  projectId = crypto.randomUUID();
  must(await owner.client.from('projects').insert({ id: projectId, owner_id: owner.user.id, name: 'File', project_bundle: { devices: [] }, schema_version: 2 }).select('id'));
  setActiveCloudClient(owner.client, backend.filesUrl);
});
afterAll(() => setActiveCloudClient(null));

/** Takes one file out of the device's cache, as a device that never saw it. */
function forgetCachedFile(fileId: string): Promise<void> {
  return new Promise((resolve, reject) => {
    const opening = indexedDB.open(FILE_CACHE_DB);
    opening.onerror = () => reject(opening.error);
    opening.onsuccess = () => {
      const db = opening.result;
      const tx = db.transaction('files', 'readwrite');
      tx.objectStore('files').delete(fileId);
      tx.oncomplete = () => {
        db.close();
        resolve();
      };
      tx.onerror = () => reject(tx.error);
    };
  });
}

describe('the project file client', () => {
  it('uploads, then serves the file from the cache without asking the service again', async () => {
    const bytes = new TextEncoder().encode('{"schemaVersion":1,"kind":"quorl-vector-geometry","entities":[]}');
    const file = new File([bytes], 'geometry.json.gz', { type: 'application/json' });
    const { fileId } = await uploadProjectFile({ projectId, fileKind: 'drawing_geometry', file });
    expect(await getCachedFile(fileId)).not.toBeNull();

    // A fresh device: the cache is empty, the service hands the bytes back.
    await forgetCachedFile(fileId);
    const fresh = await downloadProjectFile(fileId);
    expect(fresh?.fromCache).toBe(false);
    expect(new Uint8Array(await fresh!.blob.arrayBuffer())).toEqual(bytes);
    expect(fresh!.blob.type).toBe('application/json');

    const fetchSpy = vi.spyOn(globalThis, 'fetch');
    try {
      const cached = await downloadProjectFile(fileId);
      expect(cached?.fromCache).toBe(true);
      expect(fetchSpy).not.toHaveBeenCalled();
    } finally {
      fetchSpy.mockRestore();
    }
  });

  it('refuses to work without a session, and gives nothing for a file it cannot get', async () => {
    setActiveCloudClient(newClient(), backend.filesUrl);
    try {
      const failure = await uploadProjectFile({ projectId, fileKind: 'project_logo', file: new File(['x'], 'logo.png', { type: 'image/png' }) }).catch((error: unknown) => error);
      expect(failure).toBeInstanceOf(FileStoreError);
      expect([(failure as FileStoreError).status, (failure as FileStoreError).message]).toEqual([401, 'Accedi per gestire i file del progetto.']);
      expect(await downloadProjectFile(crypto.randomUUID())).toBeNull();
    } finally {
      const owner = await writerClient('file-client-2');
      setActiveCloudClient(owner.client, backend.filesUrl);
    }
  });
});

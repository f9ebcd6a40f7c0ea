// Runs in the page: times autosave, backup export and import of the synthetic project against
// writing and reading the same bytes as one plain IndexedDB record, in the same run.
import { setLocalDataOwner } from '../../src/storage/localDataOwner';
import { createProject } from '../../src/storage/projectStore';
import { bindPersistence, flushLocalSave, notifyPersistentMutation, unbindPersistence } from '../../src/storage/autosave';
import { putAttachmentBlob } from '../../src/storage/attachments';
import { exportProjectBackup, importProjectBackup } from '../../src/storage/backup';
import { syntheticBundle } from './syntheticProject';
import { paired, type Paired } from '../lib/paired';

function openPlainDb(): Promise<IDBDatabase> {
  return new Promise((resolve, reject) => {
    const request = indexedDB.open('bench-plain-record', 1);
    request.onupgradeneeded = () => request.result.createObjectStore('records', { keyPath: 'id' });
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error);
  });
}

/** Writes one record and reads it back, each in its own transaction. */
async function plainWriteRead(db: IDBDatabase, value: unknown): Promise<void> {
  await new Promise<void>((resolve, reject) => {
    const tx = db.transaction('records', 'readwrite');
    tx.objectStore('records').put({ id: 'one', value });
    tx.oncomplete = () => resolve();
    tx.onabort = () => reject(tx.error);
  });
  await new Promise<void>((resolve, reject) => {
    const request = db.transaction('records').objectStore('records').get('one');
    request.onsuccess = () => resolve();
    request.onerror = () => reject(request.error);
  });
}

export interface StorageBenchResult {
  devices: number;
  bundleChars: number;
  backupChars: number;
  autosave: Paired;
  exportBackup: Paired;
  importBackup: Paired;
}

export async function runStorageBench(deviceCount = 2000, runs = 21): Promise<StorageBenchResult> {
  setLocalDataOwner('bench-user');
  const attachmentIds: string[] = [];
  for (let i = 0; i < 20; i += 1) {
    attachmentIds.push(await putAttachmentBlob(new Blob([new Uint8Array(4096).fill(i)], { type: 'application/octet-stream' })));
  }
  let bundle = syntheticBundle(deviceCount, attachmentIds);
  const projectId = await createProject('Synthetic benchmark project', bundle);
  const plain = await openPlainDb();

  bindPersistence(projectId, () => bundle);
  let edits = 0;
  const autosave = await paired(
    runs,
    async () => {
      edits += 1;
      const devices = (bundle.devices as Array<Record<string, unknown>>).slice();
      devices[0] = { ...devices[0], label: `Synthetic device 0 edit ${edits}` };
      bundle = { ...bundle, devices };
      notifyPersistentMutation();
      if (!(await flushLocalSave())) throw new Error('autosave failed');
    },
    () => plainWriteRead(plain, bundle),
  );
  await unbindPersistence();

  const exported = await exportProjectBackup({ projectId, name: 'Synthetic benchmark project', bundle });
  const backupText = await exported.blob.text();
  // The export ends with the file's blob, which the caller hands to the save dialog.
  const exportBackup = await paired(
    runs,
    () => exportProjectBackup({ projectId, name: 'Synthetic benchmark project', bundle }),
    () => plainWriteRead(plain, backupText),
  );
  const importBackup = await paired(
    runs,
    async () => {
      const result = await importProjectBackup(backupText);
      if (!result.ok) throw new Error(result.error);
    },
    () => plainWriteRead(plain, backupText),
  );
  plain.close();

  return {
    devices: deviceCount,
    bundleChars: JSON.stringify(bundle).length,
    backupChars: backupText.length,
    autosave,
    exportBackup,
    importBackup,
  };
}

(globalThis as { runStorageBench?: typeof runStorageBench }).runStorageBench = runStorageBench;

// @vitest-environment node
import { readFileSync } from 'node:fs';
import { IDBObjectStore } from 'fake-indexeddb';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { freshStorageEnvironment } from '../testing/storageTestEnv';
import { setLocalDataOwner } from '../localDataOwner';
import { setProjectBackend } from '../projectBackend';
import { createProject, getProjectMeta, listProjectsDeviceWide, loadProjectBundle } from '../projectStore';
import { getRevisionSnapshot, putRevisionSnapshot, revisionSnapshotIds } from '../revisionSnapshots';
import { getAttachmentBlob, putAttachmentBlob } from '../attachments';
import { canonicalJson } from '../canonicalJson';
import { sha256Hex } from '../bytes';
import { encodeGeometryEnvelope } from '../files/geometryEnvelope';
import {
  backupFileName,
  writeProjectBackup,
  exportProjectBackup,
  importProjectBackup,
  installBackupFileFetcher,
  validateProjectBackup,
} from '.';
import { SAMPLE_BYTES, sampleBundle } from './backupTestProject';

type Rec = Record<string, any>;

async function exportSample(): Promise<{ text: string; projectId: string; bundle: Rec; keptBlob: string }> {
  setLocalDataOwner('user-a');
  const keptBlob = await putAttachmentBlob(new Blob([SAMPLE_BYTES], { type: 'application/x-test' }));
  const bundle = sampleBundle({ kept: keptBlob, gone: 'blob-no-longer-stored' });
  const projectId = await createProject('Sample: site/plan', bundle);
  await putRevisionSnapshot({ revisionId: 'rev-old-1', projectId, schemaVersion: 3, snapshot: { devices: [], note: 'one' } });
  await putRevisionSnapshot({ revisionId: 'rev-old-2', projectId, schemaVersion: 3, snapshot: { devices: [], note: 'two' } });
  const result = await exportProjectBackup({ projectId, name: 'Sample: site/plan', bundle, appVersion: '0.1.0' });
  expect(result.fileName).toBe('Sample- site-plan.quorl');
  expect(result.unavailable).toEqual({ attachments: ['att-gone'], revisions: ['rev-old-3'] });
  return { text: await result.blob.text(), projectId, bundle, keptBlob };
}

async function withIntegrity(backup: Rec): Promise<string> {
  const { integrity: _old, ...body } = backup;
  return JSON.stringify({ ...body, integrity: { algorithm: 'SHA-256', sha256: await sha256Hex(canonicalJson(body)) } });
}

async function countKeys(database: string, store: string): Promise<number> {
  const db: IDBDatabase = await new Promise((resolve, reject) => {
    const request = indexedDB.open(database);
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error);
  });
  const count = await new Promise<number>((resolve, reject) => {
    const request = db.transaction(store).objectStore(store).count();
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error);
  });
  db.close();
  return count;
}

/** Projects, blobs and snapshots on the device: the sample export leaves 1, 1 and 2. */
const storedCounts = async () => [
  (await listProjectsDeviceWide()).length,
  await countKeys('quorl-attachments', 'blobs'),
  await countKeys('quorl-revisions', 'snapshots'),
];

describe('project backups', () => {
  beforeEach(() => freshStorageEnvironment());

  it('fails the export when the attachment store cannot be read, instead of listing them as gone', async () => {
    setLocalDataOwner('user-a');
    const kept = await putAttachmentBlob(new Blob([SAMPLE_BYTES]));
    const bundle = sampleBundle({ kept, gone: 'blob-no-longer-stored' });
    const projectId = await createProject('Unreadable', bundle);
    const read = IDBObjectStore.prototype.get;
    const spy = vi.spyOn(IDBObjectStore.prototype, 'get').mockImplementation(function (this: IDBObjectStore, key: IDBValidKey | IDBKeyRange) {
      if (this.name === 'blobs') throw new DOMException('The disk could not be read', 'UnknownError');
      return read.call(this, key);
    });
    try {
      await expect(exportProjectBackup({ projectId, name: 'Unreadable', bundle })).rejects.toThrow('The disk could not be read');
      expect(await getAttachmentBlob(kept)).toBeNull();
    } finally {
      spy.mockRestore();
    }
    expect(await getAttachmentBlob(kept)).not.toBeNull();
  });

  it('round-trips a project with fresh revision and blob ids and every reference following them', async () => {
    const { text, bundle, keptBlob } = await exportSample();
    const file = JSON.parse(text);
    expect(Object.keys(file)).toEqual([
      'format', 'formatVersion', 'appVersion', 'exportedAt', 'project', 'bundle',
      'revisionSnapshots', 'attachments', 'unavailable', 'integrity',
    ]);
    expect(file.bundle).not.toHaveProperty('cloudProjectId');
    expect(file.bundle).not.toHaveProperty('accessToken');

    setLocalDataOwner('user-b');
    const result = await importProjectBackup(text);
    if (!result.ok) throw new Error(result.error);
    expect(result.unavailable).toEqual({ attachments: ['att-gone'], revisions: ['rev-old-3'] });
    expect((await getProjectMeta(result.projectId))?.name).toBe('Sample: site/plan');

    const imported = (await loadProjectBundle(result.projectId)) as Rec;
    const [r1, r2, r3] = imported.revisions.map((revision: Rec) => revision.id);
    expect([r1, r2, r3].every((id: string) => /^rev-[0-9a-f-]{36}$/.test(id))).toBe(true);
    expect(imported.revisions[1].restoredFrom).toBe(r1);
    expect(imported.auditEvents.map((event: Rec) => event.target.id)).toEqual([r1, r2, 'rev-old-1']);
    expect(imported.auditEvents[1].meta.preRestoreRevisionId).toBe(r1);

    const newBlob = imported.attachments[0].blobId;
    expect(newBlob).not.toBe(keptBlob);
    expect(new Uint8Array(await (await getAttachmentBlob(newBlob))!.arrayBuffer())).toEqual(SAMPLE_BYTES);
    expect(imported.attachments[1].blobId).toBe('blob-no-longer-stored');
    expect(await getRevisionSnapshot(r2, result.projectId)).toEqual({ schemaVersion: 3, snapshot: { devices: [], note: 'two' } });
    expect(await revisionSnapshotIds(result.projectId)).toEqual(new Set([r1, r2]));

    const { cloudProjectId: _c, accessToken: _a, ...portable } = bundle;
    const normalise = (b: Rec) => ({ ...b, revisions: b.revisions.map(({ id: _i, restoredFrom: _r, ...rest }: Rec) => rest),
      auditEvents: undefined, attachments: b.attachments.map(({ blobId: _b, ...rest }: Rec) => rest) });
    expect(normalise(imported)).toEqual(normalise(portable));

    const again = await importProjectBackup(text);
    if (!again.ok) throw new Error(again.error);
    const second = (await loadProjectBundle(again.projectId)) as Rec;
    expect(second.revisions[0].id).not.toBe(r1);
    expect(second.attachments[0].blobId).not.toBe(newBlob);
  });

  it('accepts reordered members and other indentation', async () => {
    const { text } = await exportSample();
    const file = JSON.parse(text);
    const reordered = Object.fromEntries(Object.entries(file).reverse());
    reordered.bundle = Object.fromEntries(Object.entries(file.bundle).reverse());
    const result = await importProjectBackup(JSON.stringify(reordered, null, 2));
    expect(result.ok).toBe(true);
  });

  const refusals: Array<[string, (file: Rec, text: string) => Promise<string> | string, string]> = [
    ['a changed byte', (_file, text) => text.replace(/"exportedAt":"(\d)/, (_m, d) => `"exportedAt":"${(Number(d) + 1) % 10}`),
      'Backup danneggiato: il controllo di integrità non corrisponde. Nulla è stato importato.'],
    ['a wrong hash', (file) => JSON.stringify({ ...file, integrity: { algorithm: 'SHA-256', sha256: '0'.repeat(64) } }),
      'Backup danneggiato: il controllo di integrità non corrisponde. Nulla è stato importato.'],
    ['no hash', (file) => JSON.stringify({ ...file, integrity: undefined }),
      'Backup danneggiato: il controllo di integrità non corrisponde. Nulla è stato importato.'],
    ['a truncated file', (_file, text) => text.slice(0, text.length - 10),
      'File non valido: non è un backup Quorl leggibile (file corrotto o troncato).'],
    ['another format', (file) => withIntegrity({ ...file, format: 'quorl-project-template' }),
      'File non valido: non è un backup di progetto Quorl (.quorl).'],
    ['a newer version', (file) => withIntegrity({ ...file, formatVersion: 2 }),
      'Backup creato da una versione più recente di Quorl: aggiorna l’app per importarlo.'],
    ['a fractional version', (file) => withIntegrity({ ...file, formatVersion: 1.5 }),
      'Backup non valido: versione del formato mancante.'],
    ['no version', (file) => withIntegrity({ ...file, formatVersion: undefined }),
      'Backup non valido: versione del formato mancante.'],
    ['a bundle without devices', (file) => withIntegrity({ ...file, bundle: { ...file.bundle, devices: {} } }),
      'Backup non valido: il progetto è mancante o incompleto.'],
    ['an attachment size off by one', (file) =>
      withIntegrity({ ...file, attachments: [{ ...file.attachments[0], size: file.attachments[0].size + 1 }] }),
      'Backup danneggiato: un allegato non corrisponde al suo controllo di integrità. Nulla è stato importato.'],
    ['an attachment with other bytes', (file) =>
      withIntegrity({ ...file, attachments: [{ ...file.attachments[0], data: btoa('x'.repeat(file.attachments[0].size)) }] }),
      'Backup danneggiato: un allegato non corrisponde al suo controllo di integrità. Nulla è stato importato.'],
    ['an attachment that is not base64', (file) =>
      withIntegrity({ ...file, attachments: [{ ...file.attachments[0], data: '***' }] }),
      'Backup danneggiato: un allegato non è leggibile. Nulla è stato importato.'],
    ['an attachment without data', (file) =>
      withIntegrity({ ...file, attachments: [{ ...file.attachments[0], data: undefined }] }),
      'Backup danneggiato: un allegato non corrisponde al suo controllo di integrità. Nulla è stato importato.'],
  ];

  it.each(refusals)('refuses %s with its message and writes nothing', async (_name, corrupt, message) => {
    const { text } = await exportSample();
    expect(await storedCounts()).toEqual([1, 1, 2]);
    const result = await importProjectBackup(await corrupt(JSON.parse(text), text));
    expect(result).toEqual({ ok: false, error: message });
    expect(await storedCounts()).toEqual([1, 1, 2]);
  });

  it('removes the blobs and snapshots it stored when the project itself cannot be written', async () => {
    const { text } = await exportSample();
    setProjectBackend({
      kind: 'memory',
      transact: async () => {
        throw Object.assign(new Error('quota'), { name: 'QuotaExceededError' });
      },
    });
    try {
      await expect(importProjectBackup(text)).rejects.toThrow('quota');
    } finally {
      setProjectBackend(null);
    }
    expect(await storedCounts()).toEqual([1, 1, 2]);
  });

  it('names file-service files that a backup cannot carry', async () => {
    setLocalDataOwner('user-a');
    const bundle = {
      ...sampleBundle({ kept: 'b1', gone: 'b2' }),
      drawings: [
        { id: 'drawing-1', sourceFileId: 'file-dwg', geometryFileId: 'file-geo', vectorEntities: [] },
        { id: 'drawing-2', rasterFileId: 'file-raster', rasterBackground: 'data:image/png;base64,AAAA' },
      ],
      titleBlock: { logoFileId: 'file-logo', logoDataUrl: null },
    };
    const result = await exportProjectBackup({ projectId: 'proj-x', name: ' ', bundle });
    expect(result.fileName).toBe('progetto.quorl');
    expect(result.filesLeftOut.map((file) => file.fileId)).toEqual(['file-dwg', 'file-geo', 'file-logo']);
  });

  it('carries logos, plan rasters and geometry inline when the file service can hand them over', async () => {
    setLocalDataOwner('user-a');
    const geometry = (await encodeGeometryEnvelope([{ type: 'LINE', layer: '0' }])).blob;
    installBackupFileFetcher(async (fileId) => {
      if (fileId === 'file-missing') return null;
      if (fileId === 'file-geo') return geometry;
      return new Blob(['png'], { type: 'image/png' });
    });
    try {
      const bundle = {
        ...sampleBundle({ kept: 'b1', gone: 'b2' }),
        drawings: [
          { id: 'drawing-1', name: 'Ground floor', rasterFileId: 'file-raster', rasterBackground: null },
          { id: 'drawing-2', sourceFileId: 'file-dwg', geometryFileId: 'file-geo', vectorEntities: [] },
        ],
        titleBlock: { logoFileId: 'file-logo', logoDataUrl: null, customerLogoFileId: 'file-missing' },
      };
      const result = await exportProjectBackup({ projectId: 'proj-x', name: 'Files', bundle });
      // Only what has no inline form, and what could not be fetched, stays out.
      expect(result.filesLeftOut.map((file) => file.fileId)).toEqual(['file-dwg', 'file-missing']);
      setLocalDataOwner('user-b');
      const imported = await importProjectBackup(await result.blob.text());
      if (!imported.ok) throw new Error(imported.error);
      const restored = (await loadProjectBundle(imported.projectId)) as Rec;
      expect(restored.titleBlock.logoDataUrl).toBe(`data:image/png;base64,${btoa('png')}`);
      expect(restored.drawings[0].rasterBackground).toEqual({
        dataUrl: `data:image/png;base64,${btoa('png')}`,
        mimeType: 'image/png',
        fileName: 'Ground floor',
      });
      expect(restored.drawings[0].rasterFileId).toBeNull();
      expect(restored.drawings[1]).toMatchObject({ vectorEntities: [{ type: 'LINE', layer: '0' }], geometryFileId: null });
    } finally {
      installBackupFileFetcher(null);
    }
  });
});

describe('the kept backup file', () => {
  beforeEach(() => freshStorageEnvironment());
  const fixture = readFileSync(new URL('./fixtures/sample-project.quorl', import.meta.url), 'utf8');

  it('still imports, with its content intact', async () => {
    setLocalDataOwner('user-a');
    const result = await importProjectBackup(fixture);
    if (!result.ok) throw new Error(result.error);
    const imported = (await loadProjectBundle(result.projectId)) as Rec;
    expect(imported.devices).toEqual([{ id: 'dev-1-aaaaa', typeId: 'generic-test-device', label: 'Test device 1' }]);
    const blob = await getAttachmentBlob(imported.attachments[0].blobId);
    expect(new Uint8Array(await blob!.arrayBuffer())).toEqual(SAMPLE_BYTES);
    expect(blob!.type).toBe('application/x-test');
  });

  it('is what the writer produces today from the same content, byte for byte', async () => {
    const validation = await validateProjectBackup(fixture);
    if (!validation.ok) throw new Error(validation.error);
    const { backup, attachmentBytes } = validation;
    const rebuilt = await writeProjectBackup({
      name: backup.project.name,
      bundle: backup.bundle,
      revisionSnapshots: backup.revisionSnapshots,
      attachments: backup.attachments.map((entry) => ({
        blobId: entry.blobId,
        blob: new Blob([attachmentBytes.get(entry.blobId) as Uint8Array<ArrayBuffer>], { type: entry.mime }),
      })),
      appVersion: backup.appVersion,
      exportedAt: backup.exportedAt,
    });
    expect(rebuilt.text).toBe(fixture);
    expect(rebuilt.backup).toEqual(JSON.parse(fixture));
  });

  it.each([
    ['a/b\\c:d*e?f"g<h>i|j', 'a-b-c-d-e-f-g-h-i-j.quorl'],
    ['  x//y  ', 'x-y.quorl'],
    ['tab\tname', 'tab-name.quorl'],
  ])('names the file for %j as %j', (name, fileName) => {
    expect(backupFileName(name)).toBe(fileName);
  });
});

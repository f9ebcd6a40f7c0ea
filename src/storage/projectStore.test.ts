// @vitest-environment node
import { beforeEach, describe, expect, it } from 'vitest';
import { freshStorageEnvironment } from './testing/storageTestEnv';
import { projectBackend, setProjectBackend } from './projectBackend';
import {
  clearCloudMapping,
  createProject,
  deleteProject,
  duplicateProject,
  getProjectMeta,
  installMemoryProjectStore,
  listProjects,
  loadProjectBundle,
  renameProject,
  saveProjectBundle,
  setCloudMapping,
  setCloudSyncState,
} from './projectStore';
import { issueLocalWriteGrant, ownerOfProjectMeta, setLocalDataOwner } from './localDataOwner';
import { LocalOwnerError, ProjectIdTakenError, ProjectReadError, ProjectWriteAborted } from './errors';
import { getRevisionSnapshot, putRevisionSnapshot, revisionSnapshotIds } from './revisionSnapshots';
import { createRecoveryCopy, listRecoveryCopies, listRecoveryCopiesDeviceWide, getRecoveryCopyBundle } from './recoveryCopies';
import { emptyProjectBundle } from './emptyProjectBundle';
import type { ProjectMeta } from './projectTypes';

const bundleWith = (label: string) => ({ ...emptyProjectBundle(), devices: [{ id: label }] });

/** Writes raw records the way another tab or an older version of the program would. */
async function rawPut(storeName: 'projects' | 'projectData', value: unknown): Promise<void> {
  const db: IDBDatabase = await new Promise((resolve, reject) => {
    const request = indexedDB.open('ra-rivedirud-projects', 1);
    request.onupgradeneeded = () => {
      request.result.createObjectStore('projects', { keyPath: 'id' });
      request.result.createObjectStore('projectData', { keyPath: 'id' });
    };
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error);
  });
  await new Promise<void>((resolve, reject) => {
    const tx = db.transaction(storeName, 'readwrite');
    tx.objectStore(storeName).put(value);
    tx.oncomplete = () => resolve();
    tx.onabort = () => reject(tx.error);
  });
  db.close();
}

const backends = [
  ['IndexedDB', () => undefined],
  ['memory', () => void installMemoryProjectStore()],
] as const;

describe.each(backends)('project store on %s', (_name, install) => {
  beforeEach(() => {
    freshStorageEnvironment();
    install();
  });

  it('keeps each account to its own projects and lists nothing signed out', async () => {
    setLocalDataOwner('user-a');
    const idA = await createProject('  Alpha  ', bundleWith('a'));
    setLocalDataOwner('user-b');
    const idB = await createProject('', bundleWith('b'));

    expect((await listProjects()).map((meta) => [meta.id, meta.name])).toEqual([[idB, 'Progetto senza nome']]);
    expect(await loadProjectBundle(idA)).toBeNull();
    expect(await getProjectMeta(idA)).toBeUndefined();
    await expect(saveProjectBundle(idA, bundleWith('x'))).rejects.toThrow('Progetto non trovato.');
    await expect(deleteProject(idA)).rejects.toBeInstanceOf(LocalOwnerError);
    await renameProject(idA, 'taken over');

    setLocalDataOwner('user-a');
    expect((await listProjects()).map((meta) => meta.name)).toEqual(['Alpha']);
    expect(await loadProjectBundle(idA)).toEqual(bundleWith('a'));

    setLocalDataOwner(null);
    expect(await listProjects()).toEqual([]);
    await expect(createProject('x')).rejects.toThrow(
      'Nessun account attivo: i dati locali di questo dispositivo non sono disponibili.',
    );
  });

  it('saves with a grant into the granting account only, and refuses a copied grant', async () => {
    setLocalDataOwner('user-a');
    const id = await createProject('A');
    const grant = issueLocalWriteGrant();
    setLocalDataOwner('user-b');
    await saveProjectBundle(id, bundleWith('late save'), grant);
    await expect(saveProjectBundle(id, bundleWith('forged'), { ...grant })).rejects.toBeInstanceOf(LocalOwnerError);
    setLocalDataOwner('user-a');
    expect(await loadProjectBundle(id)).toEqual(bundleWith('late save'));
  });

  it('refuses a taken id or a failed guard and leaves both stores as they were', async () => {
    setLocalDataOwner('user-a');
    await createProject('First', bundleWith('first'), { id: 'proj-fixed' });
    await expect(createProject('Second', bundleWith('second'), { id: 'proj-fixed' })).rejects.toBeInstanceOf(
      ProjectIdTakenError,
    );
    await expect(createProject('Guarded', undefined, { guard: () => false })).rejects.toBeInstanceOf(ProjectWriteAborted);
    expect((await listProjects()).map((meta) => meta.name)).toEqual(['First']);
    expect(await loadProjectBundle('proj-fixed')).toEqual(bundleWith('first'));
  });

  it('creates an empty project document with the 33 saved keys', async () => {
    setLocalDataOwner('user-a');
    const id = await createProject('Empty');
    const bundle = (await loadProjectBundle(id)) as Record<string, unknown>;
    expect(Object.keys(bundle)).toHaveLength(33);
    expect(Object.keys(bundle).slice(-2)).toEqual(['deviceLayoutDimensions', 'physicalCableTypes']);
    expect(bundle.tricicloBlockSize).toBe(50);
  });

  it('links, updates and unlinks the cloud without touching the persisted outbox', async () => {
    setLocalDataOwner('user-a');
    const id = await createProject('Linked');
    await setCloudSyncState(id, { cloudDirty: true, pendingEntityDirtyKeys: ['device:d1'], lastSyncError: 'boom' });
    await setCloudMapping(id, {
      cloudProjectId: 'c1',
      cloudRevision: 3,
      cloudOwnerId: 'user-a',
      cloudSavedAt: 5,
      cloudLinkedUserId: 'user-a',
      cloudAccessRole: 'owner',
    });
    let meta = (await getProjectMeta(id)) as ProjectMeta;
    expect([meta.cloudDirty, meta.lastSyncError, meta.cloudOrganizationId, meta.cloudRevision]).toEqual([false, null, null, 3]);
    await clearCloudMapping(id);
    meta = (await getProjectMeta(id)) as ProjectMeta;
    expect(meta.cloudProjectId).toBeUndefined();
    expect(meta.cloudDirty).toBeUndefined();
    expect(meta.pendingEntityDirtyKeys).toEqual(['device:d1']);
  });

  it('duplicates a project under a new id with the same content', async () => {
    setLocalDataOwner('user-a');
    const id = await createProject('Source', bundleWith('s'));
    const copyId = await duplicateProject(id);
    expect(copyId).not.toBe(id);
    expect((await getProjectMeta(copyId))?.name).toBe('Source (copia)');
    expect(await loadProjectBundle(copyId)).toEqual(bundleWith('s'));
    await expect(duplicateProject('proj-missing')).rejects.toThrow('Progetto non trovato.');
  });
});

describe.each(backends)('a crash between the data write and the meta write on %s', (_name, install) => {
  beforeEach(() => {
    freshStorageEnvironment();
    install();
  });

  it('leaves the old project whole, never a mix', async () => {
    setLocalDataOwner('user-a');
    const id = await createProject('Crash', bundleWith('old'));
    const before = await getProjectMeta(id);
    const inner = projectBackend();
    setProjectBackend({
      kind: inner.kind,
      transact: (mode, body) =>
        inner.transact(mode, (tx) =>
          body({
            ...tx,
            putMeta: async () => {
              throw new Error('power cut');
            },
          }),
        ),
    });
    await expect(saveProjectBundle(id, bundleWith('new'))).rejects.toThrow('power cut');
    setProjectBackend(inner);
    expect(await loadProjectBundle(id)).toEqual(bundleWith('old'));
    expect(await getProjectMeta(id)).toEqual(before);
  });
});

describe('ownership of older records', () => {
  beforeEach(() => freshStorageEnvironment());

  it.each([
    [{ ownerUserId: 'a', cloudLinkedUserId: 'b' }, 'a'],
    [{ cloudLinkedUserId: 'b' }, 'b'],
    [{ cloudProjectId: 'c', cloudOwnerId: 'o' }, 'o'],
    [{ cloudProjectId: 'c', cloudOwnerId: 'o', cloudLinkedUserId: '' }, null],
    [{ cloudOwnerId: 'o' }, null],
    [{ ownerUserId: '' }, null],
  ])('%o belongs to %s', (fields, owner) => {
    expect(ownerOfProjectMeta(fields)).toBe(owner);
  });

  it('stamps the linked account as owner on the first listing; an emptied link stays unlisted', async () => {
    const base = { name: 'Old', createdAt: 1, updatedAt: 1 };
    await rawPut('projects', { ...base, id: 'proj-linked', cloudProjectId: 'c1', cloudLinkedUserId: 'user-a' });
    await rawPut('projects', { ...base, id: 'proj-orphan', cloudProjectId: 'c2', cloudOwnerId: 'user-a', cloudLinkedUserId: '' });
    await createRecoveryCopy({ projectId: 'proj-linked', kind: 'conflict-cloud', bundle: {} }, '');
    await createRecoveryCopy({ projectId: 'proj-unknown', kind: 'conflict-cloud', bundle: {} }, '');
    setLocalDataOwner('user-a');
    expect(await listRecoveryCopies()).toEqual([]);
    expect((await listProjects()).map((meta) => meta.id)).toEqual(['proj-linked']);
    expect((await getProjectMeta('proj-linked'))?.ownerUserId).toBe('user-a');
    expect((await listRecoveryCopies()).map((copy) => copy.projectId)).toEqual(['proj-linked']);
    expect((await listRecoveryCopiesDeviceWide()).map((copy) => copy.ownerUserId ?? '')).toEqual(
      expect.arrayContaining(['user-a', '']),
    );
  });
});

describe('unreadable or conflicting stored copies', () => {
  beforeEach(() => freshStorageEnvironment());

  it('refuses to open a project whose data is not a project and never overwrites it with nothing', async () => {
    setLocalDataOwner('user-a');
    const id = await createProject('Broken');
    await rawPut('projectData', { id, data: 'garbage' });
    await expect(loadProjectBundle(id)).rejects.toBeInstanceOf(ProjectReadError);
    await expect(saveProjectBundle(id, null)).rejects.toThrow();
  });

  it('keeps the version another tab saved as a recovery copy before overwriting it', async () => {
    setLocalDataOwner('user-a');
    const id = await createProject('Shared', bundleWith('mine'));
    await loadProjectBundle(id);
    const meta = (await getProjectMeta(id)) as ProjectMeta;
    await rawPut('projectData', { id, data: bundleWith('other tab') });
    await rawPut('projects', { ...meta, updatedAt: meta.updatedAt + 50 });

    await saveProjectBundle(id, bundleWith('mine, edited'));
    expect(await loadProjectBundle(id)).toEqual(bundleWith('mine, edited'));
    const copies = await listRecoveryCopies(id);
    expect(copies.map((copy) => [copy.kind, copy.projectName])).toEqual([['conflict-tab', 'Shared']]);
    expect(await getRecoveryCopyBundle(copies[0].id)).toEqual(bundleWith('other tab'));

    // Two saves of this tab at once are not a conflict with each other.
    await Promise.all([saveProjectBundle(id, bundleWith('periodic')), saveProjectBundle(id, bundleWith('autosave'))]);
    expect(await loadProjectBundle(id)).toEqual(bundleWith('autosave'));
    expect(await listRecoveryCopies(id)).toHaveLength(1);
  });
});

describe('revision snapshots', () => {
  beforeEach(() => freshStorageEnvironment());

  it('are insert-only, scoped to their project and removed with it', async () => {
    setLocalDataOwner('user-a');
    const id = await createProject('With history');
    await putRevisionSnapshot({ revisionId: 'rev-1', projectId: id, schemaVersion: 2, snapshot: { devices: [1] } });
    await expect(
      putRevisionSnapshot({ revisionId: 'rev-1', projectId: id, schemaVersion: 2, snapshot: {} }),
    ).rejects.toBeTruthy();
    await expect(putRevisionSnapshot({ revisionId: '', projectId: id, schemaVersion: 1, snapshot: {} })).rejects.toThrow(
      'Revisione senza identità.',
    );
    expect(await getRevisionSnapshot('rev-1', id)).toEqual({ schemaVersion: 2, snapshot: { devices: [1] } });
    expect(await getRevisionSnapshot('rev-1', 'proj-other')).toBeNull();
    expect(await revisionSnapshotIds(id)).toEqual(new Set(['rev-1']));
    await deleteProject(id);
    expect(await revisionSnapshotIds(id)).toEqual(new Set());
  });
});

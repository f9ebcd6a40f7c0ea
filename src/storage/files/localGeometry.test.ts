// @vitest-environment node
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { getDrawings, setDrawings, type Drawing } from '../../project/catalogue/stores';
import { deletedEntitySet } from '../../components/DeviceLayout/entities/entityDeletion';
import { inlineProjectFiles, installBackupFileFetcher } from '../backup/inlineProjectFiles';
import { encodeGeometryEnvelope } from './geometryEnvelope';
import { getCachedFile } from '../fileCache';
import { freshStorageEnvironment } from '../testing/storageTestEnv';
import { setLocalDataOwner } from '../localDataOwner';
import { createProject, loadProjectBundle } from '../projectStore';
import * as cloudProjects from '../cloud/cloudProjects';
import { saveLocalProjectToCloud } from '../cloud/saveToCloud';
import { moveLocalGeometryOut } from './assetStorage';
import { downloadProjectFile } from './fileService';
import { inlineLocalGeometry, isLocalGeometryId, readLocalGeometry, storeLocalGeometry } from './localGeometry';

// A signed-in session, so that only the file id decides whether the service is asked.
vi.mock('../cloud/activeClient', () => ({
  cloudClient: () => ({ auth: { getSession: async () => ({ data: { session: { access_token: 'token' } } }) } }),
  fileServiceBaseUrl: () => 'http://127.0.0.1:9/',
}));

const LINES = [
  { kind: 'line', layer: 'MURI', x1: 0, y1: 0, x2: 10, y2: 0 },
  { kind: 'line', layer: 'MURI', x1: 10, y1: 0, x2: 10, y2: 10 },
  { kind: 'text', layer: 'TESTI', x: 2, y: 2, text: 'Sala', height: 1 },
];
const plan = (fields: Record<string, unknown>) =>
  ({ id: 'drw-1', name: 'Piano terra', sourceType: 'dxf', width: 10, height: 10, layers: [], vectorEntities: [], geometryFileId: null, cadEdits: null, ...fields }) as unknown as Drawing;

beforeEach(() => {
  freshStorageEnvironment();
});

describe('a local project moves inline plan geometry into the device cache once', () => {
  it.each([
    { name: 'a plan saved with its entities inline', given: { vectorEntities: LINES }, moved: true },
    { name: 'a plan already in a file', given: { vectorEntities: [], geometryFileId: 'file-cloud' }, moved: false },
    { name: 'a raster plan without entities', given: { sourceType: 'image', vectorEntities: [] }, moved: false },
  ])('$name', async ({ given, moved }) => {
    setDrawings([plan(given)]);
    expect(await moveLocalGeometryOut()).toBe(moved ? 1 : 0);
    const after = getDrawings()[0];
    if (!moved) {
      expect(after).toMatchObject(given);
      return;
    }
    expect(after.vectorEntities).toEqual([]);
    expect(isLocalGeometryId(after.geometryFileId)).toBe(true);
    expect(await readLocalGeometry(after.geometryFileId as string)).toEqual(LINES);
    // A second opening finds nothing left to move.
    expect(await moveLocalGeometryOut()).toBe(0);
  });

  it('names the file by its content, so equal geometry lands under one id and other geometry under another', async () => {
    const first = await storeLocalGeometry(LINES);
    expect(await storeLocalGeometry(structuredClone(LINES))).toBe(first);
    expect(await storeLocalGeometry(LINES.slice(1))).not.toBe(first);
    expect(first).toMatch(/^local-geometry-[0-9a-f]{64}$/);
  });

  it('reads a local file from the cache and never asks the file service for one it lacks', async () => {
    const service = vi.spyOn(globalThis, 'fetch').mockRejectedValue(new Error('offline'));
    const id = await storeLocalGeometry(LINES);
    expect((await downloadProjectFile(id))?.fromCache).toBe(true);
    expect(await downloadProjectFile('local-geometry-' + '0'.repeat(64))).toBeNull();
    expect(service).not.toHaveBeenCalled();
    service.mockRestore();
  });
});

describe('a bundle leaving the device carries local geometry inline', () => {
  it.each([
    { name: 'the plain bundle (project JSON, cloud saves)', inline: inlineLocalGeometry },
    { name: 'the backup, with no file service installed', inline: inlineProjectFiles },
  ])('$name', async ({ inline }) => {
    const fileId = await storeLocalGeometry(LINES);
    const edits = { geometryFileId: fileId, deletedEntityRanges: [[1]] };
    const bundle = {
      devices: [],
      drawings: [
        plan({ id: 'kept', geometryFileId: fileId, cadEdits: edits }),
        plan({ id: 'cloud', geometryFileId: 'file-cloud' }),
        plan({ id: 'lost', geometryFileId: 'local-geometry-' + 'f'.repeat(64) }),
      ],
    };
    const out = (await inline(bundle)) as typeof bundle;
    expect(out.drawings[0]).toMatchObject({ vectorEntities: LINES, geometryFileId: null, cadEdits: edits });
    expect(out.drawings[1]).toMatchObject({ vectorEntities: [], geometryFileId: 'file-cloud' });
    // What this device does not hold stays named rather than vanishing silently.
    expect(out.drawings[2]).toMatchObject({ vectorEntities: [], geometryFileId: 'local-geometry-' + 'f'.repeat(64) });
    expect(bundle.drawings[0].geometryFileId).toBe(fileId);
  });

  it('a backup of a cloud plan keys its deletions by content, the id the plan gets again on a local restore', async () => {
    const cloudFile = (await encodeGeometryEnvelope(LINES)).blob;
    installBackupFileFetcher(async (id) => (id === 'file-cloud' ? cloudFile : null));
    try {
      const bundle = { devices: [], drawings: [plan({ geometryFileId: 'file-cloud', cadEdits: { geometryFileId: 'file-cloud', deletedEntityRanges: [[1]] } })] };
      const [inlined] = ((await inlineProjectFiles(bundle)) as typeof bundle).drawings;
      expect(inlined).toMatchObject({ vectorEntities: LINES, geometryFileId: null });
      expect(inlined.cadEdits).toEqual({ geometryFileId: await storeLocalGeometry(LINES), deletedEntityRanges: [[1]] });
    } finally {
      installBackupFileFetcher(null);
    }
  });

  it('an exported plan imported on a fresh device moves out under the same id, so its deletions still count', async () => {
    const fileId = await storeLocalGeometry(LINES);
    const exported = await inlineLocalGeometry({ drawings: [plan({ geometryFileId: fileId, cadEdits: { geometryFileId: fileId, deletedEntityRanges: [[0, 1]] } })] });
    freshStorageEnvironment();
    expect(await getCachedFile(fileId)).toBeNull();

    setDrawings(JSON.parse(JSON.stringify(exported.drawings)));
    expect(deletedEntitySet(getDrawings()[0] as never).size).toBe(0);
    await moveLocalGeometryOut();
    const reopened = getDrawings()[0];
    expect(reopened.geometryFileId).toBe(fileId);
    expect([...deletedEntitySet(reopened as never)]).toEqual([0, 1]);
  });
});

describe('a first cloud save', () => {
  it('sends the plan geometry inline and keeps the local copy as it was until the project opens', async () => {
    setLocalDataOwner('user-1');
    vi.spyOn(cloudProjects, 'requireCloudUserId').mockResolvedValue('user-1');
    const created = vi.spyOn(cloudProjects, 'createCloudProject').mockResolvedValue({
      id: 'cloud-1', cloudRevision: 1, updatedAt: 'now', ownerId: 'user-1', accessRole: 'owner', canEdit: true, canManage: true, canDelete: true, canPropose: false,
    });
    const fileId = await storeLocalGeometry(LINES);
    const edits = { geometryFileId: fileId, deletedEntityRanges: [[2]] };
    const id = await createProject('Teatro', { devices: [], drawings: [plan({ geometryFileId: fileId, cadEdits: edits })] });

    await saveLocalProjectToCloud({ localId: id, name: 'Teatro', userId: 'user-1' });

    const sent = created.mock.calls[0][1] as { drawings: Drawing[] };
    expect(sent.drawings[0]).toMatchObject({ vectorEntities: LINES, geometryFileId: null, cadEdits: edits });
    expect((await loadProjectBundle(id))?.drawings).toMatchObject([{ geometryFileId: fileId, vectorEntities: [] }]);
    vi.restoreAllMocks();
  });
});

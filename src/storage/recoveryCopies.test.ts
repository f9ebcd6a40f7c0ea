// @vitest-environment node
import { beforeEach, describe, expect, it } from 'vitest';
import { freshStorageEnvironment } from './testing/storageTestEnv';
import { setLocalDataOwner } from './localDataOwner';
import {
  createRecoveryCopy,
  deleteRecoveryCopy,
  getRecoveryCopyBundle,
  listRecoveryCopies,
  listRecoveryCopiesDeviceWide,
  subscribeRecoveryCopies,
} from './recoveryCopies';

describe('recovery copies', () => {
  beforeEach(() => {
    freshStorageEnvironment();
    setLocalDataOwner('user-a');
  });

  it('keeps a whole version with its size and counts, for its owner only', async () => {
    let notices = 0;
    const stop = subscribeRecoveryCopies(() => (notices += 1));
    const bundle = { devices: [{ id: 'd1' }, { id: 'd2' }], connections: [{ id: 'c1' }] };
    const id = await createRecoveryCopy({ projectId: 'proj-1', kind: 'conflict-local', bundle });
    const [copy] = await listRecoveryCopies('proj-1');
    expect(copy).toMatchObject({
      id,
      projectName: 'Progetto',
      kind: 'conflict-local',
      ownerUserId: 'user-a',
      cloudProjectId: null,
      sizeBytes: JSON.stringify(bundle).length,
      stats: { devices: 2, connections: 1 },
    });
    expect(copy).not.toHaveProperty('bundle');
    expect(await getRecoveryCopyBundle(id)).toEqual(bundle);

    setLocalDataOwner('user-b');
    expect(await listRecoveryCopies()).toEqual([]);
    expect(await getRecoveryCopyBundle(id)).toBeNull();
    await deleteRecoveryCopy(id);
    expect(await listRecoveryCopiesDeviceWide()).toHaveLength(1);

    setLocalDataOwner('user-a');
    await deleteRecoveryCopy(id);
    expect(await listRecoveryCopiesDeviceWide()).toEqual([]);
    expect(notices).toBe(2);
    stop();
  });

  it.each([
    [{ kind: 'conflict-sideways', bundle: {} }, 'Tipo di copia di recupero sconosciuto: conflict-sideways'],
    [{ kind: 'access-revoked', bundle: null }, 'Nessun contenuto da conservare.'],
  ])('refuses %o', async (input, message) => {
    await expect(createRecoveryCopy(input)).rejects.toThrow(message);
    expect(await listRecoveryCopiesDeviceWide()).toEqual([]);
  });
});

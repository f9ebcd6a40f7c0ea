// @vitest-environment node
import { beforeEach, describe, expect, it } from 'vitest';
import { freshStorageEnvironment } from './testing/storageTestEnv';
import { setLocalDataOwner } from './localDataOwner';
import { createProject } from './projectStore';
import { createRecoveryCopy } from './recoveryCopies';
import { putRevisionSnapshot } from './revisionSnapshots';
import { getAttachmentBlob, putAttachmentBlob, referencedBlobIds, sweepUnreferencedAttachments } from './attachments';
import { emptyProjectBundle } from './emptyProjectBundle';

const HOUR = 3_600_000;
const naming = (...blobIds: string[]) => ({
  ...emptyProjectBundle(),
  attachments: blobIds.map((blobId, i) => ({ id: `att-${i}`, blobId })),
});

describe('attachment blobs', () => {
  beforeEach(() => {
    freshStorageEnvironment();
    setLocalDataOwner('user-a');
  });

  it('store bytes with their type and give nothing for an unknown or empty id', async () => {
    const id = await putAttachmentBlob(new Blob(['abc'], { type: 'text/plain' }), 'proj-1');
    expect(id).toMatch(/^blob-[0-9a-f-]{36}$/);
    const blob = await getAttachmentBlob(id);
    expect([await blob?.text(), blob?.type]).toEqual(['abc', 'text/plain']);
    expect(await getAttachmentBlob('blob-unknown')).toBeNull();
    expect(await getAttachmentBlob('')).toBeNull();
  });

  it('collect the blob ids that bundles name', () => {
    expect(referencedBlobIds([naming('b1', 'b2'), naming('b2'), null, { attachments: 'x' }])).toEqual(new Set(['b1', 'b2']));
  });

  it('are swept only when nobody names them and they are older than a day', async () => {
    const ids: Record<string, string> = {};
    for (const name of ['inProject', 'inCopy', 'inSnapshot', 'orphan']) ids[name] = await putAttachmentBlob(new Blob([name]));
    await createProject('Holder', naming(ids.inProject));
    await createRecoveryCopy({ projectId: 'proj-gone', kind: 'remote-deleted', bundle: naming(ids.inCopy) });
    await putRevisionSnapshot({ revisionId: 'rev-1', projectId: 'proj-gone', schemaVersion: 1, snapshot: naming(ids.inSnapshot) });
    setLocalDataOwner('user-b');

    const now = Date.now();
    expect(await sweepUnreferencedAttachments(now + 23 * HOUR)).toBe(0);
    expect(await getAttachmentBlob(ids.orphan)).not.toBeNull();
    expect(await sweepUnreferencedAttachments(now + 25 * HOUR)).toBe(1);
    expect(await getAttachmentBlob(ids.orphan)).toBeNull();
    for (const kept of ['inProject', 'inCopy', 'inSnapshot']) expect(await getAttachmentBlob(ids[kept])).not.toBeNull();
  });
});

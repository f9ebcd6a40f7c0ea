// @vitest-environment node
import { beforeEach, describe, expect, it } from 'vitest';
import { closeStorageConnections } from '../../storage/idb';
import { freshStorageEnvironment } from '../../storage/testing/storageTestEnv';
import { formatFileSize, saveAttachmentFile, type NewAttachmentFields } from './attachmentFiles';

const parent = { type: 'device', id: 'd1' };
/** A file that claims a size without holding the bytes: only the size is read before storing. */
const ofSize = (size: number) => Object.defineProperty(Object.assign(new Blob(['x']), { name: 'video.mp4' }), 'size', { value: size });

beforeEach(() => {
  freshStorageEnvironment();
});

describe('attaching a file', () => {
  it.each([
    [0, '0 B'],
    [1023, '1023 B'],
    [1024, '1 KB'],
    [1_048_575, '1024 KB'],
    [1_048_576, '1.0 MB'],
    [26_214_400, '25.0 MB'],
  ])('shows %i bytes as %s', (bytes, text) => {
    expect(formatFileSize(bytes)).toBe(text);
  });

  it('accepts a file of exactly the limit and refuses one byte more, storing nothing', async () => {
    const added: NewAttachmentFields[] = [];
    const addAttachment = (fields: NewAttachmentFields) => (added.push(fields), 'att-1');
    expect(await saveAttachmentFile({ file: ofSize(26_214_401), parent, addAttachment, actor: null })).toBe('File troppo grande (25.0 MB): massimo 25.0 MB.');
    expect(added).toEqual([]);
    expect(await saveAttachmentFile({ file: ofSize(26_214_400), parent, addAttachment, actor: null })).toBeNull();
    expect(added).toEqual([{ parent, blobId: expect.stringMatching(/^blob-/), name: 'video.mp4', mimeType: 'application/octet-stream', size: 26_214_400 }]);
    expect(await saveAttachmentFile({ file: null, parent, addAttachment, actor: null })).toBeNull();
    expect(added).toHaveLength(1);
  });

  it.each([
    ['a full storage', () => ({ open: () => { throw new DOMException('full', 'QuotaExceededError'); } }), 'Spazio di archiviazione del browser esaurito.'],
    ['any other storage failure', () => undefined, 'Impossibile salvare il file su questo dispositivo.'],
  ])('reports %s and adds no record', async (_, factory, text) => {
    closeStorageConnections();
    (globalThis as Record<string, unknown>).indexedDB = factory();
    let calls = 0;
    const addAttachment = () => (calls += 1, 'att-1');
    expect(await saveAttachmentFile({ file: Object.assign(new Blob(['x']), { name: '' }), parent, addAttachment, actor: null })).toBe(text);
    expect(calls).toBe(0);
  });
});

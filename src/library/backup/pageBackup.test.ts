import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { readFileText, saveBlobAs } from '../../components/files/fileService';
import { DEVICE_LIBRARY, getLiveDeviceType } from '../deviceTypes';
import type { LibraryImageStore } from '../images/libraryImageStore';
import { setLibraryImageStoreForTests } from '../images/pageImageStore';
import { resetLibraryEntries, saveOverride, writeCustomType } from '../libraryEntries';
import { setLibraryScope } from '../sync/librarySync';
import { exportLibraryBackup, importLibraryBackup } from './pageBackup';

vi.mock('../../components/files/fileService', async (original) => ({ ...(await original<object>()), saveBlobAs: vi.fn(async () => undefined) }));

const PHOTO = 'abcdef00-0000-4000-8000-000000000001';
const COPY = 'abcdef00-0000-4000-8000-0000000000c0';
const ORG = 'org:22222222-2222-4222-8222-222222222222';
const BUILTIN = DEVICE_LIBRARY[0].id;

function fakeStore(): LibraryImageStore {
  return {
    getBlob: async ({ assetId }) => (assetId === PHOTO ? new Blob(['photo'], { type: 'image/png' }) : null),
    upload: vi.fn(async () => ({ assetId: COPY, widthPx: 10, heightPx: 10 })),
    lease: async () => null,
    dataUri: async () => null,
    copy: vi.fn(),
    unloadAll: () => undefined,
  };
}

beforeEach(() => {
  resetLibraryEntries();
  setLibraryImageStoreForTests(fakeStore());
});
afterEach(() => setLibraryImageStoreForTests(null));

describe('library backup on the page', () => {
  it('exports the library in use and restores it into another library, photos under new ids, then reloads', async () => {
    setLibraryScope('acct:u1');
    writeCustomType({ id: 'custom-box', name: 'Box', category: 'custom', width: 100, height: 50, color: '#fff', ru: 0, ports: [], images: { front: { assetId: PHOTO } } });
    saveOverride(BUILTIN, { color: '#123456' });
    expect(await exportLibraryBackup()).toEqual({ missingImages: 0 });
    const [blob, fileName] = vi.mocked(saveBlobAs).mock.calls[0];
    expect(fileName).toMatch(/^quorl-device-library-backup-\d{4}-\d\d-\d\dT\d\d-\d\d-\d\d-\d{3}Z\.json$/);
    const file = Object.assign(new Blob([await readFileText(blob)]), { name: fileName });

    setLibraryScope(ORG);
    expect(getLiveDeviceType('custom-box')).toBeNull();
    const confirm = vi.fn(async () => true);
    const notify = vi.fn();
    const reload = vi.fn();
    await importLibraryBackup(file, { confirm, notify, reload });
    expect(confirm).toHaveBeenCalledWith(
      'Verranno ripristinati nella libreria aperta: 1 dispositivo personalizzato, 1 modifica a dispositivi di catalogo, 1 immagine prodotto. Non verrà toccato nulla di già presente. La pagina si ricaricherà al termine. Continuare?',
    );
    expect(notify).toHaveBeenCalledWith('1 immagine prodotto ripristinata.');
    expect(getLiveDeviceType('custom-box')?.images).toEqual({ front: { assetId: COPY } });
    expect(getLiveDeviceType(BUILTIN)?.color).toBe('#123456');
    expect(reload).toHaveBeenCalledTimes(1);

    notify.mockClear();
    await importLibraryBackup(file, { confirm, notify, reload });
    expect(notify).toHaveBeenCalledWith(expect.stringMatching(/^Questo backup non contiene nulla che manchi già in questa libreria/));
    expect(confirm).toHaveBeenCalledTimes(1);
  });
});

import { act, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { getLiveDeviceType } from '../../library/deviceTypes';
import { setLibraryImageStoreForTests } from '../../library/images/pageImageStore';
import type { LibraryImageStore } from '../../library/images/libraryImageStore';
import { resetLibraryEntries, writeCustomType } from '../../library/libraryEntries';
import { setLibraryScope } from '../../library/sync/librarySync';
import type { Port } from '../../library/types';
import { DeviceTypeImages } from './DeviceTypeImages';

vi.mock('../files/fileService', async (original) => ({ ...(await original<object>()), pickFiles: vi.fn(async () => new File(['png'], 'rear.png', { type: 'image/png' })) }));
vi.mock('../../library/images/prepareProductImage', () => ({ prepareProductImage: async (file: Blob) => file }));

const REAR = 'abcdef00-0000-4000-8000-000000000002';
const ports: Port[] = [
  { id: 'p1', label: 'LAN 1', type: 'lan', side: 'left', offset: 0.2 },
  { id: 'p2', label: 'LAN 2', type: 'lan', side: 'left', offset: 0.8 },
];

function fakeStore(upload: LibraryImageStore['upload']): LibraryImageStore {
  return { upload, getBlob: async () => null, lease: async () => ({ url: 'blob:rear', settle: () => undefined }), dataUri: async () => null, copy: vi.fn(), unloadAll: () => undefined };
}

const images = () => (getLiveDeviceType('custom-box') as { images?: unknown } | null)?.images;

beforeEach(() => {
  resetLibraryEntries();
  setLibraryScope('acct:u1');
  writeCustomType({ id: 'custom-box', name: 'Box', category: 'custom', width: 100, height: 50, color: '#fff', ru: 0, ports });
  vi.spyOn(Element.prototype, 'getBoundingClientRect').mockReturnValue({ left: 0, top: 0, width: 200, height: 100, right: 200, bottom: 100, x: 0, y: 0, toJSON: () => ({}) });
});
afterEach(() => {
  setLibraryImageStoreForTests(null);
  vi.restoreAllMocks();
});

describe('type photos panel', () => {
  it('uploads a rear photo, then places ports on it where clicked, moving on to the next unplaced port', async () => {
    setLibraryImageStoreForTests(fakeStore(async () => ({ assetId: REAR, widthPx: 200, heightPx: 100 })));
    const { container } = render(<DeviceTypeImages typeId="custom-box" ports={ports} />);
    const rearSlot = container.querySelector('[data-slot="rear"]')!;
    fireEvent.click(rearSlot.querySelector('button')!);
    await waitFor(() => expect(images()).toEqual({ rear: { assetId: REAR, mapAspect: 2 } }));
    expect(screen.getByText('Porte posizionate: 0 di 2')).toBeTruthy();
    fireEvent.click(rearSlot.querySelector('.type-images__photo')!, { clientX: 50, clientY: 25 });
    expect(images()).toEqual({ rear: { assetId: REAR, mapAspect: 2, ports: [{ portId: 'p1', x: 0.25, y: 0.25 }] } });
    expect((screen.getByLabelText('Porta da posizionare') as HTMLSelectElement).value).toBe('p2');
    expect(screen.getByText('Porte posizionate: 1 di 2')).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: 'Rimuovi tutte' }));
    expect(images()).toEqual({ rear: { assetId: REAR, mapAspect: 2 } });
  });

  it('does not apply an upload that ends after the library was switched', async () => {
    let finish!: (value: { assetId: string; widthPx: number; heightPx: number }) => void;
    setLibraryImageStoreForTests(fakeStore(() => new Promise((resolve) => (finish = resolve))));
    const { container } = render(<DeviceTypeImages typeId="custom-box" ports={ports} />);
    fireEvent.click(container.querySelector('[data-slot="front"] button')!);
    await waitFor(() => expect(finish).toBeDefined());
    // The other library has a type of the same id: the photo of the first must not land on it.
    act(() => {
      setLibraryScope('org:22222222-2222-4222-8222-222222222222');
      writeCustomType({ id: 'custom-box', name: 'Org box', category: 'custom', width: 100, height: 50, color: '#fff', ru: 0, ports });
    });
    await act(async () => finish({ assetId: REAR, widthPx: 10, heightPx: 10 }));
    expect(getLiveDeviceType('custom-box')?.name).toBe('Org box');
    expect(images()).toBeUndefined();
    act(() => setLibraryScope('acct:u1'));
    expect(images()).toBeUndefined();
  });
});

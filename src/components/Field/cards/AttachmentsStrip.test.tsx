import { cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { installProjectNeighbours } from '../../../project/neighbours';
import { ProjectProvider } from '../../../project/store';
import { project } from '../../../project/testFixtures';
import { ConfirmProvider } from '../../confirm/ConfirmProvider';
import { cableVerifyBlockers, deviceCommissionBlockers } from '../../Commissioning/blockers';
import { commissioningReducer } from '../../Commissioning/reducer';

// Bytes on this device for "here" only.
const getAttachmentBlob = vi.hoisted(() => vi.fn(async (id: string) => (id === 'here' ? new Blob([new Uint8Array(4)], { type: 'image/jpeg' }) : null)));
vi.mock('../../../storage/attachments', async (original) => ({ ...(await original<object>()), getAttachmentBlob }));
const saveBlobAs = vi.hoisted(() => vi.fn(async () => undefined));
vi.mock('../../files/fileService', async (original) => ({ ...(await original<object>()), saveBlobAs }));
const { AttachmentsStrip } = await import('./AttachmentsStrip');

const attachment = (id: string, name: string, blobId: string, mimeType = 'image/jpeg') => ({ id, parent: { type: 'device', id: 'd1' }, blobId, name, mimeType, size: 4, caption: '', createdAt: '2026-03-02T08:00:00.000Z', createdBy: null });

function renderStrip(attachments: unknown[]) {
  return render(
    <ConfirmProvider>
      <ProjectProvider initialProject={project({ attachments } as never)} initialCanEdit>
        <AttachmentsStrip parent={{ type: 'device', id: 'd1' }} />
      </ProjectProvider>
    </ConfirmProvider>,
  );
}

// A decoder that reports the size a phone photo of 4000 × 3000 (or 3000 × 4000) would scale to.
function fakeDecoder(width: number, height: number) {
  const closed: unknown[] = [];
  const decode = vi.fn(async (_blob: Blob, options: ImageBitmapOptions) => {
    const scale = options.resizeWidth ? options.resizeWidth / width : options.resizeHeight! / height;
    const bitmap = { width: Math.round(width * scale), height: Math.round(height * scale), close: () => closed.push(bitmap) };
    return bitmap;
  });
  return { decode, closed };
}

let uninstall: () => void;
const drawn: unknown[][] = [];
beforeAll(() => {
  uninstall = installProjectNeighbours({ commissioningReducer, deviceCommissionBlockers, cableVerifyBlockers });
});
afterAll(() => uninstall());
beforeEach(() => {
  drawn.length = 0;
  saveBlobAs.mockClear();
  vi.spyOn(HTMLCanvasElement.prototype, 'getContext').mockImplementation(() => ({ drawImage: (...args: unknown[]) => drawn.push(args) }) as never);
});
afterEach(() => {
  cleanup();
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

describe('attachment thumbnails', () => {
  it.each([
    // width, height: the decoder calls, the source square drawn over the 192 px canvas, the bitmaps let go
    ['a landscape photo', 4000, 3000, [{ resizeWidth: 192 }, { resizeHeight: 192 }], [32, 0, 192, 192], 1],
    ['a portrait photo', 3000, 4000, [{ resizeWidth: 192 }], [0, 32, 192, 192], 0],
  ])('%s is decoded at twice the 96 px square and cropped to fill it, never shown whole', async (_what, width, height, calls, square, dropped) => {
    const { decode, closed } = fakeDecoder(width, height);
    vi.stubGlobal('createImageBitmap', decode);
    renderStrip([attachment('a1', 'quadro.jpg', 'here')]);
    await waitFor(() => expect(drawn).toHaveLength(1));
    expect(decode.mock.calls.map(([, options]) => ({ ...options, resizeQuality: undefined }))).toEqual(calls.map((c) => ({ ...c, resizeQuality: undefined })));
    expect(drawn[0].slice(1)).toEqual([...square, 0, 0, 192, 192]);
    expect(closed).toHaveLength(dropped);
    const thumb = screen.getByRole('button', { name: 'Apri allegato quadro.jpg' });
    expect(thumb.querySelector('img')).toBeNull();
    expect(thumb.querySelector('canvas')!.width).toBe(192);
  });

  it.each([
    ['an image whose bytes are elsewhere', attachment('a1', 'quadro.jpg', 'elsewhere'), '🖼 Non disponibile qui'],
    ['a file that is not an image', attachment('a1', 'verbale.pdf', 'here', 'application/pdf'), '📄 verbale.pdf'],
  ])('%s shows a sign instead of a picture', async (_what, record, face) => {
    const { decode } = fakeDecoder(10, 10);
    vi.stubGlobal('createImageBitmap', decode);
    renderStrip([record]);
    await waitFor(() => expect(screen.getByRole('button', { name: `Apri allegato ${record.name}` }).textContent).toBe(face));
    expect(decode).not.toHaveBeenCalled();
  });
});

describe('the attachment viewer', () => {
  it('saves the bytes under a name that cannot leave the chosen folder', async () => {
    vi.stubGlobal('createImageBitmap', fakeDecoder(10, 10).decode);
    renderStrip([attachment('a1', '../quadro:1.jpg', 'here')]);
    fireEvent.click(screen.getByRole('button', { name: 'Apri allegato ../quadro:1.jpg' }));
    fireEvent.click(await screen.findByRole('button', { name: 'Scarica' }));
    await waitFor(() => expect(saveBlobAs).toHaveBeenCalledTimes(1));
    const [blob, name] = saveBlobAs.mock.calls[0] as unknown as [Blob, string];
    expect([blob.size, name]).toEqual([4, '_quadro_1.jpg']);
  });

  it('offers no download when the bytes are not on this device', async () => {
    renderStrip([attachment('a1', 'quadro.jpg', 'elsewhere')]);
    fireEvent.click(screen.getByRole('button', { name: 'Apri allegato quadro.jpg' }));
    await screen.findByText(/File non disponibile su questo dispositivo/);
    expect(screen.queryByRole('button', { name: 'Scarica' })).toBeNull();
  });
});

import { cleanup, render, waitFor } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { resetLibraryEntries } from '../../library/libraryEntries';
import type { RackAccessory } from '../../project/records';
import { installSyntheticTypes } from '../../project/testFixtures';

// The browser's image decoding and canvas are not in the test DOM: the decoded logo is a 4 × 4
// black mark on transparency, and the canvas hands back what was drawn into it.
const download = vi.hoisted(() => vi.fn());
vi.mock('../../storage/files/fileService', () => ({ downloadProjectFile: download }));
vi.mock('../../print/engine/sheetReady', async (original) => ({
  ...(await original<typeof import('../../print/engine/sheetReady')>()),
  loadDecodedImage: async () => ({ naturalWidth: 4, naturalHeight: 4 }),
}));
const { RackElevationDrawing } = await import('./RackElevationDrawing');

function blackMark(): Uint8ClampedArray {
  const pixels = new Uint8ClampedArray(4 * 4 * 4);
  for (let i = 0; i < 4; i += 1) pixels[i * 4 + 3] = 255; // four opaque black pixels, the rest transparent
  return pixels;
}
const drawn: Uint8ClampedArray[] = [];

beforeEach(() => {
  resetLibraryEntries();
  installSyntheticTypes();
  drawn.length = 0;
  vi.spyOn(HTMLCanvasElement.prototype, 'getContext').mockImplementation(
    () =>
      ({
        drawImage: () => undefined,
        getImageData: () => ({ data: blackMark() }),
        putImageData: (image: { data: Uint8ClampedArray }) => drawn.push(image.data),
      }) as never,
  );
  vi.spyOn(HTMLCanvasElement.prototype, 'toDataURL').mockReturnValue('data:image/png;base64,cmVjb2xvdXJlZA==');
});
afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
  download.mockReset();
});

const panel: RackAccessory = { id: 'p', typeId: 'blank-panel-custom', rackId: 'r1', rackPosition: 2, rackColumn: 'full', ru: 1, label: 'Cieco', customText: 'RISERVATO', logoDataUrl: null, logoFileId: 'file-logo' };

describe("a blank panel's logo kept as a project file", () => {
  it('is fetched through the file service and drawn on the dark drawing, recoloured to read', async () => {
    const bytes = new Uint8Array([137, 80, 78, 71]);
    download.mockResolvedValue({ blob: { type: 'image/png', size: bytes.length, arrayBuffer: async () => bytes.buffer }, fromCache: true });
    const { container } = render(<RackElevationDrawing rack={{ id: 'r1', totalU: 4 }} devices={[]} accessories={[panel]} dark />);
    await waitFor(() => expect(container.querySelector('[data-role="blank-panel-logo"]')?.getAttribute('data-status')).toBe('ready'));
    expect(download).toHaveBeenCalledWith('file-logo');
    expect(container.querySelector('[data-role="blank-panel-logo"] image')?.getAttribute('href')).toBe('data:image/png;base64,cmVjb2xvdXJlZA==');
    // The black mark would vanish on the dark background: it was painted light, alpha kept.
    expect([...drawn[0].slice(0, 4)]).toEqual([248, 250, 252, 255]);
  });

  it('shows as unavailable, with no image, when the file cannot be had', async () => {
    download.mockResolvedValue(null);
    const { container } = render(<RackElevationDrawing rack={{ id: 'r1', totalU: 4 }} devices={[]} accessories={[panel]} />);
    await waitFor(() => expect(container.querySelector('[data-role="blank-panel-logo"]')?.getAttribute('data-status')).toBe('unavailable'));
    expect(container.querySelector('[data-role="blank-panel-logo"] image')).toBeNull();
  });
});

// The picture of an image attachment, decoded at thumbnail size: a phone photo is tens of megapixels,
// and a strip of them drawn at full size would hold hundreds of megabytes for 96 px squares.
import { useEffect, useState } from 'react';
import { getAttachmentBlob } from '../../../storage/attachments';

/** Twice the 96 px square, so the picture stays sharp on dense screens. */
export const THUMBNAIL_PIXELS = 192;

export type AttachmentThumbnail = { status: 'loading' } | { status: 'missing' } | { status: 'unreadable' } | { status: 'ready'; bitmap: ImageBitmap };

/** The picture scaled so that its shorter side is the thumbnail's; the longer one is cropped when drawn. */
export async function thumbnailBitmap(blob: Blob): Promise<ImageBitmap> {
  const byWidth = await createImageBitmap(blob, { resizeWidth: THUMBNAIL_PIXELS, resizeQuality: 'medium' });
  if (byWidth.height >= THUMBNAIL_PIXELS) return byWidth;
  byWidth.close();
  return createImageBitmap(blob, { resizeHeight: THUMBNAIL_PIXELS, resizeQuality: 'medium' });
}

/** Draws the middle square of the bitmap over the whole canvas (the picture fills the thumbnail). */
export function drawThumbnail(canvas: HTMLCanvasElement, bitmap: ImageBitmap): void {
  canvas.width = THUMBNAIL_PIXELS;
  canvas.height = THUMBNAIL_PIXELS;
  const side = Math.min(bitmap.width, bitmap.height);
  const context = canvas.getContext('2d');
  context?.drawImage(bitmap, (bitmap.width - side) / 2, (bitmap.height - side) / 2, side, side, 0, 0, THUMBNAIL_PIXELS, THUMBNAIL_PIXELS);
}

export function useAttachmentThumbnail(blobId: string): AttachmentThumbnail {
  const [state, setState] = useState<AttachmentThumbnail>({ status: 'loading' });
  useEffect(() => {
    let live = true;
    let bitmap: ImageBitmap | null = null;
    setState({ status: 'loading' });
    getAttachmentBlob(blobId)
      .then(async (blob) => {
        if (!live) return;
        if (!blob) return setState({ status: 'missing' });
        if (typeof createImageBitmap !== 'function') return setState({ status: 'unreadable' });
        const decoded = await thumbnailBitmap(blob).catch(() => null);
        if (!decoded) return live && setState({ status: 'unreadable' });
        if (!live) return decoded.close();
        bitmap = decoded;
        setState({ status: 'ready', bitmap: decoded });
      })
      .catch(() => live && setState({ status: 'missing' }));
    return () => {
      live = false;
      bitmap?.close();
    };
  }, [blobId]);
  return state;
}

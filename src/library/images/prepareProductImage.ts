// A picked photo made fit for the file service: PNG or JPEG only, at least 64 px a side, and, when
// it is large in bytes, sides or pixels, re-encoded as JPEG on white at the first size and quality
// that fits.
import { translate } from '../../i18n';

export class ImagePrepError extends Error {
  override readonly name = 'ImagePrepError';
}

const MIN_SIDE = 64;
const MAX_SIDE = 4096;
const MAX_PIXELS = 12_000_000;
const MAX_BYTES_AS_IS = 3_145_728;
const MAX_BYTES_ENCODED = 3_014_656;
const LONG_SIDES = [2560, 2048, 1600, 1200];
const QUALITIES = [0.88, 0.8, 0.7];

const PNG_SIGNATURE = [137, 80, 78, 71, 13, 10, 26, 10];
const JPEG_START = [255, 216, 255];

const startsWith = (bytes: Uint8Array, signature: number[]) => signature.every((value, i) => bytes[i] === value);

interface Canvas2d {
  canvas: OffscreenCanvas | HTMLCanvasElement;
  context: OffscreenCanvasRenderingContext2D | CanvasRenderingContext2D;
}

function makeCanvas(width: number, height: number): Canvas2d {
  const canvas: OffscreenCanvas | HTMLCanvasElement =
    typeof OffscreenCanvas === 'function' ? new OffscreenCanvas(width, height) : Object.assign(document.createElement('canvas'), { width, height });
  const context = canvas.getContext('2d') as OffscreenCanvasRenderingContext2D | CanvasRenderingContext2D | null;
  if (!context) throw new ImagePrepError(translate('Impossibile leggere l’immagine: il file potrebbe essere danneggiato.'));
  return { canvas, context };
}

async function encodeJpeg(canvas: OffscreenCanvas | HTMLCanvasElement, quality: number): Promise<Blob | null> {
  if ('convertToBlob' in canvas) return canvas.convertToBlob({ type: 'image/jpeg', quality }).catch(() => null);
  return new Promise((resolve) => canvas.toBlob((blob) => resolve(blob), 'image/jpeg', quality));
}

/** The file as it is, or a JPEG small enough for the service; throws `ImagePrepError` with the reason. */
export async function prepareProductImage(file: Blob): Promise<Blob> {
  const head = new Uint8Array(await file.slice(0, 8).arrayBuffer());
  if (!startsWith(head, PNG_SIGNATURE) && !startsWith(head, JPEG_START)) {
    throw new ImagePrepError(translate('Formato non supportato: usa un’immagine PNG o JPEG.'));
  }
  let bitmap: ImageBitmap;
  try {
    bitmap = await createImageBitmap(file);
  } catch {
    throw new ImagePrepError(translate('Impossibile leggere l’immagine: il file potrebbe essere danneggiato.'));
  }
  try {
    const { width, height } = bitmap;
    if (width < MIN_SIDE || height < MIN_SIDE) throw new ImagePrepError(translate('Immagine troppo piccola: almeno {0} px per lato.', [MIN_SIDE]));
    if (file.size <= MAX_BYTES_AS_IS && width <= MAX_SIDE && height <= MAX_SIDE && width * height <= MAX_PIXELS) return file;
    const longest = Math.max(width, height);
    for (const side of LONG_SIDES) {
      const scale = Math.min(1, side / longest);
      const w = Math.max(MIN_SIDE, Math.round(width * scale));
      const h = Math.max(MIN_SIDE, Math.round(height * scale));
      const { canvas, context } = makeCanvas(w, h);
      // Transparent parts of a PNG become white, not black, in a JPEG.
      context.fillStyle = '#ffffff';
      context.fillRect(0, 0, w, h);
      context.drawImage(bitmap, 0, 0, w, h);
      for (const quality of QUALITIES) {
        const encoded = await encodeJpeg(canvas, quality);
        if (encoded && encoded.size <= MAX_BYTES_ENCODED) return encoded;
      }
    }
    throw new ImagePrepError(translate('Immagine troppo grande anche dopo la riduzione: usane una più piccola.'));
  } finally {
    bitmap.close();
  }
}

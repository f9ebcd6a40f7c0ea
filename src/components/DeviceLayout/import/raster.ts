// Raster backgrounds through the platform's own decoders; oversized images are scaled down once at
// import so that every later view and print handles at most 6000 pixels on a side.
import type { RasterImportResult } from '../drawing/normalize';

export const RASTER_MAX_SIDE = 6000;
export const RASTER_JPEG_QUALITY = 0.85;

/** The stored size of an image: unchanged up to the limit, else scaled so its longer side is the limit. */
export function rasterTargetSize(width: number, height: number): { width: number; height: number; scaled: boolean } {
  const longer = Math.max(width, height);
  if (longer <= RASTER_MAX_SIDE) return { width, height, scaled: false };
  const scale = Math.min(1, RASTER_MAX_SIDE / longer);
  // Math.round sends halves up, as the stored size must.
  return { width: Math.max(1, Math.round(width * scale)), height: Math.max(1, Math.round(height * scale)), scaled: true };
}

export function decodeImage(dataUrl: string): Promise<HTMLImageElement> {
  return new Promise((resolve, reject) => {
    const image = new Image();
    image.onload = () => resolve(image);
    image.onerror = () => reject(new Error('decode'));
    image.src = dataUrl;
  });
}

export function canvasToJpeg(canvas: HTMLCanvasElement): string {
  return canvas.toDataURL('image/jpeg', RASTER_JPEG_QUALITY);
}

export function drawScaled(image: CanvasImageSource, width: number, height: number): HTMLCanvasElement {
  const canvas = document.createElement('canvas');
  canvas.width = width;
  canvas.height = height;
  const context = canvas.getContext('2d');
  if (!context) throw new Error('canvas');
  context.drawImage(image, 0, 0, width, height);
  return canvas;
}

export async function importImageFile(file: File, readDataUrl: (file: File) => Promise<string>): Promise<RasterImportResult> {
  const failure = () => new Error(`Impossibile leggere l'immagine "${file.name}"`);
  let dataUrl: string;
  let image: HTMLImageElement;
  try {
    dataUrl = await readDataUrl(file);
    image = await decodeImage(dataUrl);
  } catch {
    throw failure();
  }
  const natural = { width: image.naturalWidth, height: image.naturalHeight };
  if (!(natural.width > 0 && natural.height > 0)) throw failure();
  const target = rasterTargetSize(natural.width, natural.height);
  if (!target.scaled) {
    return { sourceType: 'image', width: natural.width, height: natural.height, dataUrl, mimeType: file.type || mimeOfDataUrl(dataUrl), fileName: file.name };
  }
  const jpeg = canvasToJpeg(drawScaled(image, target.width, target.height));
  return { sourceType: 'image', width: target.width, height: target.height, dataUrl: jpeg, mimeType: 'image/jpeg', fileName: file.name };
}

const mimeOfDataUrl = (dataUrl: string) => /^data:([^;,]+)/.exec(dataUrl)?.[1] ?? 'image/png';

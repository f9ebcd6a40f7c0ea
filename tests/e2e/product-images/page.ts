// Runs in Chromium: picked files of each kind through the photo preparation, with the browser's
// own decoders and encoders.
import { prepareProductImage } from '../../../src/library/images/prepareProductImage';

async function canvasImage(width: number, height: number, type: 'image/png' | 'image/jpeg', noisy: boolean): Promise<Blob> {
  const canvas = new OffscreenCanvas(width, height);
  const context = canvas.getContext('2d')!;
  const gradient = context.createLinearGradient(0, 0, width, height);
  gradient.addColorStop(0, '#204060');
  gradient.addColorStop(1, '#e0c080');
  context.fillStyle = gradient;
  context.fillRect(0, 0, width, height);
  if (noisy) {
    const pixels = context.getImageData(0, 0, width, height);
    let seed = 12345;
    for (let i = 0; i < pixels.data.length; i += 4) {
      seed = (seed * 1103515245 + 12345) >>> 0;
      const n = (seed >>> 24) - 128;
      pixels.data[i] += n;
      pixels.data[i + 1] += n >> 1;
      pixels.data[i + 2] -= n;
    }
    context.putImageData(pixels, 0, 0);
  }
  return canvas.convertToBlob({ type, quality: 0.95 });
}

async function outcome(file: Blob) {
  try {
    const result = await prepareProductImage(file);
    const bitmap = await createImageBitmap(result);
    const answer = { same: result === file, type: result.type, bytes: result.size, width: bitmap.width, height: bitmap.height };
    bitmap.close();
    return answer;
  } catch (error) {
    return { error: error instanceof Error ? `${error.name}: ${error.message}` : String(error) };
  }
}

async function runPrepareCases() {
  const widePng = await canvasImage(5000, 100, 'image/png', true);
  const thinJpeg = await canvasImage(63, 2000, 'image/jpeg', false);
  const smallJpeg = await canvasImage(800, 600, 'image/jpeg', false);
  const photo = await canvasImage(6000, 4000, 'image/png', true);
  const gif = new Blob([new Uint8Array([0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 1, 0, 1, 0, 0, 0, 0])], { type: 'image/gif' });
  const cutPng = widePng.slice(0, 20, 'image/png');
  return {
    widePngBytes: widePng.size,
    photoBytes: photo.size,
    wide: await outcome(widePng),
    thin: await outcome(thinJpeg),
    small: await outcome(smallJpeg),
    gif: await outcome(gif),
    cut: await outcome(cutPng),
    photo: await outcome(photo),
  };
}

Object.assign(globalThis, { runPrepareCases });

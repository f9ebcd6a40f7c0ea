// Runs in the page: the photo preparation of a 6000 × 4000 photo-like image beside one decode and
// JPEG encode of it at 2560 px, and the library backup export of 300 types with 100 photos of
// 1 MiB beside JSON.stringify and base64 of the same content, in the same run.
import { bytesToBase64 } from '../../src/storage/bytes';
import { buildLibraryBackup } from '../../src/library/backup/buildBackup';
import { prepareProductImage } from '../../src/library/images/prepareProductImage';
import type { EntryData, LibraryEntryKind } from '../../src/library/sync/entries';
import { paired } from '../lib/paired';

async function photoLike(width: number, height: number): Promise<Blob> {
  const canvas = new OffscreenCanvas(width, height);
  const context = canvas.getContext('2d')!;
  const gradient = context.createLinearGradient(0, 0, width, height);
  gradient.addColorStop(0, '#30506a');
  gradient.addColorStop(1, '#d8b070');
  context.fillStyle = gradient;
  context.fillRect(0, 0, width, height);
  // Shapes and fine noise, as a photo of equipment has edges and sensor grain.
  let seed = 7;
  const rnd = () => ((seed = (seed * 1103515245 + 12345) >>> 0) / 4294967296);
  for (let i = 0; i < 400; i += 1) {
    context.fillStyle = `hsl(${Math.floor(rnd() * 360)} 40% ${30 + Math.floor(rnd() * 40)}%)`;
    context.fillRect(rnd() * width, rnd() * height, 40 + rnd() * 600, 40 + rnd() * 400);
  }
  const pixels = context.getImageData(0, 0, width, height);
  for (let i = 0; i < pixels.data.length; i += 4) {
    const n = Math.floor(rnd() * 24) - 12;
    pixels.data[i] += n;
    pixels.data[i + 1] += n;
    pixels.data[i + 2] += n;
  }
  context.putImageData(pixels, 0, 0);
  return canvas.convertToBlob({ type: 'image/jpeg', quality: 0.95 });
}

/** The reference: what any preparation has to do at least, one decode and one encode at 2560 px. */
async function decodeAndEncode(file: Blob): Promise<Blob> {
  const bitmap = await createImageBitmap(file);
  const scale = 2560 / Math.max(bitmap.width, bitmap.height);
  const canvas = new OffscreenCanvas(Math.round(bitmap.width * scale), Math.round(bitmap.height * scale));
  canvas.getContext('2d')!.drawImage(bitmap, 0, 0, canvas.width, canvas.height);
  bitmap.close();
  return canvas.convertToBlob({ type: 'image/jpeg', quality: 0.88 });
}

const assetId = (n: number) => `abcdef00-0000-4000-8000-${n.toString(16).padStart(12, '0')}`;

function syntheticLibrary(types: number, photos: number, photoBytes: number) {
  const blobs = new Map<string, Blob>();
  let seed = 99;
  for (let i = 0; i < photos; i += 1) {
    const bytes = new Uint8Array(photoBytes);
    for (let j = 0; j < bytes.length; j += 1) bytes[j] = (seed = (seed * 1103515245 + 12345) >>> 0) >>> 24;
    blobs.set(assetId(i + 1), new Blob([bytes], { type: 'image/jpeg' }));
  }
  const customs = Array.from({ length: types }, (_, i) => ({
    id: `custom-${i}`,
    data: {
      id: `custom-${i}`,
      name: `Synthetic type ${i}`,
      category: 'custom',
      ports: Array.from({ length: 24 }, (_, p) => ({ id: `p${p}`, label: `Port ${p}`, type: 'lan', side: 'left', offset: p / 24 })),
      ...(i < photos ? { images: { front: { assetId: assetId(i + 1) } } } : {}),
    } as EntryData,
  }));
  return { blobs, customs };
}

async function runLibraryImagesBench(rounds: number) {
  const photo = await photoLike(6000, 4000);
  const prepare = await paired(rounds, () => prepareProductImage(photo), () => decodeAndEncode(photo));

  const { blobs, customs } = syntheticLibrary(300, 100, 1_048_576);
  const list = (kind: LibraryEntryKind) => (kind === 'custom_device' ? customs : []);
  const source = { list, resolvedLibrary: () => ({ schemaVersion: 1, devices: customs.map((c) => c.data) }), fetchImage: async (id: string) => blobs.get(id) ?? null };
  let fileChars = 0;
  const exported = await paired(
    Math.max(3, Math.floor(rounds / 2)),
    async () => {
      fileChars = (await buildLibraryBackup(source)).text.length;
    },
    async () => {
      const images = [];
      for (const [id, blob] of blobs) images.push({ assetId: id, mimeType: blob.type, data: bytesToBase64(new Uint8Array(await blob.arrayBuffer())) });
      JSON.stringify({ sections: JSON.stringify(customs.map((c) => c.data)), resolvedLibrary: source.resolvedLibrary(), images }, null, 2);
    },
  );
  return { photoBytes: photo.size, prepare, exported, fileChars };
}

Object.assign(globalThis, { runLibraryImagesBench });

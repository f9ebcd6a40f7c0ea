import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { build } from 'vite';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
// @ts-expect-error: a plain module shared with the benchmarks
import { withBenchPage } from '../../bench/lib/pageBench.mjs';

// Picked photos through the preparation in Chromium, with its real decoders and encoders.

interface Outcome {
  error?: string;
  same?: boolean;
  type?: string;
  bytes?: number;
  width?: number;
  height?: number;
}

let out: string;
let cases: Record<string, Outcome> & { widePngBytes: number; photoBytes: number };

beforeAll(async () => {
  out = mkdtempSync(path.join(tmpdir(), 'product-images-'));
  await build({ configFile: fileURLToPath(new URL('./product-images/vite.config.ts', import.meta.url)), build: { outDir: out } });
  cases = await withBenchPage(path.join(out, 'bench.js'), 'runPrepareCases', (page: { evaluate: (f: () => unknown) => Promise<unknown> }) =>
    page.evaluate(() => (globalThis as unknown as { runPrepareCases: () => unknown }).runPrepareCases()),
  );
}, 120_000);

afterAll(() => rmSync(out, { recursive: true, force: true }));

describe('preparing a picked product photo', () => {
  it.each([
    ['a 5000 × 100 PNG small in bytes is re-encoded for its long side', 'wide', { same: false, type: 'image/jpeg', width: 2560, height: 64 }],
    ['a 63 × 2000 JPEG is too small', 'thin', { error: 'ImagePrepError: Immagine troppo piccola: almeno 64 px per lato.' }],
    ['a small JPEG is used as it is', 'small', { same: true, width: 800, height: 600 }],
    ['a GIF is refused for its format', 'gif', { error: 'ImagePrepError: Formato non supportato: usa un’immagine PNG o JPEG.' }],
    ['a PNG cut inside its header is damaged', 'cut', { error: 'ImagePrepError: Impossibile leggere l’immagine: il file potrebbe essere danneggiato.' }],
  ])('%s', (_name, key, expected) => {
    expect(cases[key]).toMatchObject(expected);
  });

  it('brings a large noisy photo under the upload size, keeping both sides at least 64 px', () => {
    expect(cases.widePngBytes).toBeLessThan(3_145_728);
    expect(cases.photoBytes).toBeGreaterThan(3_145_728);
    const photo = cases.photo;
    expect(photo.type).toBe('image/jpeg');
    expect(photo.bytes).toBeLessThanOrEqual(3_014_656);
    expect(Math.min(photo.width!, photo.height!)).toBeGreaterThanOrEqual(64);
  });
});

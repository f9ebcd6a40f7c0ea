// The JavaScript the first screen waits for, from a Vite manifest: the page's entry and the main
// module it imports, with everything they import statically, gzip-compressed as served.
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

const MAIN_MODULE = 'src/App/main.tsx';

/** The chunk files of the first screen and their gzip size, for a build folder with `.vite/manifest.json`. */
export function firstScreenJs(outDir) {
  const manifest = JSON.parse(fs.readFileSync(path.join(outDir, '.vite/manifest.json'), 'utf8'));
  const files = new Set();
  const visit = (key) => {
    const chunk = manifest[key];
    if (!chunk || files.has(chunk.file)) return;
    files.add(chunk.file);
    for (const next of chunk.imports ?? []) visit(next);
  };
  for (const [key, chunk] of Object.entries(manifest)) if (chunk.isEntry && key.endsWith('.ts')) visit(key);
  visit(MAIN_MODULE);
  const gzip = [...files].reduce((sum, file) => sum + zlib.gzipSync(fs.readFileSync(path.join(outDir, file))).length, 0);
  const modules = new Set(Object.entries(manifest).filter(([, chunk]) => files.has(chunk.file)).map(([key]) => key));
  return { files: [...files], gzip, modules };
}

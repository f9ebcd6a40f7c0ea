// The interface typeface in the build: Inter regular and bold under /fonts/, as the web font
// (WOFF2) and as TrueType, which the PDF engine embeds, with the font licence beside them.
// The package ships only WOFF2; its outlines are TrueType, so Debian's woff2_decompress turns
// each file back into a .ttf at build time.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { createRequire } from 'node:module';

const require = createRequire(import.meta.url);
export const INTER_FACES = ['Inter-Regular', 'Inter-Bold'];

function packageDir() {
  return path.dirname(require.resolve('inter-ui/package.json'));
}

/** @param {Buffer} woff2 @returns {Buffer} */
export function woff2ToTrueType(woff2) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'quorl-inter-'));
  try {
    const input = path.join(dir, 'face.woff2');
    fs.writeFileSync(input, woff2);
    try {
      execFileSync('woff2_decompress', [input], { stdio: ['ignore', 'ignore', 'pipe'] });
    } catch (error) {
      const reason = error && error.code === 'ENOENT' ? 'woff2_decompress is not installed (Debian package woff2)' : String(error);
      throw new Error(`converting Inter to TrueType failed: ${reason}`);
    }
    return fs.readFileSync(path.join(dir, 'face.ttf'));
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

/** Every file under /fonts/, keyed by its path in the build. */
export function interFontFiles() {
  const dir = packageDir();
  /** @type {Map<string, Buffer>} */
  const files = new Map();
  for (const face of INTER_FACES) {
    const woff2 = fs.readFileSync(path.join(dir, 'web', `${face}.woff2`));
    files.set(`fonts/${face}.woff2`, woff2);
    files.set(`fonts/${face}.ttf`, woff2ToTrueType(woff2));
  }
  files.set('fonts/OFL.txt', fs.readFileSync(path.join(dir, 'LICENSE.txt')));
  return files;
}

const CONTENT_TYPES = { '.woff2': 'font/woff2', '.ttf': 'font/ttf', '.txt': 'text/plain; charset=utf-8' };

/** @returns {import('vite').Plugin} */
export function interFonts() {
  /** @type {Map<string, Buffer> | null} */
  let files = null;
  const load = () => (files ??= interFontFiles());
  return {
    name: 'quorl-inter-fonts',
    // The style sheets name the faces by their fixed /fonts/ paths, which the bundle must leave alone.
    config: () => ({ build: { rolldownOptions: { external: [/^\/fonts\//] } } }),
    generateBundle() {
      for (const [fileName, source] of load()) this.emitFile({ type: 'asset', fileName, source });
    },
    configureServer(server) {
      server.middlewares.use((req, res, next) => {
        const key = (req.url ?? '').split('?')[0].replace(/^\//, '');
        const body = key.startsWith('fonts/') ? load().get(key) : undefined;
        if (!body) return next();
        res.setHeader('Content-Type', CONTENT_TYPES[path.extname(key)] ?? 'application/octet-stream');
        res.end(body);
      });
    },
  };
}

// The JavaScript the first screen waits for (the page's entry, the main module it imports and
// their static imports, gzip as served), built from this tree and from the last commit before the
// help, each with a Vite manifest; and whether any help text made it into it.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { build } from 'vite';
import { firstScreenJs } from './firstScreenJs.mjs';

// The parent of the commit that brought the help catalogue in.
const BEFORE_HELP = '70d9d66';
const GOAL_BYTES = 1024;
const repoRoot = path.resolve(import.meta.dirname, '../..');

async function buildAt(root, outDir) {
  await build({ root, configFile: path.join(root, 'vite.config.ts'), logLevel: 'error', build: { outDir, emptyOutDir: true, manifest: true } });
  return firstScreenJs(outDir);
}

const work = fs.mkdtempSync(path.join(os.tmpdir(), 'quorl-bench-help-entry-'));
try {
  const before = path.join(work, 'before');
  fs.mkdirSync(before);
  execFileSync('sh', ['-c', `git archive ${BEFORE_HELP} | tar -x -C "${before}"`], { cwd: repoRoot });
  fs.symlinkSync(path.join(repoRoot, 'node_modules'), path.join(before, 'node_modules'));
  const old = await buildAt(before, path.join(work, 'out-before'));
  const now = await buildAt(repoRoot, path.join(work, 'out-now'));

  // Every Italian area intro, looked for in the first screen's files: none may be there.
  const intros = fs
    .readdirSync(path.join(repoRoot, 'src/help/content/it'))
    .map((file) => /intro: '([^']{20,60})/.exec(fs.readFileSync(path.join(repoRoot, 'src/help/content/it', file), 'utf8'))?.[1])
    .filter(Boolean);
  const firstScreenText = now.files.map((file) => fs.readFileSync(path.join(work, 'out-now', file), 'utf8')).join('\n');
  const leaked = intros.filter((intro) => firstScreenText.includes(intro)).length;

  const kib = (bytes) => (bytes / 1024).toFixed(1);
  const delta = now.gzip - old.gzip;
  console.log(`first-screen JavaScript (gzip): now ${kib(now.gzip)} KiB in ${now.files.length} files; before the help (${BEFORE_HELP}) ${kib(old.gzip)} KiB in ${old.files.length} files; change ${delta >= 0 ? '+' : ''}${kib(delta)} KiB, ratio ${(now.gzip / old.gzip).toFixed(3)} (goal: at most +1.0 KiB)`);
  console.log(`help area intros found in the first-screen JavaScript: ${leaked} of ${intros.length}`);
  console.log(`help-entry: now_gzip_bytes=${now.gzip} before_gzip_bytes=${old.gzip} delta_bytes=${delta} goal_delta_bytes=${GOAL_BYTES} help_texts_in_entry=${leaked}`);
} finally {
  fs.rmSync(work, { recursive: true, force: true });
}

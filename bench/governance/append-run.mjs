// Bundles the measurement with Vite (library code and React included) and runs it under Node.
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { build } from 'vite';

const outDir = mkdtempSync(join(tmpdir(), 'quorl-bench-governance-append-'));
try {
  await build({
    configFile: false,
    logLevel: 'error',
    define: { 'process.env.NODE_ENV': JSON.stringify('production') },
    ssr: { noExternal: true },
    build: {
      ssr: 'bench/governance/append.ts',
      outDir,
      emptyOutDir: true,
      minify: false,
      rollupOptions: { output: { format: 'es', entryFileNames: "append.mjs" } },
    },
  });
  const measure = await import(pathToFileURL(join(outDir, 'append.mjs')).href);
  await measure.main();
} finally {
  rmSync(outDir, { recursive: true, force: true });
}

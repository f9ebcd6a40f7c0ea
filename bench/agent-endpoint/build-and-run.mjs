// Bundles the measurement and the sandbox worker for Node, then runs the measurement.
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { build } from 'vite';
import { build as bundle } from 'rolldown';

const outDir = mkdtempSync(join(tmpdir(), 'quorl-bench-agent-endpoint-'));
try {
  await build({
    configFile: false,
    logLevel: 'error',
    ssr: { noExternal: true },
    build: {
      ssr: 'bench/agent-endpoint/measure.ts',
      outDir,
      emptyOutDir: false,
      minify: false,
      rollupOptions: { output: { format: 'es', entryFileNames: 'measure.mjs' } },
    },
  });
  await bundle({
    input: 'src/agent/sandbox/testing/nodeSandboxWorker.ts',
    platform: 'node',
    logLevel: 'silent',
    output: { dir: join(outDir, 'worker'), format: 'esm', entryFileNames: 'worker.mjs' },
    write: true,
  });
  const measure = await import(pathToFileURL(join(outDir, 'measure.mjs')).href);
  await measure.main(join(outDir, 'worker', 'worker.mjs'));
} finally {
  rmSync(outDir, { recursive: true, force: true });
}

import { defineConfig } from 'vite';
import { SANDBOX_WORKER_FILE } from '../../scripts/sandbox-worker-policy.mjs';

// The benchmark page and the real sandbox worker, under the worker's fixed name.
export default defineConfig({
  logLevel: 'error',
  build: {
    target: 'es2022',
    emptyOutDir: true,
    minify: true,
    lib: { entry: 'bench/agent-read/readBench.ts', formats: ['es'], fileName: () => 'read-bench.js' },
  },
  worker: {
    format: 'es',
    rolldownOptions: { output: { entryFileNames: (chunk) => (chunk.name === 'sandboxWorker' ? SANDBOX_WORKER_FILE : 'assets/[name]-[hash].js') } },
  },
});

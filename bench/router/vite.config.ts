// The benchmark worker is built as the application's workers are, so that language tables and
// other bundler-resolved imports behave as they do in the shipped page.
import { defineConfig } from 'vite';

export default defineConfig({
  logLevel: 'warn',
  publicDir: false,
  build: {
    emptyOutDir: false,
    target: 'es2022',
    lib: { entry: 'bench/router/benchWorker.ts', formats: ['es'], fileName: () => 'worker.js' },
  },
});

// The page part is built as the application is, workers and language tables as separate files,
// so that the import runs in the real import worker; the driver serves the whole folder.
import { defineConfig } from 'vite';
import { fileURLToPath } from 'node:url';

export default defineConfig({
  logLevel: 'warn',
  root: fileURLToPath(new URL('.', import.meta.url)),
  base: './',
  publicDir: false,
  define: { 'process.env.NODE_ENV': '"production"' },
  worker: { format: 'es' },
  build: { emptyOutDir: true, target: 'es2022' },
});

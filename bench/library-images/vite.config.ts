import { defineConfig } from 'vite';
import { fileURLToPath } from 'node:url';

// Bundles the benchmark into one script that the page loads from the loopback server.
export default defineConfig({
  logLevel: 'warn',
  build: {
    emptyOutDir: true,
    target: 'es2022',
    minify: false,
    lib: {
      entry: fileURLToPath(new URL('./imagesBench.ts', import.meta.url)),
      formats: ['es'],
      fileName: () => 'bench.js',
    },
  },
});

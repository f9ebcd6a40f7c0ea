import { defineConfig } from 'vite';
import { fileURLToPath } from 'node:url';

// Bundles the photo preparation cases into one script for the loopback page.
export default defineConfig({
  logLevel: 'warn',
  build: {
    emptyOutDir: true,
    target: 'es2022',
    minify: false,
    lib: { entry: fileURLToPath(new URL('./page.ts', import.meta.url)), formats: ['es'], fileName: () => 'bench.js' },
  },
});

import { defineConfig } from 'vitest/config';
import react from '@vitejs/plugin-react';

// The same build serves the desktop host (embedded at build time) and the web deployment.
export default defineConfig({
  plugins: [react()],
  base: '/',
  build: {
    outDir: 'dist',
    emptyOutDir: true,
    sourcemap: false,
    target: 'es2022',
  },
  worker: { format: 'es' },
  test: {
    environment: 'jsdom',
    include: ['src/**/*.test.{ts,tsx}'],
    setupFiles: [],
    pool: 'threads',
  },
});

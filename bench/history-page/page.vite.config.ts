import { defineConfig } from 'vite';
import react from '@vitejs/plugin-react';
import { fileURLToPath } from 'node:url';

// Bundles the page benchmark into one script that the page loads from the loopback server, built as
// the application is (production React).
export default defineConfig({
  logLevel: 'warn',
  plugins: [react()],
  define: { 'process.env.NODE_ENV': '"production"' },
  publicDir: false,
  build: {
    emptyOutDir: true,
    target: 'es2022',
    // One script: the loopback page serves nothing else.
    rolldownOptions: { output: { codeSplitting: false } },
    lib: { entry: fileURLToPath(new URL('./historyPageBench.tsx', import.meta.url)), formats: ['es'], fileName: () => 'bench.js' },
  },
});

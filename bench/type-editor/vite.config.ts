import { defineConfig } from 'vite';
import react from '@vitejs/plugin-react';
import { fileURLToPath } from 'node:url';

// Bundles the benchmark into one script that the page loads from the loopback server, built as
// the application is (production React).
export default defineConfig({
  logLevel: 'warn',
  plugins: [react()],
  define: { 'process.env.NODE_ENV': '"production"' },
  build: {
    emptyOutDir: true,
    target: 'es2022',
    lib: { entry: fileURLToPath(new URL('./typeEditorBench.tsx', import.meta.url)), formats: ['es'], fileName: () => 'bench.js' },
  },
});

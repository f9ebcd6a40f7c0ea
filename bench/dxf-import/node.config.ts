// The plan writer, the import measurement and the worker thread, bundled as the application is
// (language tables and other bundler-resolved imports included) into modules Node runs.
import { defineConfig } from 'vite';
import { fileURLToPath } from 'node:url';

const entry = (name: string) => fileURLToPath(new URL(`./${name}.ts`, import.meta.url));

export default defineConfig({
  logLevel: 'warn',
  publicDir: false,
  define: { 'process.env.NODE_ENV': JSON.stringify('production') },
  ssr: { noExternal: true },
  build: {
    ssr: true,
    emptyOutDir: true,
    minify: false,
    target: 'node20',
    rollupOptions: {
      input: { writePlan: entry('writePlan'), importPlan: entry('importPlan'), dxfWorkerThread: entry('dxfWorkerThread') },
      output: { format: 'es', entryFileNames: '[name].mjs' },
    },
  },
});

// The data measurement is bundled as the application is (language tables and other
// bundler-resolved imports included) into one module that Node runs.
import { defineConfig } from 'vite';

export default defineConfig({
  logLevel: 'warn',
  publicDir: false,
  define: { 'process.env.NODE_ENV': JSON.stringify('production') },
  ssr: { noExternal: true, external: ['exceljs'] },
  build: {
    ssr: 'bench/network/measure.ts',
    emptyOutDir: true,
    minify: false,
    rollupOptions: { output: { format: 'es', entryFileNames: 'measure.mjs' } },
  },
});

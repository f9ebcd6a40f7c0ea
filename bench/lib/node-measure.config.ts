// A measurement is bundled as the application is (language tables and other bundler-resolved
// imports included) into one module that Node runs. The entry is given on the command line:
// `vite build --config bench/lib/node-measure.config.ts --ssr bench/NAME/measure.ts --outDir DIR`.
import { defineConfig } from 'vite';

export default defineConfig({
  logLevel: 'warn',
  publicDir: false,
  define: { 'process.env.NODE_ENV': JSON.stringify('production') },
  ssr: { noExternal: true },
  build: {
    emptyOutDir: true,
    minify: false,
    rollupOptions: { output: { format: 'es', entryFileNames: 'measure.mjs' } },
  },
});

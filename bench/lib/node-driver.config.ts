// A browser benchmark's driver is bundled as the application is (the language tables are found by
// a bundler glob) into one module that Node runs, with playwright-core left to Node to find:
// `vite build --config bench/lib/node-driver.config.ts --ssr bench/NAME/driver.ts --outDir DIR`, where DIR
// lies three folders below the repository (node_modules/.cache/NAME), as the driver finds `./run` from there.
import { defineConfig, mergeConfig } from 'vite';
import measure from './node-measure.config';

export default mergeConfig(
  measure,
  defineConfig({
    ssr: { external: ['playwright-core'] },
    build: { rollupOptions: { external: ['playwright-core'], output: { entryFileNames: 'driver.mjs' } } },
  }),
);

import { defineConfig, type UserConfig } from 'vite';
import react from '@vitejs/plugin-react';
import { fileURLToPath } from 'node:url';

/** Bundles a page benchmark into one script that the page loads from the loopback server, built as
 * the application is (production React). `entry` is the benchmark's module, as a file URL. */
export function pageBenchConfig(entry: URL): UserConfig {
  return defineConfig({
    logLevel: 'warn',
    plugins: [react()],
    define: { 'process.env.NODE_ENV': '"production"' },
    publicDir: false,
    build: {
      emptyOutDir: true,
      target: 'es2022',
      // One script: the loopback page serves nothing else.
      rolldownOptions: { output: { codeSplitting: false } },
      lib: { entry: fileURLToPath(entry), formats: ['es'], fileName: () => 'bench.js' },
    },
  });
}

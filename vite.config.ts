import { defineConfig, type Plugin } from 'vitest/config';
import react from '@vitejs/plugin-react';
import { buildContentSecurityPolicy } from './scripts/content-security-policy.mjs';

// The page's policy comes from the deployment's endpoint settings, read when the page is built.
function contentSecurityPolicy(): Plugin {
  const policy = buildContentSecurityPolicy({
    backendUrl: process.env.QUORL_BACKEND_URL,
    fileServiceUrl: process.env.QUORL_FILE_SERVICE_URL,
    objectStorageUrl: process.env.QUORL_OBJECT_STORAGE_URL,
  });
  return {
    name: 'quorl-content-security-policy',
    transformIndexHtml: (html) => html.replace('%QUORL_CONTENT_SECURITY_POLICY%', policy),
  };
}

// The same build serves the desktop host (embedded at build time) and the web deployment.
export default defineConfig({
  plugins: [react(), contentSecurityPolicy()],
  base: '/',
  build: {
    outDir: 'dist',
    emptyOutDir: true,
    sourcemap: false,
    target: 'es2022',
    rollupOptions: {
      output: {
        // One file per language table, named after the language, fetched only when chosen.
        chunkFileNames: (chunk) =>
          chunk.facadeModuleId && /\/locales\/[^/]+\.ts$/.test(chunk.facadeModuleId)
            ? 'locales/[name]-[hash].js'
            : 'assets/[name]-[hash].js',
      },
    },
  },
  worker: { format: 'es' },
  test: {
    environment: 'jsdom',
    include: ['src/**/*.test.{ts,tsx}', 'scripts/**/*.test.ts'],
    setupFiles: [],
    pool: 'threads',
  },
});

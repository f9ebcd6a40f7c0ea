import { defineConfig, type Plugin } from 'vitest/config';
import react from '@vitejs/plugin-react';
import { buildContentSecurityPolicy } from './scripts/content-security-policy.mjs';
import { SANDBOX_WORKER_FILE } from './scripts/sandbox-worker-policy.mjs';
import { interFonts } from './scripts/inter-fonts.mjs';
import { iconSprite } from './scripts/icon-sprite.mjs';
import { packedLanguageTables } from './scripts/packed-tables';
import { classicHeadScriptsLast } from './scripts/classic-head-scripts-last';
import { thirdPartyNoticesPlugins } from './scripts/third-party-notices.mjs';

// The page's policy comes from the same endpoint settings the backend and file clients are built with.
function contentSecurityPolicy(): Plugin {
  const policy = buildContentSecurityPolicy({
    backendUrl: process.env.VITE_QUORL_CLOUD_URL,
    fileServiceUrl: process.env.VITE_QUORL_FILE_SERVICE_URL,
    objectStorageUrl: process.env.VITE_QUORL_OBJECT_STORAGE_URL,
  });
  return {
    name: 'quorl-content-security-policy',
    transformIndexHtml: (html) => html.replace('%QUORL_CONTENT_SECURITY_POLICY%', policy),
  };
}

// The main module is imported only after the start-up chain, but fetching it need not wait:
// preloading fetches and compiles it while the chain runs, without evaluating it.
function preloadMainModule(): Plugin {
  return {
    name: 'quorl-preload-main-module',
    apply: 'build',
    transformIndexHtml: {
      order: 'post',
      handler: (_html, context) => {
        const main = Object.values(context.bundle ?? {}).find(
          (chunk) => chunk.type === 'chunk' && chunk.isDynamicEntry && chunk.facadeModuleId?.endsWith('/src/App/main.tsx'),
        );
        if (!main || main.type !== 'chunk') return [];
        const bundle = context.bundle ?? {};
        const alreadyLoaded = (file: string) => bundle[file]?.type === 'chunk' && (bundle[file] as { isEntry: boolean }).isEntry;
        const files = [main.fileName, ...main.imports.filter((file) => !alreadyLoaded(file))];
        // Its style sheet too: importing the main module waits for it, after the chain.
        const sheets = [...(main.viteMetadata?.importedCss ?? [])];
        return [
          ...files.map((file) => ({ tag: 'link', attrs: { rel: 'modulepreload', crossorigin: true, href: `/${file}` }, injectTo: 'head' as const })),
          ...sheets.map((file) => ({ tag: 'link', attrs: { rel: 'preload', as: 'style', crossorigin: true, href: `/${file}` }, injectTo: 'head' as const })),
        ];
      },
    },
  };
}

// The licence notices cover what the page's and the workers' bundles really contain.
const notices = thirdPartyNoticesPlugins(import.meta.dirname);

// The same build serves the desktop host (embedded at build time) and the web deployment.
export default defineConfig({
  plugins: [react(), contentSecurityPolicy(), preloadMainModule(), classicHeadScriptsLast(), notices.page, interFonts(), iconSprite(), packedLanguageTables(import.meta.dirname)],
  base: '/',
  build: {
    outDir: 'dist',
    emptyOutDir: true,
    sourcemap: false,
    target: 'es2022',
    rollupOptions: {
      output: {
        // One file per language table, named after the language, fetched only when chosen.
        chunkFileNames: (chunk) => {
          const id = chunk.facadeModuleId ?? '';
          if (id.endsWith('/locales/en/index.ts')) return 'locales/en-[hash].js';
          return /\/locales\/[^/]+\.ts$/.test(id) ? 'locales/[name]-[hash].js' : 'assets/[name]-[hash].js';
        },
      },
    },
  },
  worker: {
    format: 'es',
    plugins: () => [notices.worker, packedLanguageTables(import.meta.dirname)],
    // The agent sandbox worker keeps one file name: the servers give that path its own policy.
    rolldownOptions: {
      output: { entryFileNames: (chunk) => (chunk.name === 'sandboxWorker' ? SANDBOX_WORKER_FILE : 'assets/[name]-[hash].js') },
    },
  },
  test: {
    environment: 'jsdom',
    include: ['src/**/*.test.{ts,tsx}', 'scripts/**/*.test.ts'],
    setupFiles: ['tests/support/conditionWaits.ts', 'tests/support/confirmDialogLoaded.ts'],
    pool: 'threads',
    // Several builds and suites share small machines; a first render can take many seconds there,
    // and the limit is only a guard against a test that is stuck.
    testTimeout: 90_000,
  },
});

// Builds the benchmark page as the application is built: production React, the page's policy and
// the Inter fonts under /fonts/.
import { defineConfig } from 'vite';
import react from '@vitejs/plugin-react';
import { buildContentSecurityPolicy } from '../../scripts/content-security-policy.mjs';
import { interFonts } from '../../scripts/inter-fonts.mjs';

export default defineConfig({
  root: import.meta.dirname,
  logLevel: 'warn',
  plugins: [
    react(),
    { name: 'bench-policy', transformIndexHtml: (html: string) => html.replace('%QUORL_CONTENT_SECURITY_POLICY%', buildContentSecurityPolicy()) },
    interFonts(),
  ],
  build: { emptyOutDir: true, target: 'es2022' },
});

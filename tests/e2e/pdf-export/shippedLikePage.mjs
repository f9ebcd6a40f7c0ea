// A Vite build of a test-only or benchmark page made the way the application's page is made:
// production React, the page's own content security policy, and the Inter fonts under /fonts/.
import react from '@vitejs/plugin-react';
import { buildContentSecurityPolicy } from '../../../scripts/content-security-policy.mjs';
import { interFonts } from '../../../scripts/inter-fonts.mjs';

/** @param {string} root @returns {import('vite').UserConfig} */
export function shippedLikePage(root) {
  return {
    root,
    logLevel: 'warn',
    plugins: [
      react(),
      { name: 'page-policy', transformIndexHtml: (html) => html.replace('%QUORL_CONTENT_SECURITY_POLICY%', buildContentSecurityPolicy()) },
      interFonts(),
    ],
    build: { emptyOutDir: true, target: 'es2022' },
  };
}

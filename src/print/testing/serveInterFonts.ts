// Tests that write PDFs in Node get the build's Inter TrueType faces from `fetch`, as the page
// gets them from /fonts/.
import { vi } from 'vitest';
import { interFontFiles } from '../../../scripts/inter-fonts.mjs';

let files: Map<string, Buffer> | null = null;

export function serveInterFonts(): void {
  files ??= interFontFiles();
  const served = files;
  vi.stubGlobal('fetch', async (input: string | URL) => {
    const key = String(input).replace(/^\//, '');
    const body = served.get(key);
    if (!body) return new Response('missing', { status: 404 });
    return new Response(new Uint8Array(body), { status: 200 });
  });
}

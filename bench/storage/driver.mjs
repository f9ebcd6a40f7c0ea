// Serves the bundled benchmark on 127.0.0.1 (a free port) and runs it in headless Chromium,
// whose real IndexedDB it measures. Prints the figures, then the summary line last.
import { createServer } from 'node:http';
import { readFileSync } from 'node:fs';
import { chromium } from 'playwright-core';

const bundlePath = process.argv[2];
const script = readFileSync(bundlePath, 'utf8');
const server = createServer((request, response) => {
  if (request.url === '/storage-bench.js') {
    response.writeHead(200, { 'content-type': 'text/javascript' });
    response.end(script);
  } else {
    response.writeHead(200, { 'content-type': 'text/html' });
    response.end('<!doctype html><script type="module" src="/storage-bench.js"></script>');
  }
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const { port } = server.address();

const browser = await chromium.launch({
  executablePath: process.env.QUORL_CHROMIUM ?? '/usr/bin/chromium',
  headless: true,
  args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync'],
});
try {
  const page = await browser.newPage();
  await page.goto(`http://127.0.0.1:${port}/`);
  await page.waitForFunction(() => typeof globalThis.runStorageBench === 'function');
  const r = await page.evaluate(() => globalThis.runStorageBench(2000, 21));
  const ms = (value) => value.toFixed(1);
  const line = (label, p, reference) =>
    console.log(`${label}: ${ms(p.subjectMs)} ms; ${reference}: ${ms(p.referenceMs)} ms; ratio ${p.ratio.toFixed(2)}`);
  console.log(`engine: headless Chromium, real IndexedDB; synthetic project of ${r.devices} devices`);
  console.log(`bundle ${r.bundleChars} chars, backup file ${r.backupChars} chars; medians of 21 alternating rounds`);
  line('autosave after one edit', r.autosave, 'plain record write+read of the bundle');
  line('backup export', r.exportBackup, 'plain record write+read of the backup text');
  line('backup import', r.importBackup, 'plain record write+read of the backup text');
  console.log(
    `storage: devices=${r.devices} autosave_ms=${ms(r.autosave.subjectMs)} bundle_ref_ms=${ms(r.autosave.referenceMs)} ` +
      `autosave_ratio=${r.autosave.ratio.toFixed(2)} export_ms=${ms(r.exportBackup.subjectMs)} ` +
      `import_ms=${ms(r.importBackup.subjectMs)} backup_ref_ms=${ms(r.exportBackup.referenceMs)} ` +
      `export_ratio=${r.exportBackup.ratio.toFixed(2)} import_ratio=${r.importBackup.ratio.toFixed(2)} engine=chromium-indexeddb`,
  );
} finally {
  await browser.close();
  server.close();
}

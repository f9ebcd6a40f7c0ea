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
  const r = await page.evaluate(() => globalThis.runStorageBench(2000, 9));
  const ms = (value) => value.toFixed(1);
  const ratio = (a, b) => (a / b).toFixed(2);
  console.log(`engine: headless Chromium, real IndexedDB; synthetic project of ${r.devices} devices`);
  console.log(`bundle ${r.bundleChars} chars, backup file ${r.backupChars} chars (medians of 9 runs)`);
  console.log(`autosave after one edit: ${ms(r.autosaveMs)} ms; plain record write+read of the bundle: ${ms(r.bundleRefMs)} ms`);
  console.log(`backup export: ${ms(r.exportMs)} ms; import: ${ms(r.importMs)} ms; plain record write+read of the backup text: ${ms(r.backupRefMs)} ms`);
  console.log(
    `storage: devices=${r.devices} autosave_ms=${ms(r.autosaveMs)} bundle_ref_ms=${ms(r.bundleRefMs)} ` +
      `autosave_ratio=${ratio(r.autosaveMs, r.bundleRefMs)} export_ms=${ms(r.exportMs)} import_ms=${ms(r.importMs)} ` +
      `backup_ref_ms=${ms(r.backupRefMs)} export_ratio=${ratio(r.exportMs, r.backupRefMs)} ` +
      `import_ratio=${ratio(r.importMs, r.backupRefMs)} engine=chromium-indexeddb`,
  );
} finally {
  await browser.close();
  server.close();
}

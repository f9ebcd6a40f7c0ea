// Prints the figures of the Node imports (measured before, each in its own process, handed over as
// JSON files), then serves the page part and the plan on loopback, runs it in headless Chromium and
// prints its figures; the summary line last. Goals are reported as met or not, never asserted.
import { createReadStream, readFileSync, statSync } from 'node:fs';
import { createServer } from 'node:http';
import path from 'node:path';
import { chromium } from 'playwright-core';

const [pageDir, planPath, planJson, referenceJson, workerJson] = process.argv.slice(2);
const plan = JSON.parse(readFileSync(planJson, 'utf8'));
const reference = JSON.parse(readFileSync(referenceJson, 'utf8'));
const worker = JSON.parse(readFileSync(workerJson, 'utf8'));

const MB = (bytes) => (bytes / 1e6).toFixed(0);
const s = (ms) => (ms / 1000).toFixed(2);
const met = (ok) => (ok ? 'met' : 'NOT met');

console.log(`plan: ${MB(plan.bytes)} MB DXF, ${plan.entities} entities on ${plan.layers} layers, ${plan.blockReferences} of them block references`);
console.log(`reference (parseSync plus flattening, own process): ${s(reference.ms)} s, peak ${MB(reference.peakOverStartBytes)} MB over the start, ${reference.entities} entities`);
console.log(`import worker bundled for Node (importDxfFile, own process): ${s(worker.ms)} s, peak ${MB(worker.peakOverStartBytes)} MB over the start, ${worker.entities} entities`);
console.log(`  its geometry file, encoded by the worker after it answered: ready at ${s(worker.geometryMs)} s, peak ${MB(worker.peakWithGeometryBytes)} MB over the start`);
if (worker.entities !== reference.entities) console.log(`WARNING: the worker gave ${worker.entities} entities, the reference ${reference.entities}`);
const speedup = reference.ms / worker.ms;
const memoryRatio = reference.peakOverStartBytes / worker.peakOverStartBytes;
console.log(`faster: ${speedup.toFixed(2)}× (goal ≥ 4×: ${met(speedup >= 4)}); less memory: ${memoryRatio.toFixed(2)}× (goal ≥ 5×: ${met(memoryRatio >= 5)})`);

const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css' };
const server = createServer((request, response) => {
  const pathname = new URL(request.url ?? '/', 'http://127.0.0.1').pathname;
  const file = pathname === '/plan.dxf' ? planPath : path.join(pageDir, path.normalize(pathname === '/' ? '/index.html' : pathname));
  if (pathname !== '/plan.dxf' && !file.startsWith(pageDir)) return void response.writeHead(403).end();
  try {
    const { size } = statSync(file);
    response.writeHead(200, { 'content-type': TYPES[path.extname(file)] ?? 'application/octet-stream', 'content-length': size });
    createReadStream(file).pipe(response);
  } catch {
    response.writeHead(404).end();
  }
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const browser = await chromium.launch({
  executablePath: process.env.QUORL_CHROMIUM ?? '/usr/bin/chromium',
  headless: true,
  args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync'],
});
let r;
try {
  const page = await browser.newPage();
  page.on('pageerror', (error) => console.error(`page error: ${error.message}`));
  await page.goto(`http://127.0.0.1:${server.address().port}/`);
  await page.waitForFunction(() => typeof globalThis.runDxfImportPageBench === 'function');
  r = await page.evaluate(() => globalThis.runDxfImportPageBench(5));
} finally {
  await browser.close();
  server.close();
}
const ms = (value) => value.toFixed(1);
console.log(`Chromium: the import as the page runs it took ${s(r.importMs)} s; longest page task meanwhile ${ms(r.longestImportTaskMs)} ms (${r.longImportTasks} task(s) of 50 ms or more; goal ≤ 50 ms: ${met(r.longestImportTaskMs <= 50)})`);
console.log(`Chromium: the stored drawing holds ${r.inlineEntities} entities inline${r.geometryFileId ? `, geometry file ${r.geometryFileId}` : ', no geometry file'}`);
console.log(
  `Chromium: autosave after a rename, local project holding the plan ${ms(r.autosaveHoldingMs)} ms; empty project ${ms(r.autosaveEmptyMs)} ms; ` +
    `ratio ${r.autosaveRatio.toFixed(2)} (goal ≤ 1.5: ${met(r.autosaveRatio <= 1.5)}); longest page task in those autosaves ${ms(r.longestAutosaveTaskMs)} ms; medians of ${r.rounds} alternating rounds`,
);
console.log(
  `dxf-import: file_mb=${MB(plan.bytes)} entities=${plan.entities} reference_ms=${reference.ms.toFixed(0)} reference_peak_mb=${MB(reference.peakOverStartBytes)} ` +
    `worker_ms=${worker.ms.toFixed(0)} worker_peak_mb=${MB(worker.peakOverStartBytes)} geometry_ms=${worker.geometryMs.toFixed(0)} geometry_peak_mb=${MB(worker.peakWithGeometryBytes)} speedup=${speedup.toFixed(2)} memory_ratio=${memoryRatio.toFixed(2)} ` +
    `page_import_ms=${r.importMs.toFixed(0)} longest_task_ms=${ms(r.longestImportTaskMs)} autosave_holding_ms=${ms(r.autosaveHoldingMs)} ` +
    `autosave_empty_ms=${ms(r.autosaveEmptyMs)} autosave_ratio=${r.autosaveRatio.toFixed(2)}`,
);

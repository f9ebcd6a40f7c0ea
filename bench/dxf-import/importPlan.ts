// One import of the plan in this fresh process, printed as JSON: `worker` goes the page's way
// (importDxfFile with the import worker, here in a worker thread, answering to this thread);
// `reference` is the reader's parseSync plus the flattening, on this thread. Both start from the
// same File in memory; time and peak memory are counted from there. The worker answers the drawing
// first and encodes its geometry file after; `worker` also reports when that file is ready.
import { Worker as ThreadWorker } from 'node:worker_threads';
import { readFileSync } from 'node:fs';
import { importDxfFile } from '../../src/components/DeviceLayout/dxf/importDxfFile';
import { flattenDxf, parseDxfText } from '../../src/components/DeviceLayout/dxf/importDxf';
import { languageWorkerName } from '../../src/i18n/languageRuntime';
import { encodeGeometryEnvelope } from '../../src/storage/files/geometryEnvelope';

const [mode, path] = process.argv.slice(2);
if ((mode !== 'worker' && mode !== 'reference') || !path) throw new Error('usage: importPlan.mjs worker|reference FILE.dxf');

/** A worker thread dressed as the page's Worker, as much as importDxfFile uses of it. */
function threadWorker(): Worker {
  const thread = new ThreadWorker(new URL('./dxfWorkerThread.mjs', import.meta.url), { workerData: { name: languageWorkerName() } });
  const shim = {
    set onmessage(listener: (event: { data: unknown }) => void) {
      thread.on('message', (data) => listener({ data }));
    },
    set onerror(listener: (event: { message: string }) => void) {
      thread.on('error', (error) => listener({ message: error.message }));
    },
    postMessage: (message: Record<string, unknown>) => {
      const fileNames = Object.fromEntries(Object.entries(message).flatMap(([key, value]) => (value instanceof File ? [[key, value.name]] : [])));
      thread.postMessage({ message, fileNames });
    },
    terminate: () => void thread.terminate(),
  };
  return shim as unknown as Worker;
}

const file = new File([readFileSync(path)], 'plan.dxf', { type: 'application/dxf' });
const startRss = process.memoryUsage().rss;
const started = performance.now();
const peakOverStart = () => process.resourceUsage().maxRSS * 1024 - startRss;
let entities: number;
let geometry: { geometryMs: number; peakWithGeometryBytes: number } | null = null;
let ms: number;
let peakOverStartBytes: number;
if (mode === 'worker') {
  const drawing = await importDxfFile(file, { createWorker: threadWorker });
  ms = performance.now() - started;
  peakOverStartBytes = peakOverStart();
  entities = drawing.vectorEntities.length;
  // What storing the drawing waits for: the geometry file the worker goes on to encode.
  await encodeGeometryEnvelope(drawing.vectorEntities);
  geometry = { geometryMs: performance.now() - started, peakWithGeometryBytes: peakOverStart() };
} else {
  const result = flattenDxf(parseDxfText(await file.text(), file.name), file.name);
  ms = performance.now() - started;
  peakOverStartBytes = peakOverStart();
  entities = result.vectorEntities.length;
}
console.log(JSON.stringify({ mode, ms, peakOverStartBytes, startRssBytes: startRss, entities, ...geometry }));

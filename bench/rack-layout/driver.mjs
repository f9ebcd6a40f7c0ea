// Runs the Rack Layout benchmark in headless Chromium and prints its figures, the summary line last.
// The page is served by the web deployment's server, which also serves the fonts its PDF needs.
import { chromium } from 'playwright-core';
import { createWebServer } from '../../scripts/serve-web.mjs';

const CHROMIUM_ARGS = ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync'];

const [pageDir] = process.argv.slice(2);
const server = createWebServer(pageDir);
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const browser = await chromium.launch({ executablePath: process.env.QUORL_CHROMIUM ?? '/usr/bin/chromium', headless: true, args: CHROMIUM_ARGS });
let r;
try {
  const page = await browser.newPage();
  page.on('pageerror', (error) => console.error(`page error: ${error.message}`));
  await page.goto(`http://127.0.0.1:${server.address().port}/`);
  await page.waitForFunction(() => typeof globalThis.runRackLayoutBench === 'function');
  r = await page.evaluate(([runs, pdfRounds]) => globalThis.runRackLayoutBench(runs, pdfRounds), [Number(process.env.BENCH_RUNS ?? 7), Number(process.env.BENCH_PDF_ROUNDS ?? 2)]);
} finally {
  await browser.close();
  server.close();
}
const ms = (value) => value.toFixed(1);
console.log('engine: headless Chromium; seeded project of 100 racks of 42U, 2,000 racked devices, 300 drawers holding 900; medians of alternating rounds');
console.log(`rack cards drawn: ${r.cards}; SVG drawings among them: ${r.svgs}; devices listed with an unreadable type: ${r.unresolved}`);
console.log(`opening the Rack Layout, every card laid out: ${ms(r.openMs)} ms; the same markup inserted statically: ${ms(r.staticMs)} ms; ratio ${r.openRatio.toFixed(2)} (goal at most 2)`);
console.log(`tap placement to the repainted rack: ${ms(r.tapMs)} ms (p95 ${ms(r.tapP95Ms)} ms); that card repainted alone: ${ms(r.cardMs)} ms; ratio ${r.tapRatio.toFixed(2)} (goal at most 1.5)`);
console.log(`"Tutti i rack" as PDF through the export queue: ${ms(r.pdfMs)} ms (${r.pdfBytes} bytes); the same ${r.racks} rack sheets drawn with jsPDF + svg2pdf in a plain loop: ${ms(r.plainPdfMs)} ms; ratio ${r.pdfRatio.toFixed(2)} (goal at most 1.5)`);
console.log(`rack-layout: racks=${r.cards} open_ms=${ms(r.openMs)} static_ms=${ms(r.staticMs)} open_ratio=${r.openRatio.toFixed(2)} tap_ms=${ms(r.tapMs)} tap_p95_ms=${ms(r.tapP95Ms)} card_ms=${ms(r.cardMs)} tap_ratio=${r.tapRatio.toFixed(2)} pdf_ms=${ms(r.pdfMs)} plain_pdf_ms=${ms(r.plainPdfMs)} pdf_ratio=${r.pdfRatio.toFixed(2)}`);

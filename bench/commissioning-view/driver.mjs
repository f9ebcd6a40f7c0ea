// Runs the Commissioning view benchmark in headless Chromium and prints its figures, the summary line last.
import { withBenchPage } from '../lib/pageBench.mjs';

const [page] = process.argv.slice(2);
const runs = Number(process.env.BENCH_RUNS ?? 15);
const r = await withBenchPage(page, 'runCommissioningViewBench', (p) => p.evaluate((n) => globalThis.runCommissioningViewBench(n), runs));
const ms = (value) => value.toFixed(1);
const goal = (s) => `goal p95 at most 3 times the reference and under 100 ms: ${s.p95Ms <= 3 * s.staticMs && s.p95Ms < 100 ? 'met' : 'not met'}`;
console.log(`engine: headless Chromium; seeded project of 2,000 devices, 5,000 cables (10 % branched, 20,000 test records), 1,000 issues (300 blocking); medians of ${runs} rounds`);
for (const [name, s] of [['opening the view to its painted cards and work list', r.open], ['the "Test FAIL" chip to its cable list', r.chip], ['one "Stato commissioning" change to the updated cards', r.status]]) {
  console.log(`${name}: ${ms(s.ms)} ms (p95 ${ms(s.p95Ms)} ms); the final markup inserted into an empty container: ${ms(s.staticMs)} ms; ratio ${s.ratio.toFixed(2)} (${goal(s)})`);
}
const pdf = r.pdf;
console.log(`report PDF of ${pdf.pages} pages (${(pdf.bytes / 1024).toFixed(0)} KiB) through the export queue: ${ms(pdf.pdfMs)} ms; the same pages drawn in a plain jsPDF loop: ${ms(pdf.plainMs)} ms; ratio ${pdf.ratio.toFixed(2)} (goal at most 1.5: ${pdf.ratio <= 1.5 ? 'met' : 'not met'})`);
console.log(`commissioning-view: open_ms=${ms(r.open.ms)} open_p95_ms=${ms(r.open.p95Ms)} open_static_ms=${ms(r.open.staticMs)} open_ratio=${r.open.ratio.toFixed(2)} chip_ms=${ms(r.chip.ms)} chip_p95_ms=${ms(r.chip.p95Ms)} chip_static_ms=${ms(r.chip.staticMs)} chip_ratio=${r.chip.ratio.toFixed(2)} status_ms=${ms(r.status.ms)} status_p95_ms=${ms(r.status.p95Ms)} status_static_ms=${ms(r.status.staticMs)} status_ratio=${r.status.ratio.toFixed(2)} pdf_pages=${pdf.pages} pdf_ms=${ms(pdf.pdfMs)} pdf_plain_ms=${ms(pdf.plainMs)} pdf_ratio=${pdf.ratio.toFixed(2)}`);

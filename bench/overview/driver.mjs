// Runs the overview benchmark in headless Chromium and prints its figures, the summary line last.
import { withBenchPage } from '../lib/pageBench.mjs';

const [page] = process.argv.slice(2);
const r = await withBenchPage(page, 'runOverviewBench', (p) => p.evaluate(() => globalThis.runOverviewBench(21)));
const ms = (value) => value.toFixed(1);
console.log('engine: headless Chromium; seeded project of 2,000 devices, 5,000 cables, 300 kits and 500 ends on lost ports; medians of 21 alternating rounds');
console.log(`all findings: ${ms(r.findingsMs)} ms; one structuredClone of devices, cables and kits: ${ms(r.cloneMs)} ms; ratio ${r.findingsRatio.toFixed(2)} (goal at most 1)`);
console.log(`rows drawn after the search, by each schedule: ${r.renderedRows}`);
console.log(`search keystroke, Equipment Schedule of 2,000 rows: ${ms(r.bigMs)} ms; of 100 rows: ${ms(r.smallMs)} ms; ratio ${r.keystrokeRatio.toFixed(2)} (goal at most 2)`);
console.log(`overview: lost_ends=${r.lostEnds} findings_ms=${ms(r.findingsMs)} clone_ms=${ms(r.cloneMs)} findings_ratio=${r.findingsRatio.toFixed(2)} keystroke_ms=${ms(r.bigMs)} keystroke_100_rows_ms=${ms(r.smallMs)} keystroke_ratio=${r.keystrokeRatio.toFixed(2)}`);

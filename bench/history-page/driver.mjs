// Runs the "Cronologia" benchmark in headless Chromium and prints its figures, the summary line last.
import { withBenchPage } from '../lib/pageBench.mjs';

const [page] = process.argv.slice(2);
const runs = Number(process.env.BENCH_RUNS ?? 15);
const r = await withBenchPage(page, 'runHistoryPageBench', (p) => p.evaluate((n) => globalThis.runHistoryPageBench(n), runs));
const ms = (value) => value.toFixed(1);
console.log(`engine: headless Chromium; a cloud project of ${r.events} activity events on this device and the server's newest ${r.serverEvents} (answered from memory); medians of ${runs} rounds`);
console.log(`after the keystroke: ${r.count}`);
console.log(`"Cronologia" opened to 100 painted rows with the server's merged in: ${ms(r.open.ms)} ms; 100 plain rows of the same texts, laid out again after one turn of the event loop: ${ms(r.open.plainMs)} ms; ratio ${r.open.ratio.toFixed(2)} (goal at most 1.5)`);
console.log(`filter keystroke to the painted rows: ${ms(r.keystroke.ms)} ms; 100 plain rows of the same texts: ${ms(r.keystroke.plainMs)} ms; ratio ${r.keystroke.ratio.toFixed(2)} (goal at most 2)`);
console.log(`"Confronta" of two revisions of 2,000 devices (+${r.totals.added} −${r.totals.removed} ~${r.totals.changed}), diff to the painted groups, snapshots in memory: ${ms(r.compare.subjectMs)} ms; one structuredClone of both snapshots: ${ms(r.compare.referenceMs)} ms; ratio ${r.compare.ratio.toFixed(2)} (goal at most 3)`);
console.log(`history-page: events=${r.events} server_events=${r.serverEvents} open_ms=${ms(r.open.ms)} open_plain_ms=${ms(r.open.plainMs)} open_ratio=${r.open.ratio.toFixed(2)} keystroke_ms=${ms(r.keystroke.ms)} keystroke_plain_ms=${ms(r.keystroke.plainMs)} keystroke_ratio=${r.keystroke.ratio.toFixed(2)} compare_ms=${ms(r.compare.subjectMs)} clone_ms=${ms(r.compare.referenceMs)} compare_ratio=${r.compare.ratio.toFixed(2)}`);

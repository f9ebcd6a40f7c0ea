// Runs the Rack Layout benchmark in headless Chromium and prints its figures, the summary line last.
import { withBenchPage } from '../lib/pageBench.mjs';

const [page] = process.argv.slice(2);
const r = await withBenchPage(page, 'runRackLayoutBench', (p) => p.evaluate((runs) => globalThis.runRackLayoutBench(runs), Number(process.env.BENCH_RUNS ?? 7)));
const ms = (value) => value.toFixed(1);
console.log('engine: headless Chromium; seeded project of 100 racks of 42U, 2,000 racked devices, 300 drawers holding 900; medians of alternating rounds');
console.log(`rack cards drawn: ${r.cards}; SVG drawings among them: ${r.svgs}; devices listed with an unreadable type: ${r.unresolved}`);
console.log(`opening the Rack Layout, every card laid out: ${ms(r.openMs)} ms; the same markup inserted statically: ${ms(r.staticMs)} ms; ratio ${r.openRatio.toFixed(2)} (goal at most 2)`);
console.log(`tap placement to the repainted rack: ${ms(r.tapMs)} ms (p95 ${ms(r.tapP95Ms)} ms); that card repainted alone: ${ms(r.cardMs)} ms; ratio ${r.tapRatio.toFixed(2)} (goal at most 1.5)`);
console.log('"Tutti i rack" as PDF: not measured');
console.log(`rack-layout: racks=${r.cards} open_ms=${ms(r.openMs)} static_ms=${ms(r.staticMs)} open_ratio=${r.openRatio.toFixed(2)} tap_ms=${ms(r.tapMs)} tap_p95_ms=${ms(r.tapP95Ms)} card_ms=${ms(r.cardMs)} tap_ratio=${r.tapRatio.toFixed(2)}`);

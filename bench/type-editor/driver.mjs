// Runs the bundled type editor benchmark in headless Chromium and prints its figures, the summary
// line last.
import { withBenchPage } from '../lib/pageBench.mjs';

const r = await withBenchPage(process.argv[2], 'runTypeEditorBench', (page) => page.evaluate(() => globalThis.runTypeEditorBench(15)));
const ms = (value) => value.toFixed(1);
console.log(`engine: headless Chromium; a synthetic type of ${r.ports} ports on its type page; medians of 15 alternating rounds`);
console.log(`keystroke in "Nome" until painted: ${ms(r.keystroke.subjectMs)} ms; plain controlled input: ${ms(r.keystroke.referenceMs)} ms; ratio ${r.keystroke.ratio.toFixed(2)} (goal at most 2); p95 ${ms(r.p95Ms)} ms (goal at most 16)`);
console.log(`type-editor: ports=${r.ports} keystroke_ms=${ms(r.keystroke.subjectMs)} keystroke_ratio=${r.keystroke.ratio.toFixed(2)} keystroke_p95_ms=${ms(r.p95Ms)}`);

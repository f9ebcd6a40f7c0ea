// Runs the bundled type editor benchmarks in headless Chromium, each in a fresh page, and prints
// their figures, the summary line last.
import { withBenchPage } from '../lib/pageBench.mjs';

const bundle = process.argv[2];
const r = await withBenchPage(bundle, 'runTypeEditorBench', (page) => page.evaluate(() => globalThis.runTypeEditorBench(15)));
const s = await withBenchPage(bundle, 'runPortUsageBench', (page) => page.evaluate(() => globalThis.runPortUsageBench(7)));
const ms = (value) => value.toFixed(1);
console.log(`engine: headless Chromium; a synthetic type of ${r.ports} ports on its type page; medians of 15 alternating rounds`);
console.log(`keystroke in "Nome" until painted: ${ms(r.keystroke.subjectMs)} ms; plain controlled input: ${ms(r.keystroke.referenceMs)} ms; ratio ${r.keystroke.ratio.toFixed(2)} (goal at most 2); p95 ${ms(r.p95Ms)} ms (goal at most 16)`);
console.log(`port usage scan over ${s.projects} stored projects (500 devices, 1,000 cables each; the port cabled in ${s.referencedIn}): ${ms(s.scan.subjectMs)} ms; loading the same bundles alone: ${ms(s.scan.referenceMs)} ms; ratio ${s.scan.ratio.toFixed(2)} (goal at most 1.1); medians of 7 alternating rounds, real IndexedDB`);
console.log(`type-editor: ports=${r.ports} keystroke_ms=${ms(r.keystroke.subjectMs)} keystroke_ratio=${r.keystroke.ratio.toFixed(2)} keystroke_p95_ms=${ms(r.p95Ms)} scan_projects=${s.projects} scan_ms=${ms(s.scan.subjectMs)} load_ms=${ms(s.scan.referenceMs)} scan_ratio=${s.scan.ratio.toFixed(2)}`);

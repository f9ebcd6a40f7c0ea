// Runs the bundled dashboard benchmark in headless Chromium and prints its figures, the summary
// line last.
import { withBenchPage } from '../lib/pageBench.mjs';

const r = await withBenchPage(process.argv[2], 'runDashboardBench', (page) => page.evaluate(() => globalThis.runDashboardBench(400, 15)));
const ms = (value) => value.toFixed(1);
console.log(`engine: headless Chromium, real IndexedDB; ${r.projects} synthetic local projects; medians of 15 alternating rounds`);
console.log(`dashboard mounted until the list is drawn: ${ms(r.mount.subjectMs)} ms; the local reads alone: ${ms(r.mount.referenceMs)} ms; ratio ${r.mount.ratio.toFixed(2)} (goal at most 1.5)`);
console.log(`dashboard: projects=${r.projects} mount_ms=${ms(r.mount.subjectMs)} reads_ms=${ms(r.mount.referenceMs)} ratio=${r.mount.ratio.toFixed(2)} ratio_goal=1.5`);

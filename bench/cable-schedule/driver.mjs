// Runs both halves of the Cable Schedule benchmark and prints their figures, the summary line last:
// the data side under Node, then one search keystroke in headless Chromium.
import { execFileSync } from 'node:child_process';
import { withBenchPage } from '../lib/pageBench.mjs';

const [measure, page] = process.argv.slice(2);
const data = execFileSync(process.execPath, [measure], { encoding: 'utf8' });
const lines = data.trim().split('\n');
lines.slice(0, -1).forEach((line) => console.log(line));
const dataKeys = lines.at(-1).replace(/^cable-schedule-data: /, '');

const r = await withBenchPage(page, 'runKeystrokeBench', (p) => p.evaluate(() => globalThis.runKeystrokeBench(21)));
const ms = (value) => value.toFixed(1);
console.log(`engine: headless Chromium; a search keystroke until the table's new rows are rendered and laid out, medians of 21 alternating rounds`);
console.log(`schedule of ${r.bigRows}: ${ms(r.bigMs)} ms; schedule of ${r.smallRows}: ${ms(r.smallMs)} ms; ratio ${r.ratio.toFixed(2)} (goal at most 3)`);
console.log(`cable-schedule: ${dataKeys} keystroke_ms=${ms(r.bigMs)} keystroke_100_rows_ms=${ms(r.smallMs)} keystroke_ratio=${r.ratio.toFixed(2)}`);

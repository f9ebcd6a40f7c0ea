// Runs both halves of the network benchmark and prints their figures, the summary line last: the
// data side under Node, then one search keystroke in headless Chromium.
import { execFileSync } from 'node:child_process';
import { withBenchPage } from '../lib/pageBench.mjs';

const [measure, page] = process.argv.slice(2);
const data = execFileSync(process.execPath, [measure], { encoding: 'utf8' });
const lines = data.trim().split('\n');
lines.slice(0, -1).forEach((line) => console.log(line));
const dataKeys = lines.at(-1).replace(/^network-data: /, '');

const r = await withBenchPage(page, 'runNetworkKeystrokeBench', (p) => p.evaluate(() => globalThis.runNetworkKeystrokeBench(21)));
const ms = (value) => value.toFixed(1);
console.log('engine: headless Chromium; a search keystroke until the IP Plan\'s rows are rendered and laid out, medians of 21 alternating rounds');
console.log(`IP Plan (${r.rows} rows shown): ${ms(r.pageMs)} ms; 200 plain rows: ${ms(r.plainMs)} ms; ratio ${r.ratio.toFixed(2)} (goal at most 2)`);
console.log(`network: ${dataKeys} keystroke_ms=${ms(r.pageMs)} plain_200_rows_ms=${ms(r.plainMs)} keystroke_ratio=${r.ratio.toFixed(2)}`);

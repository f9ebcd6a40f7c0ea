// Opens the field benchmark in headless Chromium with the CPU slowed four times and prints p50 and
// p95 of each tap beside inserting the same screen's markup, the summary line last.
import { withBenchPage } from '../lib/pageBench.mjs';

const SLOWDOWN = 4;
const [bundle] = process.argv.slice(2);
const r = await withBenchPage(bundle, 'runFieldBench', async (page) => {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: SLOWDOWN });
  return page.evaluate(() => globalThis.runFieldBench(30), undefined);
});
const ms = (value) => value.toFixed(1);
console.log(`engine: headless Chromium, phone-sized page, CPU slowed ${SLOWDOWN}×; 30 taps each; seeded site of 2,000 devices in 40 zones, 5,000 cables, 20,000 tests, 1,000 issues`);
const keys = [];
for (const [kind, label] of [['device', 'device row to its screen'], ['cable', 'cable row to its screen'], ['search', 'search keystroke to its sections']]) {
  const { screen, insert } = r[kind];
  const ratio = screen.p95 / insert.p95;
  console.log(`${label}: p50 ${ms(screen.p50)} ms, p95 ${ms(screen.p95)} ms; inserting its markup: p50 ${ms(insert.p50)} ms, p95 ${ms(insert.p95)} ms; p95 ratio ${ratio.toFixed(2)} (goal at most 3, and under 100 ms)`);
  keys.push(`${kind}_p50_ms=${ms(screen.p50)} ${kind}_p95_ms=${ms(screen.p95)} ${kind}_insert_p95_ms=${ms(insert.p95)} ${kind}_ratio=${ratio.toFixed(2)}`);
}
console.log(`field-mode: ${keys.join(' ')}`);

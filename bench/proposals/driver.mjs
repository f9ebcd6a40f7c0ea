// Runs the proposals benchmark in headless Chromium and prints p50 and p95 of each step, the
// ratios against the references of the same rounds and whether each goal is met, the summary line last.
import { withBenchPage } from '../lib/pageBench.mjs';

const [bundle] = process.argv.slice(2);
const runs = Number(process.env.BENCH_RUNS ?? 15);
const r = await withBenchPage(bundle, 'runProposalsBench', (page) => page.evaluate((n) => globalThis.runProposalsBench(n), runs));
const ms = (value) => value.toFixed(1);
const within = (ratio, goal) => (ratio <= goal ? 'yes' : 'no');
const times = (t) => `p50 ${ms(t.p50)} ms, p95 ${ms(t.p95)} ms`;
const goals = [
  ['submit', 'submission', 'reference', 1.5],
  ['previewApprove', 'preview + approve', 'reference', 2.5],
  ['full', 'submission into 199 records', 'submission into an empty inbox', 1.5],
];
console.log(`engine: headless Chromium, IndexedDB of the page; ${runs} rounds after 2 warm-ups`);
console.log(`synthetic open project: ${r.devices} devices, ${r.connections} cables; proposal of ${r.operations} operations, stored as ${r.recordBytes} bytes; full inbox: ${r.held} applied records of that size`);
console.log(`reference (snapshot of the project, SHA-256 of its canonical JSON, the batch applied): ${times(r.times.reference)}`);
console.log(`submission into an empty inbox: ${times(r.times.submit)}`);
console.log(`submission into an inbox of ${r.held} records: ${times(r.times.submitFull)}`);
console.log(`the summaries of the ${r.held} held records, which a submission reads for its quotas: ${times(r.times.readHeld)}`);
console.log(`preview: ${times(r.times.preview)}; approve: ${times(r.times.approve)}; together: ${times(r.times.previewApprove)}`);
const keys = [];
for (const [name, label, against, goal] of goals) {
  const ratio = r.ratios[name];
  console.log(`${label} / ${against}: median ratio ${ratio.p50.toFixed(2)}, p95 ${ratio.p95.toFixed(2)} (goal at most ${goal}): ${ratio.p50 <= goal ? 'met' : 'missed'}`);
  keys.push(`${name}_ratio=${ratio.p50.toFixed(2)} ${name}_within_goal=${within(ratio.p50, goal)}`);
}
console.log(
  `proposals: reference_ms=${ms(r.times.reference.p50)} submit_ms=${ms(r.times.submit.p50)} submit_p95_ms=${ms(r.times.submit.p95)} submit_full_ms=${ms(r.times.submitFull.p50)} read_held_ms=${ms(r.times.readHeld.p50)} ` +
    `preview_approve_ms=${ms(r.times.previewApprove.p50)} preview_approve_p95_ms=${ms(r.times.previewApprove.p95)} ${keys.join(' ')}`,
);

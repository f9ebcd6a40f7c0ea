// 10,000 activity events of one project sent through the backend's upload procedure, 200 a call
// as devices send them, timed beside the same rows inserted over libpq (psql) in the same run.
// Prints the procedure's time; the run script measures the reference and prints the ratio.
import { benchClient, must, signUpWithTerms } from '../lib/benchAccounts';

const EVENTS = 10_000;
const BATCH = 200;

export async function main(): Promise<void> {
  const [url, key] = [process.env.QUORL_BENCH_URL!, process.env.QUORL_BENCH_KEY!];
  const client = benchClient(url, key);
  const { userId } = await signUpWithTerms(client, 'governance');
  const projectId = crypto.randomUUID();
  must(await client.from('projects').insert({ id: projectId, owner_id: userId, name: 'Bench', project_bundle: { devices: [] }, schema_version: 2 }), 'creating the project');
  const event = (i: number) => ({
    id: `evt-bench-${i}`,
    at: new Date(Date.UTC(2026, 0, 1) + i * 1000).toISOString(),
    type: 'device_moved',
    domain: 'device',
    target: { type: 'device', id: `dev-${i % 2000}`, label: `Box ${i % 2000}` },
    summary: `Box ${i % 2000} spostato nello schema`,
    meta: {},
    coalesce: `move:dev-${i % 2000}`,
    count: 1,
  });
  // Warm-up on another id range, so that the timed calls meet a ready connection and plan.
  for (let b = 0; b < 3; b += 1) must(await client.rpc('append_project_audit_events', { p_project_id: projectId, p_events: Array.from({ length: BATCH }, (_, i) => ({ ...event(i), id: `warm-${b}-${i}` })) }), 'warming up');
  const start = performance.now();
  for (let b = 0; b < EVENTS / BATCH; b += 1) {
    const events = Array.from({ length: BATCH }, (_, i) => event(b * BATCH + i));
    must(await client.rpc('append_project_audit_events', { p_project_id: projectId, p_events: events }), 'the upload');
  }
  const elapsed = performance.now() - start;
  // The reference inserts the same rows into this project over libpq.
  console.log(`project=${projectId} user=${userId} append_ms=${elapsed.toFixed(1)}`);
}

await main();

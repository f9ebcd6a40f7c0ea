// ./bench/run library-backend, part (a): a scope of 10,000 entries pulled page by page as the
// library's transport pulls it (pages of 1,000 in key order with the exact count, through the
// client library and the gateway), beside one libpq read of the same rows by the benchmark's
// driver, round by round.
import { spawn } from 'node:child_process';
import readline from 'node:readline';
import WebSocket from 'ws';
import { createClient } from '@supabase/supabase-js';
import { paired } from '../lib/paired';

const [url, key, token, scope, driver, database, userId] = process.argv.slice(2);
const ROWS = 10_000;

const client = createClient(url, key, {
  auth: { persistSession: false, autoRefreshToken: false, detectSessionInUrl: false },
  global: { headers: { Authorization: `Bearer ${token}` } },
  realtime: { transport: WebSocket as never },
});

async function pullThroughGateway() {
  let read = 0;
  for (;;) {
    const { data, count, error } = await client
      .from('device_library_entries')
      .select('entry_kind,entry_id,data,updated_at', { count: 'exact' })
      .eq('scope_key', scope)
      .order('entry_kind')
      .order('entry_id')
      .range(read, read + 999);
    if (error) throw new Error(`a page failed: ${error.message}`);
    read += data.length;
    if (data.length === 0 || read >= (count ?? Infinity)) break;
  }
  if (read !== ROWS) throw new Error(`pulled ${read} rows, not ${ROWS}`);
}

// The driver reads on request and answers with its own timing and row count.
const reader = spawn(driver, [`--database=${database}`, `--user-id=${userId}`, `--scope=${scope}`, '--serve-reads'], { stdio: ['pipe', 'pipe', 'inherit'] });
const answers = readline.createInterface({ input: reader.stdout })[Symbol.asyncIterator]();
async function readThroughLibpq() {
  reader.stdin.write('read\n');
  const answer = await answers.next();
  if (answer.done || Number(answer.value.split(' ')[1]) !== ROWS) throw new Error(`the libpq read failed: ${answer.value}`);
}

const result = await paired(5, pullThroughGateway, readThroughLibpq);
reader.stdin.end();
console.log(`pull of ${ROWS} entries: client library through the gateway ${result.subjectMs.toFixed(0)} ms, one libpq read ${result.referenceMs.toFixed(0)} ms (medians of 5)`);
console.log(`pull_speed=${(1 / result.ratio).toFixed(2)}`);

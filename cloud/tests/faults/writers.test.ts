import { execFileSync } from 'node:child_process';
import { randomUUID } from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { describe, expect, it } from 'vitest';
import { backend, signedInClient } from '../contract/support';

function requiredEnv(name: string): string {
  const value = process.env[name];
  if (!value) throw new Error(`${name} is not set: run the fault tests through cloud/tests/run`);
  return value;
}
const cluster = requiredEnv('QUORL_TEST_CLUSTER');
const pidFile = path.join(requiredEnv('QUORL_TEST_BACKEND_DIR'), 'gateway.pid');
const control = (...args: string[]) => execFileSync(path.join(path.dirname(fileURLToPath(import.meta.url)), 'cluster-control'), args, { encoding: 'utf8' });
const gatewayPid = () => Number(fs.readFileSync(pidFile, 'utf8').trim());

/** Writers that insert rows one by one and remember each insert the backend acknowledged. */
async function startWriters(count: number, prefix: string) {
  const tokens = await Promise.all(
    Array.from({ length: count }, async (_, i) => {
      const { client } = await signedInClient(`writer-${i}`);
      return (await client.auth.getSession()).data.session!.access_token;
    }),
  );
  const acknowledged: string[] = [];
  let running = true;
  const loops = tokens.map(async (token, writer) => {
    for (let n = 0; running; ++n) {
      const name = `${prefix}w${writer}-${n}`;
      const status = await fetch(`${backend.url}rest/v1/contract_items`, {
        method: 'POST',
        headers: { apikey: backend.publishableKey, authorization: `Bearer ${token}`, 'content-type': 'application/json', prefer: 'return=minimal' },
        body: JSON.stringify({ name }),
        signal: AbortSignal.timeout(5000),
      }).then(
        (r) => r.status,
        () => 0,
      );
      if (status === 201) acknowledged.push(name);
      else await new Promise((r) => setTimeout(r, 20));
    }
  });
  return {
    acknowledged,
    /** Resolves once a write is acknowledged after this call. */
    async resumed(what: string) {
      const before = acknowledged.length;
      await expect.poll(() => acknowledged.length, { timeout: 15_000, message: `writes resume after ${what}` }).toBeGreaterThan(before);
    },
    async stop() {
      running = false;
      await Promise.all(loops);
    },
  };
}

describe('acknowledged writes', () => {
  it('all survive the database stopped and started, and the gateway killed, under eight writers', async () => {
    const prefix = `fault-${randomUUID().slice(0, 8)}-`;
    const writers = await startWriters(8, prefix);
    await writers.resumed('the start');

    const pid = gatewayPid();
    control('stop', cluster);
    await new Promise((r) => setTimeout(r, 500));
    control('start', cluster);
    await writers.resumed('the database came back');
    expect(gatewayPid()).toBe(pid); // the gateway rode it out

    process.kill(pid, 'SIGKILL');
    await expect.poll(() => gatewayPid(), { timeout: 15_000 }).not.toBe(pid);
    await writers.resumed('the gateway was started again');

    await writers.stop();
    const stored = new Set(control('names', cluster, prefix).split('\n').filter(Boolean));
    const lost = writers.acknowledged.filter((name) => !stored.has(name));
    expect(lost).toEqual([]);
    expect(writers.acknowledged.length).toBeGreaterThan(8);
  });
});

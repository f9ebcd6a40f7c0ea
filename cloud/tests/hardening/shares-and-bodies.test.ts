import fs from 'node:fs';
import path from 'node:path';
import { describe, expect, it } from 'vitest';
import { backend, newClient, PASSWORD, uniqueEmail } from '../contract/support';
import { apiHeaders, backendDir, head, limitsGateway, rawRequest } from './support';

const MB = 1024 * 1024;

async function signedInToken(url: string): Promise<string> {
  const { data, error } = await newClient(backend.publishableKey, url).auth.signUp({ email: uniqueEmail('share'), password: PASSWORD });
  if (error || !data.session) throw new Error(`sign-up failed: ${error?.message}`);
  return data.session.access_token;
}

/** A figure of /proc/PID/status in bytes (VmRSS, VmHWM). */
function memory(pid: string, field: 'VmRSS' | 'VmHWM'): number {
  const line = fs.readFileSync(`/proc/${pid}/status`, 'utf8').split('\n').find((l) => l.startsWith(`${field}:`));
  return Number(/(\d+)/.exec(line ?? '')?.[1] ?? NaN) * 1024;
}

describe('one signed-in user', () => {
  it('with a dozen slow calls at once leaves another user a connection', async () => {
    const url = limitsGateway.url;
    const [bulk, reader] = await Promise.all([signedInToken(url), signedInToken(url)]);
    const slowCalls = Array.from({ length: 12 }, () =>
      fetch(`${url}rest/v1/rpc/contract_slow`, {
        method: 'POST',
        headers: { ...apiHeaders, authorization: `Bearer ${bulk}` },
        body: JSON.stringify({ p_ms: 800 }),
      }).then((r) => r.status),
    );
    // Sent after the slow calls have reached the gateway, so that it would queue behind them.
    await new Promise((r) => setTimeout(r, 200));
    const read = await fetch(`${url}rest/v1/contract_items?select=id&limit=1`, {
      headers: { ...apiHeaders, authorization: `Bearer ${reader}` },
    });
    expect(read.status).toBe(200);
    const statuses = await Promise.all(slowCalls);
    // The busy user waits for its own share, and past the deadline hears so.
    expect(statuses).toContain(204);
    expect(statuses).toContain(503);
  });
});

describe('large bodies', () => {
  it('an anonymous call of 48 MB is read without building it, and its memory is returned', async () => {
    const pid = fs.readFileSync(path.join(backendDir, 'gateway.pid'), 'utf8').trim();
    const before = memory(pid, 'VmRSS');
    // Starts the peak over from what the gateway holds now.
    fs.writeFileSync(`/proc/${pid}/clear_refs`, '5');
    const items = Math.floor((48 * MB) / 3);
    const body = `{"p":[${'{},'.repeat(items - 1)}{}]}`;
    const answer = await fetch(`${backend.url}rest/v1/rpc/get_current_terms`, { method: 'POST', headers: apiHeaders, body });
    expect(answer.status).toBe(404);
    expect(await answer.text()).toContain('PGRST202');
    // The body itself, and nothing like the gigabytes its millions of objects take once built.
    expect(memory(pid, 'VmHWM') - before).toBeLessThan(150 * MB);
    expect(memory(pid, 'VmRSS') - before).toBeLessThan(64 * MB);
  });

  it('anonymous uploads of 120 MB to an address that does not check out are refused before their bodies', async () => {
    const objects = /^Objects: (\S+)/m.exec(fs.readFileSync(path.join(backendDir, 'files.out'), 'utf8'))?.[1];
    expect(objects).toBeTruthy();
    const forged = '/o/some-object?method=PUT&expires=9999999999&max=200000000&type=application%2Foctet-stream&signature=forged';
    // Heads alone: a server that waited for the bodies would never answer.
    const answers = await Promise.all(
      Array.from({ length: 8 }, () => rawRequest(objects!, head('PUT', forged, { 'content-length': 120 * MB }))),
    );
    expect(answers.map((a) => a.status)).toEqual(Array(8).fill(403));
  });
});

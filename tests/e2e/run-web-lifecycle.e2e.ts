import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { describe, expect, inject, it } from 'vitest';
import { startRunWeb } from './support/run-web';

/** Every process below pid, found through ps (children of children included). */
function descendants(pid: number): number[] {
  const rows = execFileSync('ps', ['-e', '-o', 'pid=,ppid='], { encoding: 'utf8' })
    .trim()
    .split('\n')
    .map((line) => line.trim().split(/\s+/).map(Number));
  const found: number[] = [];
  const queue = [pid];
  while (queue.length > 0) {
    const parent = queue.shift()!;
    for (const [child, ppid] of rows) {
      if (ppid === parent) {
        found.push(child);
        queue.push(child);
      }
    }
  }
  return found;
}

const alive = (pid: number) => {
  try {
    process.kill(pid, 0);
    return true;
  } catch {
    return false;
  }
};

describe('./run web lifecycle', () => {
  // Ctrl-C, and what a service manager or `kill` sends.
  it.each(['SIGINT', 'SIGTERM'] as const)('stops everything it started on %s', async (signal) => {
    // A second run beside the suite's own: its backend takes a free port and a folder of its own.
    const dataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'quorl-e2e-run-'));
    fs.chmodSync(dataDir, 0o711);
    const web = await startRunWeb({ QUORL_BACKEND_PORT: '0', QUORL_DATA_DIR: dataDir });
    const res = await fetch(web.url);
    expect(res.status).toBe(200);
    // The backend's file service is up and asks for a signed-in user.
    const filesUrl = /^Files: (http:\/\/127\.0\.0\.1:\d+\/)$/m.exec(web.output())?.[1];
    expect(filesUrl).toBeDefined();
    const unsigned = await fetch(new URL('brand-download', filesUrl), { method: 'POST', body: '{}' });
    expect(unsigned.status).toBe(401);
    const started = descendants(web.pid);
    expect(started.length).toBeGreaterThan(0);

    await web.stop(signal);

    expect([web.pid, ...started].filter(alive)).toEqual([]);
    await expect(fetch(web.url)).rejects.toThrow();
    if (web.backendUrl) await expect(fetch(web.backendUrl)).rejects.toThrow();
    await expect(fetch(filesUrl!)).rejects.toThrow();
    fs.rmSync(dataDir, { recursive: true, force: true });
    // A second run starts a cluster of its own, which takes a loaded machine a while.
  }, 180_000);

  it('a second run on a data folder in use says which process holds it and how to choose another', async () => {
    // The suite's own run holds its data folder; this one asks for the same folder.
    const dataDir = inject('dataDir');
    const failure = await startRunWeb({ QUORL_BACKEND_PORT: '0', QUORL_DATA_DIR: dataDir }).then(
      async (web) => {
        await web.stop();
        return null;
      },
      (error: Error) => error.message,
    );
    expect(failure).toContain(`backend: the data folder ${dataDir} is in use by another Quorl backend (process `);
    expect(failure).toContain('QUORL_DATA_DIR=');
    expect(failure).not.toContain('PostgreSQL did not start');
  });
});

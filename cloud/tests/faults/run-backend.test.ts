// `./run backend` stopped the ways it is stopped in practice: Ctrl-C, a service manager's SIGTERM
// and a closed terminal's SIGHUP to the whole process group, and after its gateway crashed and was
// started again. Each run has a throw-away data folder and free ports of its own.
import { execFileSync, spawn, type ChildProcess } from 'node:child_process';
import fs from 'node:fs';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import { afterAll, describe, expect, it } from 'vitest';

const repo = path.resolve(import.meta.dirname, '../../..');
const dataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'quorl-run-backend-'));
// Traversable, so that the database account keeps its cluster inside and it goes with the folder.
fs.chmodSync(dataDir, 0o711);

interface RunningBackend {
  child: ChildProcess;
  url: string;
  key: string;
  output: () => string;
  exited: Promise<void>;
}

/** Starts `./run backend` as the leader of a process group of its own, as a terminal would. */
function startRunBackend(env: NodeJS.ProcessEnv = {}): Promise<RunningBackend> {
  const child = spawn(path.join(repo, 'run'), ['backend', '--no-build'], {
    cwd: repo,
    env: { ...process.env, QUORL_DATA_DIR: dataDir, QUORL_BACKEND_PORT: '0', ...env },
    stdio: ['ignore', 'pipe', 'pipe'],
    detached: true,
  });
  let output = '';
  const exited = new Promise<void>((resolve) => child.once('exit', () => resolve()));
  return new Promise((resolve, reject) => {
    const onData = (chunk: Buffer) => {
      output += chunk.toString();
      const url = /^Backend: (http:\/\/127\.0\.0\.1:\d+\/)$/m.exec(output)?.[1];
      const key = /^Publishable key: (\S+)$/m.exec(output)?.[1];
      if (url && key) resolve({ child, url, key, output: () => output, exited });
    };
    child.stdout!.on('data', onData);
    child.stderr!.on('data', onData);
    void exited.then(() => reject(new Error(`./run backend exited before it was ready:\n${output}`)));
  });
}

/** Processes that name the data folder (the database, the gateway, the file service), and the run's group. */
function leftOver(groupId: number): string[] {
  return execFileSync('ps', ['-e', '-o', 'pid=,pgid=,args='], { encoding: 'utf8' })
    .split('\n')
    .filter((row) => {
      const [, pgid] = row.trim().split(/\s+/);
      return row.includes(dataDir) || Number(pgid) === groupId;
    });
}

const signalled = async (backend: RunningBackend, signal: NodeJS.Signals) => {
  process.kill(-backend.child.pid!, signal);
  await backend.exited;
};

async function status(url: string, key: string): Promise<number> {
  try {
    return (await fetch(`${url}auth/v1/health`, { headers: { apikey: key }, signal: AbortSignal.timeout(5000) })).status;
  } catch {
    return 0;
  }
}

async function until(condition: () => boolean | Promise<boolean>, what: string, ms = 120_000): Promise<void> {
  const deadline = Date.now() + ms;
  while (!(await condition())) {
    if (Date.now() > deadline) throw new Error(`gave up waiting for ${what}`);
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

const gatewayPid = () => Number(fs.readFileSync(path.join(dataDir, 'backend', 'gateway.pid'), 'utf8').trim() || 0);
const count = (text: string, line: RegExp) => text.split('\n').filter((row) => line.test(row)).length;

afterAll(() => fs.rmSync(dataDir, { recursive: true, force: true }));

describe('./run backend', { timeout: 300_000 }, () => {
  it('prints its address lines and nothing else on the first start of a fresh folder', async () => {
    const backend = await startRunBackend();
    expect(await status(backend.url, backend.key)).toBe(200);
    await signalled(backend, 'SIGINT');
    const lines = backend.output().split('\n').filter((line) => line !== '');
    expect(lines.filter((line) => !/^(Backend|Publishable key|Files|Objects): \S+$/.test(line))).toEqual([]);
    expect(leftOver(backend.child.pid!)).toEqual([]);
  });

  // Each start after the first also shows that the stop before it left the folder free.
  it.each(['SIGTERM', 'SIGHUP', 'SIGINT'] as const)('stops everything on %s to its process group and starts again', async (signal) => {
    const backend = await startRunBackend();
    expect(await status(backend.url, backend.key)).toBe(200);
    await signalled(backend, signal);
    expect(leftOver(backend.child.pid!)).toEqual([]);
    expect(await status(backend.url, backend.key)).toBe(0);
  });

  it.each([
    ['QUORL_BACKEND_PORT', 'the gateway'],
    ['QUORL_FILES_PORT', 'the file service'],
    ['QUORL_OBJECTS_PORT', 'the object storage'],
  ])('names the program that holds the port asked for in %s (%s) and how to choose another', async (setting) => {
    const holder = net.createServer();
    await new Promise<void>((resolve) => holder.listen(0, '127.0.0.1', resolve));
    const port = (holder.address() as net.AddressInfo).port;
    try {
      const failure = await startRunBackend({ [setting]: String(port) }).then(
        async (backend) => {
          await signalled(backend, 'SIGINT');
          return 'it started';
        },
        (error: Error) => error.message,
      );
      expect(failure).toContain(`backend: port ${port} is in use by node (process ${process.pid}).`);
      expect(failure).toContain(`${setting}=0 ./run`);
      expect(failure).not.toContain('Address already in use');
    } finally {
      holder.close();
    }
    expect(leftOver(-1)).toEqual([]);
  });

  it('keeps serving after its gateway crashed, whatever the new gateway logs, and still stops completely', async () => {
    const backend = await startRunBackend();
    // Two crashes: each restarted gateway prints its lines again, and the backend says so.
    for (let crash = 1; crash <= 2; crash++) {
      const crashed = gatewayPid();
      process.kill(crashed, 'SIGKILL');
      await until(() => count(backend.output(), /^Publishable key: /) > crash, `the gateway's restart after crash ${crash}`);
      await until(async () => (await status(backend.url, backend.key)) === 200, 'the restarted gateway to answer');
      expect(gatewayPid()).not.toBe(crashed);
      // A request the gateway logs as a database error (or refuses; either way the backend lives).
      await fetch(`${backend.url}auth/v1/token?grant_type=refresh_token`, {
        method: 'POST',
        headers: { apikey: backend.key, 'content-type': 'application/json' },
        body: JSON.stringify({ refresh_token: 'a\u0000b' }),
      });
    }
    expect(await status(backend.url, backend.key)).toBe(200);
    expect(backend.child.exitCode).toBeNull();
    await signalled(backend, 'SIGINT');
    expect(leftOver(backend.child.pid!)).toEqual([]);
  });
});

import { spawn, type ChildProcess } from 'node:child_process';
import path from 'node:path';

export interface RunningWeb {
  url: string;
  pid: number;
  backendUrl: string | null;
  /** The file service of the run's backend, when it printed one. */
  filesUrl: string | null;
  /** The backend's publishable key, for tests that reach it as a second device would. */
  publishableKey: string | null;
  output: () => string;
  /** Ends the run with Ctrl-C's signal, or the one given, and waits until it is gone. */
  stop: (signal?: NodeJS.Signals) => Promise<void>;
}

const repoRoot = path.resolve(import.meta.dirname, '../../..');

/**
 * Starts `./run web` (already built by ./test) on free ports and resolves once it has printed the
 * page's address. Extra environment lets a test point the run at its own throw-away data folder.
 */
export function startRunWeb(env: NodeJS.ProcessEnv = {}): Promise<RunningWeb> {
  const child = spawn(path.join(repoRoot, 'run'), ['web', '--no-build'], {
    cwd: repoRoot,
    env: { ...process.env, QUORL_WEB_PORT: '0', ...env },
    stdio: ['ignore', 'pipe', 'pipe'],
  });
  let output = '';
  let backendUrl: string | null = null;
  let filesUrl: string | null = null;
  let publishableKey: string | null = null;
  return new Promise((resolve, reject) => {
    const timer = setTimeout(() => fail(new Error(`./run web printed no address:\n${output}`)), 90_000);
    const fail = (err: Error) => {
      clearTimeout(timer);
      void stopChild(child).then(() => reject(err));
    };
    const onData = (chunk: Buffer) => {
      output += chunk.toString();
      const backend = /^Backend: (http:\/\/127\.0\.0\.1:\d+\/)$/m.exec(output);
      if (backend) backendUrl = backend[1];
      const key = /^Publishable key: (\S+)$/m.exec(output);
      if (key) publishableKey = key[1];
      const files = /^Files: (http:\/\/127\.0\.0\.1:\d+\/)$/m.exec(output);
      if (files) filesUrl = files[1];
      const web = /^Quorl: (http:\/\/127\.0\.0\.1:\d+\/)$/m.exec(output);
      if (web) {
        clearTimeout(timer);
        resolve({ url: web[1], pid: child.pid!, backendUrl, publishableKey, filesUrl, output: () => output, stop: (signal) => stopChild(child, signal) });
      }
    };
    child.stdout.on('data', onData);
    child.stderr.on('data', onData);
    child.on('exit', (code) => fail(new Error(`./run web exited with ${code}:\n${output}`)));
  });
}

/** Sends Ctrl-C as a user would (or another signal) and waits for the whole run to end. */
export function stopChild(child: ChildProcess, signal: NodeJS.Signals = 'SIGINT'): Promise<void> {
  if (child.exitCode !== null || child.signalCode !== null) return Promise.resolve();
  return new Promise((resolve) => {
    const killer = setTimeout(() => child.kill('SIGKILL'), 15_000);
    child.once('exit', () => {
      clearTimeout(killer);
      resolve();
    });
    child.kill(signal);
  });
}

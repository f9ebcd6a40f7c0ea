import { spawn, type ChildProcess } from 'node:child_process';
import path from 'node:path';

export interface RunningWeb {
  url: string;
  pid: number;
  backendUrl: string | null;
  /** The backend's publishable key, for tests that reach it as a second device would. */
  publishableKey: string | null;
  output: () => string;
  stop: () => Promise<void>;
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
      const web = /^Quorl: (http:\/\/127\.0\.0\.1:\d+\/)$/m.exec(output);
      if (web) {
        clearTimeout(timer);
        resolve({ url: web[1], pid: child.pid!, backendUrl, publishableKey, output: () => output, stop: () => stopChild(child) });
      }
    };
    child.stdout.on('data', onData);
    child.stderr.on('data', onData);
    child.on('exit', (code) => fail(new Error(`./run web exited with ${code}:\n${output}`)));
  });
}

/** Sends Ctrl-C as a user would and waits for the whole run to end. */
export function stopChild(child: ChildProcess): Promise<void> {
  if (child.exitCode !== null || child.signalCode !== null) return Promise.resolve();
  return new Promise((resolve) => {
    const killer = setTimeout(() => child.kill('SIGKILL'), 15_000);
    child.once('exit', () => {
      clearTimeout(killer);
      resolve();
    });
    child.kill('SIGINT');
  });
}

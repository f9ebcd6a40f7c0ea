// Starts `./run web --no-build` of this checkout on free ports and waits for the address it prints.
import { spawn } from 'node:child_process';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const repoRoot = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');

/** @returns {Promise<{ url: string, stop: () => Promise<void> }>} */
export function startRunWeb(extraEnv = {}) {
  const child = spawn(path.join(repoRoot, 'run'), ['web', '--no-build'], {
    cwd: repoRoot,
    env: { ...process.env, QUORL_WEB_PORT: '0', ...extraEnv },
    stdio: ['ignore', 'pipe', 'pipe'],
  });
  let output = '';
  return new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error(`./run web printed no address:\n${output}`)), 90_000);
    const onData = (chunk) => {
      output += chunk;
      const match = /^Quorl: (http:\/\/127\.0\.0\.1:\d+\/)$/m.exec(output);
      if (!match) return;
      clearTimeout(timer);
      resolve({
        url: match[1],
        stop: () => new Promise((done) => (child.exitCode !== null ? done() : (child.once('exit', done), child.kill('SIGINT')))),
      });
    };
    child.stdout.on('data', onData);
    child.stderr.on('data', onData);
    child.on('exit', (code) => reject(new Error(`./run web exited with ${code}:\n${output}`)));
  });
}

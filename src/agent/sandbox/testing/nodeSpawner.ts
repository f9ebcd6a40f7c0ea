// A sandbox spawner over Node's worker threads: the worker's sources are bundled once per process.
import { mkdtempSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { Worker } from 'node:worker_threads';
import type { FromWorker, SandboxSpawn } from '../protocol';

let bundled: Promise<string> | null = null;

/** Bundles the Node worker entry into a temporary folder and answers the file to start. */
export function bundleNodeSandboxWorker(): Promise<string> {
  bundled ??= (async () => {
    const { build } = await import('rolldown');
    const dir = mkdtempSync(path.join(tmpdir(), 'quorl-sandbox-worker-'));
    const input = fileURLToPath(new URL('./nodeSandboxWorker.ts', import.meta.url));
    await build({ input, platform: 'node', logLevel: 'silent', output: { dir, format: 'esm', entryFileNames: 'worker.mjs' }, write: true });
    return path.join(dir, 'worker.mjs');
  })();
  return bundled;
}

/** Spawns workers from `prebuilt` when given (a bundle made ahead), else from a bundle made now. */
export async function createNodeSandboxSpawner(prebuilt?: string): Promise<SandboxSpawn & { workers: Worker[] }> {
  const file = prebuilt ?? (await bundleNodeSandboxWorker());
  const workers: Worker[] = [];
  const spawn = () => {
    const worker = new Worker(file);
    workers.push(worker);
    return {
      post: (message: unknown) => worker.postMessage(message),
      onMessage: (handler: (message: FromWorker) => void) => worker.on('message', handler),
      onError: (handler: (error: string) => void) => worker.on('error', (error) => handler(String(error?.message ?? error))),
      onExit: (handler: () => void) => worker.on('exit', () => handler()),
      terminate: () => void worker.terminate(),
    };
  };
  return Object.assign(spawn, { workers });
}

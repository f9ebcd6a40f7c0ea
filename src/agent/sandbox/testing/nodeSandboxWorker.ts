// The sandbox worker under Node's worker threads, for tests and benchmarks outside a browser.
import '../lockDownGlobals';
import { parentPort } from 'node:worker_threads';
import { loadQuickJsEngine } from '../engine';
import type { ToWorker } from '../protocol';
import { runSandboxWorker } from '../runSandboxWorker';

const port = parentPort!;
runSandboxWorker(
  {
    post: (message) => port.postMessage(message),
    listen: (handler) => port.on('message', (message: ToWorker) => handler(message)),
  },
  loadQuickJsEngine,
);

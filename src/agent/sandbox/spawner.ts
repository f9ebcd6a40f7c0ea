// Starts the sandbox worker as a module worker of the page, named with the interface language.
import { languageWorkerName } from '../../i18n/languageRuntime';
import type { FromWorker, SandboxSpawn, ToWorker } from './protocol';

export function createSandboxSpawner(): SandboxSpawn {
  return () => {
    const worker = new Worker(new URL('./sandboxWorker.ts', import.meta.url), { type: 'module', name: languageWorkerName() });
    return {
      post: (message: ToWorker) => worker.postMessage(message),
      onMessage: (handler) => worker.addEventListener('message', (event: MessageEvent<FromWorker>) => handler(event.data)),
      onError: (handler) =>
        worker.addEventListener('error', (event) => {
          event.preventDefault();
          handler(event.message || 'worker error');
        }),
      // The web platform never reports a worker's exit; crashes arrive as errors.
      onExit: () => {},
      terminate: () => worker.terminate(),
    };
  };
}

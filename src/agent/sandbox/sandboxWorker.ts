// The sandbox worker's entry in the page's build; it is served under its own locked content policy.
import './lockDownGlobals';
import { loadQuickJsEngine } from './engine';
import type { FromWorker, ToWorker } from './protocol';
import { runSandboxWorker } from './runSandboxWorker';

const scope = self as unknown as { postMessage(message: FromWorker): void; onmessage: ((event: MessageEvent<ToWorker>) => void) | null };
runSandboxWorker(
  {
    post: (message) => scope.postMessage(message),
    listen: (handler) => {
      scope.onmessage = (event) => handler(event.data);
    },
  },
  loadQuickJsEngine,
);

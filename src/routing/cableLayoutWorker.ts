// Start-up of the cable layout worker: the language first (read from the worker's name), then the
// engine; messages that arrive meanwhile wait in a queue and are handled in order.
import { EN_MESSAGES } from '../../locales/en';
import { setTranslationRuntime } from '../i18n/translate';
import { languageFromWorkerName } from './workerLanguage';

interface WorkerScope {
  name: string;
  addEventListener(type: 'message', listener: (event: MessageEvent) => void): void;
}
declare const self: WorkerScope;

const queued: MessageEvent[] = [];
let handle: ((event: MessageEvent) => void) | null = null;
self.addEventListener('message', (event: MessageEvent) => {
  if (handle) handle(event);
  else queued.push(event);
});

const languageId = languageFromWorkerName(self.name) ?? 'it';
// Until its own table loads, a language other than Italian reads English, as on the page.
setTranslationRuntime({ languageId, table: languageId === 'it' ? null : EN_MESSAGES, english: EN_MESSAGES });

void import('./cableLayoutWorkerMain').then(({ onMessage }) => {
  handle = onMessage;
  for (const event of queued.splice(0)) onMessage(event);
});

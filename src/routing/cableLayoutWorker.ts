// Start-up of the cable layout worker: the interface language (read from the worker's name) is
// loaded first, then the engine; messages that arrive meanwhile are handled in order afterwards.
import { bootLanguageWorker } from '../i18n/workerBoot';

declare const self: { onmessage: ((event: MessageEvent) => void) | null };

void bootLanguageWorker(self, () => import('./cableLayoutWorkerMain'));

// Start-up of the drag route worker: the interface language first, then the engine.
import { bootLanguageWorker } from '../../../i18n/workerBoot';

declare const self: { onmessage: ((event: MessageEvent) => void) | null };

void bootLanguageWorker(self, () => import('./dragRouteWorkerMain'));

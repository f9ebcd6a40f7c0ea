// Start-up of the DXF import worker: the interface language first, so that its errors read in it.
import { bootLanguageWorker } from '../../../i18n/workerBoot';

declare const self: { onmessage: ((event: MessageEvent) => void) | null; postMessage(message: unknown): void };

bootLanguageWorker(self, () => import('./dxfImportWorkerMain')).catch((error: unknown) => {
  self.postMessage({ type: 'error', id: 1, code: 'startup', message: error instanceof Error ? error.message : String(error) });
});

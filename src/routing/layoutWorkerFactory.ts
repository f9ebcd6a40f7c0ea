// Creates a cable layout worker named with the interface language; throws where workers are missing.
import { languageWorkerName } from '../i18n/languageRuntime';

export const workersAvailable = (): boolean => typeof Worker !== 'undefined';

export function createCableLayoutWorker(): Worker {
  return new Worker(new URL('./cableLayoutWorker.ts', import.meta.url), { type: 'module', name: languageWorkerName() });
}

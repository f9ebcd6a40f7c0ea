// Start-up of a worker that shows text: it learns its language from its own name, loads that
// table, then its main module. Messages that arrive meanwhile are queued and handled in order,
// so nothing is handled before the table and the main module are ready.
import { initialiseInterfaceLanguage, loadInterfaceLanguage } from './languageRuntime';

export interface WorkerMain {
  onMessage: (event: MessageEvent) => void;
}

interface WorkerScope {
  onmessage: ((event: MessageEvent) => void) | null;
}

export async function bootLanguageWorker(
  scope: WorkerScope,
  loadMain: () => Promise<WorkerMain>,
  loadTable: () => Promise<void> = () => loadInterfaceLanguage(),
): Promise<void> {
  initialiseInterfaceLanguage();
  const queue: MessageEvent[] = [];
  scope.onmessage = (event) => queue.push(event);
  await loadTable();
  const main = await loadMain();
  for (const event of queue.splice(0)) main.onMessage(event);
  scope.onmessage = (event) => main.onMessage(event);
}

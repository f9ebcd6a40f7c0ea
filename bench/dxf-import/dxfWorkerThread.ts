// The application's DXF import worker, started in a Node worker thread: the thread's port stands in
// for the worker scope the module talks to, named as the page names its workers. Node's structured
// clone turns a File into a nameless Blob, so the sender passes the names beside (see importPlan.ts).
import { parentPort, workerData } from 'node:worker_threads';

const port = parentPort!;
const scope = {
  name: (workerData as { name: string }).name,
  onmessage: null as ((event: { data: unknown }) => void) | null,
  postMessage: (message: unknown) => port.postMessage(message),
};
(globalThis as { self?: unknown }).self = scope;
await import('../../src/components/DeviceLayout/dxf/dxfImport.worker');
// Listened to only now: the port holds what arrives until then, and the module has its handler in place.
port.on('message', ({ message, fileNames }: { message: Record<string, unknown>; fileNames: Record<string, string> }) => {
  const data = { ...message };
  for (const [key, name] of Object.entries(fileNames)) data[key] = new File([data[key] as Blob], name, { type: (data[key] as Blob).type });
  scope.onmessage?.({ data });
});

// The render worker: draws a plan's lines and curves into off-screen bitmaps, and answers hit tests
// and area selections over the same entities, away from the page's thread.
import { createRenderWorkerHandler } from './renderWorkerCore';
import type { FromRenderWorker, ToRenderWorker } from './renderWorkerProtocol';

declare const self: {
  onmessage: ((event: MessageEvent<ToRenderWorker>) => void) | null;
  postMessage(message: FromRenderWorker, transfer?: Transferable[]): void;
};

// A message channel's task runs after messages already waiting, unlike a resolved promise, so a
// long render lets newer requests in at each pause.
const channel = new MessageChannel();
const resumers: Array<() => void> = [];
channel.port1.onmessage = () => resumers.shift()?.();

const handler = createRenderWorkerHandler<ImageBitmap>({
  post: (message, transfer) => self.postMessage(message, transfer ?? []),
  createSurface(width, height) {
    const canvas = new OffscreenCanvas(width, height);
    const context = canvas.getContext('2d');
    if (!context) throw new Error('2D context unavailable');
    return { context, finish: () => canvas.transferToImageBitmap() };
  },
  yieldToEvents: () =>
    new Promise<void>((resume) => {
      resumers.push(resume);
      channel.port2.postMessage(null);
    }),
  now: () => performance.now(),
});

self.onmessage = (event) => {
  handler.receive(event.data).catch((error: unknown) => {
    // Thrown outside the promise, it reaches the page as the worker's error event.
    setTimeout(() => {
      throw error;
    });
  });
};

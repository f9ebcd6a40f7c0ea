// The route-search helper thread: runs the grid searches the layout worker hands over, one per
// task of its own event loop, so that a newer request can still replace the queue in between.
// It answers each path as a flat list of coordinates.
import { findOrthogonalPathPacked } from './orthogonalSearch';
import type { SearchTask } from './router';

/** Either request replaces whatever an earlier one left queued. */
export type SearchRequest = { type: 'search'; tasks: SearchTask[] } | { type: 'drop' };

export interface SearchReply {
  type: 'found';
  key: number;
  /** x0, y0, x1, y1, … */
  path: Float64Array;
}

export function answerSearch(task: SearchTask): SearchReply {
  const points = findOrthogonalPathPacked(task.start, task.end, task.obstacles, null);
  const path = new Float64Array(points.length * 2);
  points.forEach((p, i) => {
    path[2 * i] = p.x;
    path[2 * i + 1] = p.y;
  });
  return { type: 'found', key: task.key, path };
}

export interface SearchWorkerHost {
  post(reply: SearchReply): void;
  /** Runs next on a later task of the event loop. */
  schedule(next: () => void): void;
}

export function createSearchWorkerMain(host: SearchWorkerHost): (request: SearchRequest) => void {
  let queue: SearchTask[] = [];
  let scheduled = false;

  const turn = () => {
    scheduled = false;
    const task = queue.shift();
    if (task) host.post(answerSearch(task));
    if (queue.length > 0) schedule();
  };
  const schedule = () => {
    if (scheduled) return;
    scheduled = true;
    host.schedule(turn);
  };

  return (request) => {
    if (request?.type !== 'search' && request?.type !== 'drop') return;
    queue = request.type === 'search' ? request.tasks.slice() : [];
    if (queue.length > 0) schedule();
  };
}

interface WorkerScope {
  postMessage(message: unknown, transfer?: Transferable[]): void;
  onmessage: ((event: MessageEvent<SearchRequest>) => void) | null;
}
declare const self: WorkerScope;

if (typeof self !== 'undefined' && typeof window === 'undefined' && typeof self.postMessage === 'function' && typeof MessageChannel !== 'undefined') {
  // A message to itself is the quickest way to yield to the event loop (timers are clamped).
  const channel = new MessageChannel();
  let next: (() => void) | null = null;
  channel.port1.onmessage = () => next?.();
  const handle = createSearchWorkerMain({
    post: (reply) => self.postMessage(reply, [reply.path.buffer]),
    schedule: (run) => {
      next = run;
      channel.port2.postMessage(null);
    },
  });
  self.onmessage = (event) => handle(event.data);
}

// The layout worker's side of the route-search helper. Branch routes need no congestion, so their
// searches do not wait for other cables: the helper runs them while the layout worker routes the
// main cables, and each path found lands in this thread's route cache, where the finishing pass
// looks it up. Whatever the helper has not answered when the finishing pass starts is searched
// here instead; waiting for it could cost more (the helper may not even have started yet).
import { languageWorkerName } from '../i18n/languageRuntime';
import { routeCache } from './routeCache';
import type { SearchTask } from './router';
import type { SearchReply, SearchRequest } from './searchWorkerMain';
import type { Point } from './types';

/** What the helper needs of a worker (a real one, or an in-thread stand-in in tests). */
export interface SearchPort {
  postMessage(message: SearchRequest): void;
  onmessage: ((event: MessageEvent<SearchReply>) => void) | null;
  onerror: ((event: ErrorEvent) => void) | null;
}

export class SearchHelper {
  private broken = false;
  private queued = false;
  /** Searches answered so far, for figures. */
  answered = 0;

  constructor(private readonly port: SearchPort) {
    port.onmessage = (event) => this.received(event.data);
    port.onerror = () => {
      // A helper that fails leaves its searches to the layout worker itself.
      this.broken = true;
    };
  }

  /** Hands these searches over, replacing whatever an earlier layout left queued. */
  run(tasks: ReadonlyArray<SearchTask>): void {
    if (this.broken) return;
    if (tasks.length === 0) {
      this.dropQueued();
      return;
    }
    this.port.postMessage({ type: 'search', tasks: tasks.slice() });
    this.queued = true;
  }

  /** Drops the searches not yet started: the caller runs those itself from now on. */
  dropQueued(): void {
    if (this.broken || !this.queued) return;
    this.port.postMessage({ type: 'drop' });
    this.queued = false;
  }

  private received(reply: SearchReply): void {
    if (this.broken || reply?.type !== 'found') return;
    this.answered++;
    const points: Point[] = [];
    for (let i = 0; i + 1 < reply.path.length; i += 2) points.push({ x: reply.path[i], y: reply.path[i + 1] });
    routeCache.store(reply.key, points);
  }
}

/** A nested worker for the searches, named like every worker of ours; none where this thread cannot start one. */
export function startSearchHelper(): SearchHelper | null {
  if (typeof Worker === 'undefined') return null;
  try {
    const worker = new Worker(new URL('./searchWorkerMain.ts', import.meta.url), { type: 'module', name: languageWorkerName() });
    return new SearchHelper(worker);
  } catch {
    return null;
  }
}

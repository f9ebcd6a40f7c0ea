import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { languageWorkerName } from '../i18n/languageRuntime';
import { createCableLayout, layoutCables } from './layoutJob';
import { sceneResolver, syntheticScene } from './reference/syntheticScenes';
import { routeCache } from './routeCache';
import { SearchHelper, startSearchHelper, type SearchPort } from './searchHelper';
import { createSearchWorkerMain, type SearchRequest } from './searchWorkerMain';

/** The helper thread played in this one: its own handler, with messages crossing on later tasks. */
function standInPort(mode: 'answer' | 'fail' = 'answer') {
  const requests: SearchRequest[] = [];
  const later = (run: () => void) => setTimeout(run, 0);
  const port: SearchPort = {
    onmessage: null,
    onerror: null,
    postMessage(request) {
      requests.push(request);
      later(() => (mode === 'fail' ? port.onerror?.({} as ErrorEvent) : helperThread(request)));
    },
  };
  const helperThread = createSearchWorkerMain({
    post: (reply) => later(() => port.onmessage?.({ data: reply } as MessageEvent)),
    schedule: later,
  });
  const searched = () => requests.flatMap((r) => (r.type === 'search' ? r.tasks.map((t) => t.key) : []));
  return { port, requests, searched };
}

async function runToEnd(job: ReturnType<typeof createCableLayout>) {
  // The main cables one at a time, so that the helper's answers arrive while they are routed.
  while (!job.step(0)) await new Promise((resolve) => setTimeout(resolve, 0));
  return job.result!;
}

describe('branch searches on a helper thread', () => {
  // Branches are rare in real projects; this scene gives many cables one, so there is work to hand over.
  const scene = syntheticScene(11, 60, 90);
  scene.cables.forEach((cable, i) => {
    if (i % 3 === 0) cable.toEndpoints = [{ deviceId: scene.devices[(i * 7) % 60].id, portId: 'p1', id: `b-${i}` }];
  });
  const resolve = sceneResolver(scene);
  let alone: ReturnType<typeof layoutCables>;

  beforeEach(() => {
    routeCache.clear();
    alone ??= layoutCables(scene.devices, scene.cables, resolve);
    routeCache.clear();
  });

  it.each(['answer', 'fail'] as const)('gives the layout of a single thread when the helper does %s', async (mode) => {
    const { port, searched } = standInPort(mode);
    const helper = new SearchHelper(port);
    const job = createCableLayout(scene.devices, scene.cables, resolve, { searchHelper: helper });
    expect(JSON.stringify(await runToEnd(job))).toBe(JSON.stringify(alone));
    expect(searched().length).toBeGreaterThan(0);
    expect(helper.answered > 0).toBe(mode === 'answer');
  });

  it('hands over only searches the route cache cannot answer, each once', async () => {
    layoutCables(scene.devices, scene.cables, resolve);
    const warm = standInPort();
    await runToEnd(createCableLayout(scene.devices, scene.cables, resolve, { searchHelper: new SearchHelper(warm.port) }));
    expect(warm.searched()).toEqual([]);

    routeCache.clear();
    const cold = standInPort();
    await runToEnd(createCableLayout(scene.devices, scene.cables, resolve, { searchHelper: new SearchHelper(cold.port) }));
    const keys = cold.searched();
    expect(new Set(keys).size).toBe(keys.length);
  });

  it('lets a newer layout replace the searches an older one still had queued', async () => {
    const { port, requests } = standInPort();
    const helper = new SearchHelper(port);
    createCableLayout(scene.devices, scene.cables, resolve, { searchHelper: helper });
    routeCache.clear();
    const newer = createCableLayout(scene.devices, scene.cables, resolve, { searchHelper: helper });
    expect(JSON.stringify(await runToEnd(newer))).toBe(JSON.stringify(alone));
    // The second request arrived before the helper started on the first, and replaced its queue.
    const [first, second] = requests;
    expect(first.type === 'search' && second.type === 'search' && first.tasks.length === second.tasks.length).toBe(true);
    expect(helper.answered).toBe(second.type === 'search' ? second.tasks.length : -1);
  });
});

describe('starting the helper', () => {
  afterEach(() => vi.unstubAllGlobals());

  it('names its worker like every worker of ours, and is left out where workers are missing', () => {
    const started: Array<{ name?: string; type?: string }> = [];
    vi.stubGlobal(
      'Worker',
      class {
        onmessage = null;
        onerror = null;
        constructor(_url: URL, options: { name?: string; type?: string }) {
          started.push(options);
        }
        postMessage() {}
      },
    );
    expect(startSearchHelper()).toBeInstanceOf(SearchHelper);
    expect(started).toEqual([{ type: 'module', name: languageWorkerName() }]);
    vi.stubGlobal('Worker', undefined);
    expect(startSearchHelper()).toBeNull();
  });
});

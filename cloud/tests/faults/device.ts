// One simulated device in a worker thread: its own IndexedDB (restored from what it had committed
// when it was last killed), its own web storage, timers running faster than real time, and a
// network that the driver can spoil. The application code is loaded only once all of that stands,
// so every module of it sees this device's platform.
import { parentPort } from 'node:worker_threads';
import { IDBFactory, IDBKeyRange } from 'fake-indexeddb';
import { createNetwork } from './network';
import { seededRandom } from '../../../src/utils/seededRandom';
import type { DeviceConfig, DriverMessage, DurableSnapshot } from './protocol';

const port = parentPort!;

class MemoryStorage {
  private readonly items = new Map<string, string>();
  get length() {
    return this.items.size;
  }
  key(index: number) {
    return [...this.items.keys()][index] ?? null;
  }
  getItem(key: string) {
    return this.items.get(key) ?? null;
  }
  setItem(key: string, value: string) {
    this.items.set(key, String(value));
  }
  removeItem(key: string) {
    this.items.delete(key);
  }
  clear() {
    this.items.clear();
  }
  entries(): Array<[string, string]> {
    return [...this.items.entries()];
  }
}

const STORES: ReadonlyArray<[string, string[]]> = [
  ['ra-rivedirud-projects', ['projects', 'projectData']],
  ['quorl-recovery', ['copies']],
];

function openDatabase(factory: IDBFactory, name: string, stores: string[]): Promise<IDBDatabase> {
  return new Promise((resolve, reject) => {
    const request = factory.open(name, 1);
    request.onupgradeneeded = () => {
      for (const store of stores) if (!request.result.objectStoreNames.contains(store)) request.result.createObjectStore(store, { keyPath: 'id' });
    };
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error);
  });
}

async function restore(factory: IDBFactory, snapshot: DurableSnapshot): Promise<void> {
  const records: Record<string, unknown[]> = { projects: snapshot.metas, projectData: snapshot.data, copies: snapshot.recovery };
  for (const [name, stores] of STORES) {
    const db = await openDatabase(factory, name, stores);
    await new Promise<void>((resolve, reject) => {
      const tx = db.transaction(stores, 'readwrite');
      for (const store of stores) for (const record of records[store]) tx.objectStore(store).put(record);
      tx.oncomplete = () => resolve();
      tx.onerror = () => reject(tx.error);
    });
    db.close();
  }
}

/** What is committed now; a transaction still running when this is asked is included once it commits. */
export async function durableSnapshot(factory: IDBFactory, local: MemoryStorage): Promise<DurableSnapshot> {
  const read: Record<string, unknown[]> = {};
  for (const [name, stores] of STORES) {
    const db = await openDatabase(factory, name, stores);
    await new Promise<void>((resolve, reject) => {
      const tx = db.transaction(stores, 'readonly');
      for (const store of stores) {
        const request = tx.objectStore(store).getAll();
        request.onsuccess = () => (read[store] = request.result);
      }
      tx.oncomplete = () => resolve();
      tx.onerror = () => reject(tx.error);
    });
    db.close();
  }
  return { metas: read.projects, data: read.projectData, recovery: read.copies, local: local.entries() };
}

port.once('message', async (message: DriverMessage) => {
  if (message.type !== 'init') return;
  const config: DeviceConfig = message.config;
  // The client library reports every failed request it retries; the driver reports what matters.
  if (!config.trace) {
    console.warn = () => undefined;
    console.error = () => undefined;
    console.log = () => undefined;
  }
  const realTimeout = globalThis.setTimeout;
  const realInterval = globalThis.setInterval;
  const scale = config.timeScale;
  const g = globalThis as Record<string, unknown>;
  g.setTimeout = ((fn: () => void, ms?: number, ...args: unknown[]) => realTimeout(fn, Math.max(0, (ms ?? 0) / scale), ...args)) as typeof setTimeout;
  g.setInterval = ((fn: () => void, ms?: number, ...args: unknown[]) => realInterval(fn, Math.max(1, (ms ?? 0) / scale), ...args)) as typeof setInterval;
  const factory = new IDBFactory();
  g.indexedDB = factory;
  g.IDBKeyRange = IDBKeyRange;
  const local = new MemoryStorage();
  for (const [key, value] of config.snapshot?.local ?? []) local.setItem(key, value);
  g.localStorage = local;
  g.sessionStorage = new MemoryStorage();
  const network = createNetwork(seededRandom(config.seed * 7919 + config.incarnation), globalThis.fetch, realTimeout);
  g.WebSocket = network.WebSocket;
  try {
    if (config.snapshot) await restore(factory, config.snapshot);
    const { runDevice } = await import('./deviceApp');
    await runDevice(config, {
      port,
      network,
      freeze: () => {
        // A killed device runs nothing more: no timer fires and no byte leaves it.
        network.cut();
        // Timers never fire, but callers that hold on to one (unref, refresh) keep working.
        const inert: Record<string, unknown> = { unref: () => inert, ref: () => inert, refresh: () => inert, hasRef: () => false, [Symbol.toPrimitive]: () => 0 };
        g.setTimeout = (() => inert) as unknown as typeof setTimeout;
        g.setInterval = (() => inert) as unknown as typeof setInterval;
      },
      snapshot: () => durableSnapshot(factory, local),
    });
  } catch (error) {
    port.postMessage({ type: 'error', message: error instanceof Error ? `${error.message}\n${error.stack}` : String(error) });
  }
});

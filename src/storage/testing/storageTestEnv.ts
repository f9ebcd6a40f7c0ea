// Test support: a fresh fake IndexedDB and fresh web storage for every test.
import { IDBFactory, IDBKeyRange } from 'fake-indexeddb';
import { closeStorageConnections } from '../idb';
import { resetProjectStoreBackend } from '../projectStore';
import { setLocalDataOwner } from '../localDataOwner';

export class MemoryStorage implements Storage {
  private readonly items = new Map<string, string>();
  failWrites = false;
  get length(): number {
    return this.items.size;
  }
  clear(): void {
    this.items.clear();
  }
  getItem(key: string): string | null {
    return this.items.has(key) ? (this.items.get(key) as string) : null;
  }
  key(index: number): string | null {
    return [...this.items.keys()][index] ?? null;
  }
  removeItem(key: string): void {
    this.items.delete(key);
  }
  setItem(key: string, value: string): void {
    if (this.failWrites) throw new DOMException('full', 'QuotaExceededError');
    this.items.set(key, String(value));
  }
}

/** Installs a new empty IndexedDB, local and session storage, and signs everybody out. */
export function freshStorageEnvironment(): { localStorage: MemoryStorage; sessionStorage: MemoryStorage } {
  closeStorageConnections();
  const g = globalThis as Record<string, unknown>;
  g.indexedDB = new IDBFactory();
  g.IDBKeyRange = IDBKeyRange;
  const local = new MemoryStorage();
  const session = new MemoryStorage();
  g.localStorage = local;
  g.sessionStorage = session;
  resetProjectStoreBackend();
  setLocalDataOwner(null);
  return { localStorage: local, sessionStorage: session };
}

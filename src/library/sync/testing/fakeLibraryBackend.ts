// An in-memory stand-in of the library's backend for tests: one row per key with an increasing
// `updated_at` text, tombstones written on delete, plain inserts of deleted keys refused, the
// re-creation procedure, image references checked against the scope's assets, and per-device
// connections that can be cut off or lose answers after the backend committed.
import { libraryTransportError, LibraryTransportError, type DeviceLibraryTransport, type ScopeListing } from '../deviceLibraryService';
import type { EntryData, LibraryEntryKind, RemoteValue } from '../entries';

interface Row {
  data: EntryData;
  token: string;
  createdBy: string | null;
}

const keyOf = (scope: string, kind: string, id: string) => `${scope}\u0000${kind}\u0000${id}`;
const clone = <T>(value: T): T => JSON.parse(JSON.stringify(value)) as T;

function pgError(code: string, message: string): never {
  throw libraryTransportError({ code, message });
}

function imageAssetIds(data: EntryData): string[] {
  const ids: string[] = [];
  const collect = (images: unknown) => {
    if (typeof images !== 'object' || images === null) return;
    for (const slot of Object.values(images as Record<string, unknown>)) {
      const id = (slot as { assetId?: unknown } | null)?.assetId;
      if (typeof id === 'string') ids.push(id);
    }
  };
  collect(data.images);
  collect((data.snapshot as { images?: unknown } | undefined)?.images);
  return ids;
}

export interface ConnectionFaults {
  /** Every call fails as a lost connection, before reaching the backend. */
  offline: boolean;
  /** Writes are committed, then their answer is lost on the way back. */
  loseAnswers: boolean;
  /** Calls answered so far. */
  calls: number;
}

export class FakeLibraryBackend {
  private readonly rows = new Map<string, Row>();
  private readonly tombstones: Array<{ scope: string; kind: LibraryEntryKind; id: string; data: EntryData }> = [];
  private clock = 0;
  /** Asset ids each scope may reference; data naming another one is refused. */
  readonly assets = new Map<string, Set<string>>();
  /** Every value the backend stored for a key, in order. */
  readonly storedHistory = new Map<string, EntryData[]>();
  /** One-time failures: the next call of that operation throws this backend error. */
  readonly nextFailures: Array<{ op: keyof DeviceLibraryTransport; code: string; message: string }> = [];

  private nextToken(): string {
    this.clock += 1;
    const micros = String(this.clock).padStart(6, '0');
    return `2026-01-01T00:00:00.${micros}+00:00`;
  }

  private store(key: string, row: Row): void {
    this.rows.set(key, row);
    const history = this.storedHistory.get(key) ?? [];
    history.push(clone(row.data));
    this.storedHistory.set(key, history);
  }

  private checkImages(scope: string, data: EntryData): void {
    const allowed = this.assets.get(scope) ?? new Set<string>();
    if (imageAssetIds(data).some((id) => !allowed.has(id))) pgError('P0001', 'library_image_ref_invalid: the image belongs to no asset of this library');
  }

  private failure(op: keyof DeviceLibraryTransport): void {
    const index = this.nextFailures.findIndex((f) => f.op === op);
    if (index < 0) return;
    const [failure] = this.nextFailures.splice(index, 1);
    pgError(failure.code, failure.message);
  }

  rowOf(scope: string, kind: string, id: string): RemoteValue | null {
    const row = this.rows.get(keyOf(scope, kind, id));
    return row ? { data: clone(row.data), token: row.token } : null;
  }

  historyOf(scope: string, kind: string, id: string): EntryData[] {
    return this.storedHistory.get(keyOf(scope, kind, id)) ?? [];
  }

  /** A write made directly in the cloud, as by another device. */
  writeDirect(scope: string, kind: LibraryEntryKind, id: string, data: EntryData | null): void {
    const key = keyOf(scope, kind, id);
    const old = this.rows.get(key);
    if (data === null) {
      if (old) {
        this.rows.delete(key);
        this.tombstones.push({ scope, kind, id, data: old.data });
      }
      return;
    }
    this.store(key, { data: clone(data), token: this.nextToken(), createdBy: old?.createdBy ?? null });
  }

  /** A transport as one device reaches this backend, with its own connection faults. */
  connect(userId: string | null = null): DeviceLibraryTransport & { faults: ConnectionFaults } {
    const faults: ConnectionFaults = { offline: false, loseAnswers: false, calls: 0 };
    const reach = (op: keyof DeviceLibraryTransport) => {
      faults.calls += 1;
      if (faults.offline) throw new LibraryTransportError('TypeError: fetch failed', 'network');
      this.failure(op);
    };
    const answer = <T>(value: T): T => {
      if (faults.loseAnswers) throw new LibraryTransportError('TypeError: fetch failed', 'network');
      return value;
    };
    const run = async <T>(op: keyof DeviceLibraryTransport, body: () => T): Promise<T> => {
      await Promise.resolve();
      reach(op);
      return body();
    };
    return {
      faults,
      fetchScope: (scope) =>
        run('fetchScope', (): ScopeListing => {
          const rows = [...this.rows]
            .filter(([key]) => key.startsWith(`${scope}\u0000`))
            .map(([key, row]) => {
              const [, kind, id] = key.split('\u0000');
              return { kind: kind as LibraryEntryKind, id, data: clone(row.data), token: row.token };
            })
            .sort((a, b) => (a.kind === b.kind ? (a.id < b.id ? -1 : 1) : a.kind < b.kind ? -1 : 1));
          const tombstones = this.tombstones.filter((t) => t.scope === scope).map((t) => ({ kind: t.kind, id: t.id, data: clone(t.data) }));
          return { rows, tombstones };
        }),
      fetchEntry: (scope, kind, id) => run('fetchEntry', () => this.rowOf(scope, kind, id)),
      insertEntry: (scope, kind, id, data, createdBy, { lift }) =>
        run('insertEntry', () => {
          const key = keyOf(scope, kind, id);
          if (this.rows.has(key)) pgError('23505', 'duplicate key value violates unique constraint');
          this.checkImages(scope, data);
          if (!lift && this.tombstones.some((t) => t.scope === scope && t.kind === kind && t.id === id)) {
            pgError('P0001', 'device_library_resurrection_refused: this entry was deleted');
          }
          const token = this.nextToken();
          this.store(key, { data: clone(data), token, createdBy });
          return answer({ token });
        }),
      updateEntry: (scope, kind, id, data, expectedToken) =>
        run('updateEntry', () => {
          const key = keyOf(scope, kind, id);
          const row = this.rows.get(key);
          if (!row || row.token !== expectedToken) throw new LibraryTransportError('The entry changed in the cloud meanwhile.', 'stale');
          this.checkImages(scope, data);
          const token = this.nextToken();
          this.store(key, { data: clone(data), token, createdBy: row.createdBy });
          return answer({ token });
        }),
      removeEntry: (scope, kind, id, expectedToken) =>
        run('removeEntry', () => {
          const key = keyOf(scope, kind, id);
          const row = this.rows.get(key);
          if (!row || row.token !== expectedToken) throw new LibraryTransportError('The entry changed in the cloud meanwhile.', 'stale');
          this.rows.delete(key);
          this.tombstones.push({ scope, kind, id, data: row.data });
          answer(undefined);
        }),
      currentUserId: () => run('currentUserId', () => userId),
    };
  }
}

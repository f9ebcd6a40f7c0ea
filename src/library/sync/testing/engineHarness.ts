// Engines over a fake backend for tests: a clock that moves on every reading, a storage that can
// be shared between two "windows", and the log kept for inspection.
import { vi } from 'vitest';
import type { DeviceLibraryTransport } from '../deviceLibraryService';
import { LibrarySyncEngine } from '../engine';
import { MemoryLibraryStorage, type LibraryStorage } from '../localRecords';
import { FakeLibraryBackend } from './fakeLibraryBackend';

export const SCOPE = 'acct:11111111-1111-4111-8111-111111111111';
export const ORG_SCOPE = 'org:22222222-2222-4222-8222-222222222222';

export interface HarnessOptions {
  owner?: string | null;
  storage?: LibraryStorage;
  transport?: DeviceLibraryTransport | null;
  mergeStoredRecords?: boolean;
}

let clock = 1_000_000;
/** Every reading is one millisecond later, so that local changes are ordered. */
export const tick = (): number => (clock += 1);

export function makeEngine(options: HarnessOptions = {}) {
  const log = { warn: vi.fn(), error: vi.fn() };
  const storage = options.storage ?? new MemoryLibraryStorage();
  let changes = 0;
  const engine = new LibrarySyncEngine({
    owner: options.owner === undefined ? 'user-1' : options.owner,
    storage,
    transport: options.transport === undefined ? null : options.transport,
    onChange: () => {
      changes += 1;
    },
    now: tick,
    log,
    mergeStoredRecords: options.mergeStoredRecords,
  });
  return { engine, log, storage, changes: () => changes };
}

/** An engine on its scope, synced once with the backend. */
export async function syncedEngine(backend: FakeLibraryBackend, options: HarnessOptions = {}) {
  const transport = options.transport ?? backend.connect('user-1');
  const made = makeEngine({ ...options, transport });
  made.engine.setScope(SCOPE);
  await made.engine.sync();
  return { ...made, transport };
}

export { FakeLibraryBackend };

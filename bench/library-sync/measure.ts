// ./bench/run library-sync: a personal library of 2,000 synthetic custom device types on a
// throw-away backend. (a) A sync pass that finds nothing to do, beside the bare paged fetch of the
// same scope through the same transport. (b) One put in that scope (staging, and writing the
// scope record to storage) beside one JSON.stringify of the scope record, 200 of each per round.
import { createDeviceLibraryService } from '../../src/library/sync/deviceLibraryService';
import { LibrarySyncEngine } from '../../src/library/sync/engine';
import { MemoryLibraryStorage, recordKeys, storagePrefix } from '../../src/library/sync/localRecords';
import type { CloudClient } from '../../src/storage/cloud/client';
import { benchClient, signUpWithTerms } from '../lib/benchAccounts';
import { paired } from '../lib/paired';
import { syntheticBoxType } from '../lib/syntheticBox';

const [url, key] = process.argv.slice(2);
const TYPES = 2000;
const PUTS_PER_ROUND = 200;

const client = benchClient(url, key);

function syntheticType(i: number) {
  return { ...syntheticBoxType(8), id: `bench-type-${String(i).padStart(4, '0')}`, name: `Synthetic type ${i}`, model: `SYN-${i}` };
}

async function fillScope(scope: string, userId: string) {
  const now = new Date().toISOString();
  for (let start = 0; start < TYPES; start += 500) {
    const rows = Array.from({ length: Math.min(500, TYPES - start) }, (_, j) => {
      const type = syntheticType(start + j);
      return { scope_key: scope, entry_kind: 'custom_device', entry_id: type.id, data: type, created_by: userId, updated_at: now };
    });
    const { error } = await client.from('device_library_entries').insert(rows);
    if (error) throw new Error(`filling the library failed: ${error.message}`);
  }
}

async function main() {
  const { userId } = await signUpWithTerms(client, 'library-sync');
  const scope = `acct:${userId}`;
  await fillScope(scope, userId);
  const transport = createDeviceLibraryService(client as unknown as CloudClient);
  const storage = new MemoryLibraryStorage();
  const engine = new LibrarySyncEngine({ owner: userId, storage, transport, onChange: () => undefined, log: { warn: () => undefined, error: console.error } });
  engine.setScope(scope);
  const first = await engine.sync();
  if (first.skipped || !first.settled || engine.list('custom_device').length !== TYPES) throw new Error(`the first sync did not pull the library: ${JSON.stringify(first)}`);

  // (a) Nothing to do: every row equal to its synced entry.
  const fetched = async () => {
    const listing = await transport.fetchScope(scope);
    if (listing.rows.length !== TYPES) throw new Error(`fetched ${listing.rows.length} rows`);
  };
  const pass = async () => {
    const result = await engine.sync();
    if (result.skipped || !result.settled) throw new Error(`a pass did not settle: ${JSON.stringify(result)}`);
  };
  const passes = await paired(7, pass, fetched);
  console.log(`sync pass with nothing to do over ${TYPES} types: ${passes.subjectMs.toFixed(1)} ms, the bare paged fetch ${passes.referenceMs.toFixed(1)} ms (medians of 7)`);

  // (b) Syncing off, so that a put starts no pass; reads and writes keep going to the scope.
  engine.setScope(null);
  const record: unknown = JSON.parse(storage.getItem(recordKeys(storagePrefix(userId)).scope(scope)) ?? 'null');
  let serial = 0;
  const puts = async () => {
    for (let i = 0; i < PUTS_PER_ROUND; i += 1) {
      serial += 1;
      const type = syntheticType(serial % TYPES);
      engine.put('custom_device', type.id, { ...type, name: `Edited ${serial}` });
    }
  };
  let length = 0;
  const stringifies = async () => {
    for (let i = 0; i < PUTS_PER_ROUND; i += 1) length += JSON.stringify(record).length;
  };
  const writes = await paired(15, puts, stringifies);
  if (length === 0) throw new Error('nothing serialised');
  console.log(
    `one put in a scope of ${TYPES} types: ${((writes.subjectMs * 1000) / PUTS_PER_ROUND).toFixed(0)} µs, one JSON.stringify of the scope record ${((writes.referenceMs * 1000) / PUTS_PER_ROUND).toFixed(0)} µs (medians of 15 rounds of ${PUTS_PER_ROUND})`,
  );
  console.log(`library-sync: pass_ratio=${passes.ratio.toFixed(2)} pass_goal=1.3 put_ratio=${writes.ratio.toFixed(2)} put_goal=1.5`);
}

main().then(
  () => process.exit(0),
  (error) => {
    console.error(error);
    process.exit(1);
  },
);

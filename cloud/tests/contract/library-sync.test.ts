import { beforeAll, describe, expect, it } from 'vitest';
import { createDeviceLibraryService, type DeviceLibraryTransport } from '../../../src/library/sync/deviceLibraryService';
import { runLibraryModel } from '../../../src/library/sync/testing/libraryModel';
import type { CloudClient } from '../../../src/storage/cloud/client';
import { backend, firstRow, must, newClient, PASSWORD, writerClient } from './support';

// The device library's own transport and sync engine against the real backend: what the engine
// relies on of the tables, the tombstones and the re-creation procedure, then the model run of
// several devices of an organization library over flaky connections.

type Writer = Awaited<ReturnType<typeof writerClient>>;

let first: Writer;
let second: Writer;

const transportOf = (writer: Writer): DeviceLibraryTransport => createDeviceLibraryService(writer.client as unknown as CloudClient);

/** Another device of the same account: its own client and session. */
async function deviceOf(writer: Writer): Promise<DeviceLibraryTransport> {
  const client = newClient();
  const { error } = await client.auth.signInWithPassword({ email: writer.email, password: PASSWORD });
  if (error) throw new Error(`signing in failed: ${error.message}`);
  return createDeviceLibraryService(client as unknown as CloudClient);
}

async function failureOf(call: Promise<unknown>): Promise<{ code?: string; pgCode?: string; message: string }> {
  try {
    await call;
  } catch (error) {
    return error as { code?: string; pgCode?: string; message: string };
  }
  throw new Error('the call succeeded');
}

beforeAll(async () => {
  [first, second] = await Promise.all([writerClient('library-sync-first'), writerClient('library-sync-second')]);
});

/** A new organization library of the first user, with the second as a member. */
async function sharedLibrary(name: string): Promise<string> {
  const orgId = (firstRow(must(await first.client.rpc('create_organization', { p_name: name }))) as { id: string }).id;
  must(await first.client.rpc('add_existing_org_member_by_email', { p_org_id: orgId, p_email: second.email, p_role: 'member' }));
  return `org:${orgId}`;
}

describe('the library transport against the backend', () => {
  it('lists a scope past the backend row cap, in key order, with its tombstones', async () => {
    const transport = transportOf(first);
    const scope = `acct:${first.user.id}`;
    const count = backend.rowCap * 2 + 7;
    for (let i = 0; i < count; i += 1) {
      await transport.insertEntry(scope, i % 2 ? 'custom_device' : 'device_type_override', `type-${String(i).padStart(3, '0')}`, { n: i }, first.user.id, { lift: false });
    }
    const gone = await transport.fetchEntry(scope, 'custom_device', 'type-001');
    await transport.removeEntry(scope, 'custom_device', 'type-001', gone!.token!);

    const listing = await transport.fetchScope(scope);
    expect(listing.rows).toHaveLength(count - 1);
    const keys = listing.rows.map((row) => `${row.kind}|${row.id}`);
    expect(keys).toEqual([...keys].sort());
    expect(listing.tombstones).toEqual([{ kind: 'custom_device', id: 'type-001', data: { n: 1 } }]);
    // Another account sees none of it.
    expect(await transportOf(second).fetchScope(scope)).toEqual({ rows: [], tombstones: [] });
  });

  it('checks every write against the token, refuses duplicates and plain re-creations, and lifts a deletion on request', async () => {
    const laptop = transportOf(first);
    const desktop = await deviceOf(first);
    const scope = `acct:${first.user.id}`;
    const { token: t1 } = await laptop.insertEntry(scope, 'custom_device', 'mixer', { name: 'Mixer' }, first.user.id, { lift: false });
    // Tokens are the server's text, to the microsecond a Date would drop, kept as it came.
    expect(t1).toMatch(/^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d(\.\d{1,6})?\+00:00$/);
    expect(await desktop.fetchEntry(scope, 'custom_device', 'mixer')).toEqual({ data: { name: 'Mixer' }, token: t1 });
    expect((await failureOf(desktop.insertEntry(scope, 'custom_device', 'mixer', { name: 'Other' }, first.user.id, { lift: false }))).code).toBe('exists');

    const { token: t2 } = await desktop.updateEntry(scope, 'custom_device', 'mixer', { name: 'Mixer 2' }, t1);
    expect(t2 > t1).toBe(true);
    // The laptop still holds the first token: its write and its deletion match no row.
    expect((await failureOf(laptop.updateEntry(scope, 'custom_device', 'mixer', { name: 'Mixer B' }, t1))).code).toBe('stale');
    expect((await failureOf(laptop.removeEntry(scope, 'custom_device', 'mixer', t1))).code).toBe('stale');
    expect(await laptop.fetchEntry(scope, 'custom_device', 'mixer')).toEqual({ data: { name: 'Mixer 2' }, token: t2 });

    await desktop.removeEntry(scope, 'custom_device', 'mixer', t2);
    expect(await laptop.fetchEntry(scope, 'custom_device', 'mixer')).toBeNull();
    expect((await failureOf(laptop.insertEntry(scope, 'custom_device', 'mixer', { name: 'Mixer' }, first.user.id, { lift: false }))).code).toBe('refused');
    const { token: t3 } = await laptop.insertEntry(scope, 'custom_device', 'mixer', { name: 'Mixer' }, first.user.id, { lift: true });
    expect(t3 > t2).toBe(true);
    expect(await desktop.fetchEntry(scope, 'custom_device', 'mixer')).toEqual({ data: { name: 'Mixer' }, token: t3 });
    expect((await failureOf(laptop.insertEntry(scope, 'custom_device', 'mixer', { name: 'Mixer' }, first.user.id, { lift: true }))).code).toBe('exists');
  });

  it('codes an image of no library and a refused write as the engine expects', async () => {
    const transport = transportOf(first);
    const scope = `acct:${first.user.id}`;
    const foreign = { name: 'Camera', images: { front: { assetId: '0e2f4a6c-1b3d-4f5a-8c7e-9d0b1a2c3e4f' } } };
    const refusal = await failureOf(transport.insertEntry(scope, 'custom_device', 'camera', foreign, first.user.id, { lift: false }));
    expect(refusal.code).toBe('image_ref_invalid');
    // Writing to a library one is not a member of is no data error: the engine stops the pass.
    const denied = await failureOf(transport.insertEntry(`acct:${second.user.id}`, 'custom_device', 'camera', { name: 'Camera' }, first.user.id, { lift: false }));
    expect(denied.code).not.toMatch(/^(exists|refused|image_ref_invalid|stale)$/);
    expect(denied.pgCode).toBe('42501');
  });
});

describe('the library sync model against the backend', () => {
  it.each([1, 7])('three devices of one member and one of a colleague converge without losing a write (seed %i)', { timeout: 240_000 }, async (seed) => {
    // A library of its own: the model's values repeat between runs, and a device writing back the
    // value it last saw in the cloud rightly sends nothing.
    const report = await runLibraryModel({
      seed,
      steps: 300,
      time: 'real',
      stepGapMs: 10,
      scope: await sharedLibrary(`Impianti ${seed}`),
      connect: (user) => deviceOf(user === 'first' ? first : second),
    });
    // What the backend stored along the way, for a failure's reader.
    if (report.violations.length > 0) console.log('stored by the cloud:', JSON.stringify(Object.fromEntries(report.stored)));
    expect(report.violations).toEqual([]);
    expect(report.stored.size).toBeGreaterThan(0);
  });
});

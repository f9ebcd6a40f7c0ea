// The agents' cloud reader against the gateway's `projects` table: the row rules decide what it
// sees, and a row of a schema newer than the reader's is refused rather than read.
import { beforeAll, describe, expect, it } from 'vitest';
import { createSupabaseCloud } from '../../../src/agent/cloud/supabaseCloud';
import { SUPPORTED_SCHEMA_VERSION } from '../../../src/storage/cloud/schemaVersion';
import { backend, must, writerClient } from './support';

type Writer = Awaited<ReturnType<typeof writerClient>>;

async function projectOf(writer: Writer, name: string, bundle: Record<string, unknown>, schemaVersion = SUPPORTED_SCHEMA_VERSION) {
  const id = crypto.randomUUID();
  must(await writer.client.from('projects').insert({ id, owner_id: writer.user.id, name, project_bundle: bundle, schema_version: schemaVersion }).select('id'), 'insert');
  return id;
}

const readerOf = (writer: Writer, supportedSchemaVersion = SUPPORTED_SCHEMA_VERSION) =>
  createSupabaseCloud({ supabase: writer.client, apiKey: backend.publishableKey, supabaseUrl: backend.url, supportedSchemaVersion });

let owner: Writer;
let stranger: Writer;
let mine: string;
let older: string;
let theirs: string;

beforeAll(async () => {
  [owner, stranger] = await Promise.all([writerClient('reader-owner'), writerClient('reader-stranger')]);
  [mine, older, theirs] = await Promise.all([
    projectOf(owner, 'Teatro', { devices: [{ id: 'd1' }] }),
    projectOf(owner, 'Archivio', { devices: [] }, 1),
    projectOf(stranger, 'Altrui', { devices: [{ id: 'x' }] }),
  ]);
});

describe('the agent cloud reader on the backend', () => {
  it('sees and reads only the rows the row rules give the signed-in user', async () => {
    const reader = readerOf(owner);
    expect(await reader.identity()).toBe(owner.user.id);
    const listed = await reader.listIds();
    expect(listed.ids).toEqual(expect.arrayContaining([mine, older]));
    expect(listed.ids).not.toContain(theirs);
    const checks = await reader.checkMany([mine, older, theirs]);
    expect([...checks.keys()].sort()).toEqual([mine, older].sort());
    expect(checks.get(mine)).toEqual({ name: 'Teatro', cloudRevision: 1, schemaSupported: true });
    expect(await reader.readBundle(mine)).toMatchObject({ bundle: { devices: [{ id: 'd1' }] }, cloudRevision: 1 });
    await expect(reader.readBundle(theirs)).rejects.toMatchObject({ kind: 'not_found' });
  });

  it('refuses a row written in a schema newer than the one it reads', async () => {
    const reader = readerOf(owner, 1);
    expect((await reader.checkMany([mine])).get(mine)?.schemaSupported).toBe(false);
    await expect(reader.readBundle(mine)).rejects.toMatchObject({ kind: 'unsupported_schema' });
    expect(await reader.readBundle(older)).toMatchObject({ bundle: { devices: [] } });
  });
});

import { beforeAll, describe, expect, it } from 'vitest';
import { DEVICE_LIBRARY } from '../../../src/library/deviceTypes';
import { createLibraryImageService, type LibraryImageService } from '../../../src/library/images/libraryImageService';
import { createDeviceLibraryService } from '../../../src/library/sync/deviceLibraryService';
import { carryOverLibrary } from '../../../src/library/transfer/carryOver';
import { createScopeReader, listOrganizationCatalog } from '../../../src/library/transfer/scopeReads';
import type { CloudClient } from '../../../src/storage/cloud/client';
import { backend, firstRow, must, writerClient } from './support';

// A project's types carried from a personal library into an organization's, photos included,
// through the front end's own reader, transport and image client against the running backend.

type Writer = Awaited<ReturnType<typeof writerClient>>;

const JPEG = Buffer.from(
  '/9j/4AAQSkZJRgABAQAAAQABAAD/2wBDABALDA4MChAODQ4SERATGCgaGBYWGDEjJR0oOjM9PDkzODdASFxOQERXRTc4UG1RV19iZ2hnPk1xeXBkeFxlZ2P/2wBDARESEhgVGC8aGi9jQjhCY2NjY2NjY2NjY2NjY2NjY2NjY2NjY2NjY2NjY2NjY2NjY2NjY2NjY2NjY2NjY2NjY2P/wAARCAACAAQDASIAAhEBAxEB/8QAHwAAAQUBAQEBAQEAAAAAAAAAAAECAwQFBgcICQoL/8QAtRAAAgEDAwIEAwUFBAQAAAF9AQIDAAQRBRIhMUEGE1FhByJxFDKBkaEII0KxwRVS0fAkM2JyggkKFhcYGRolJicoKSo0NTY3ODk6Q0RFRkdISUpTVFVWV1hZWmNkZWZnaGlqc3R1dnd4eXqDhIWGh4iJipKTlJWWl5iZmqKjpKWmp6ipqrKztLW2t7i5usLDxMXGx8jJytLT1NXW19jZ2uHi4+Tl5ufo6erx8vP09fb3+Pn6/8QAHwEAAwEBAQEBAQEBAQAAAAAAAAECAwQFBgcICQoL/8QAtREAAgECBAQDBAcFBAQAAQJ3AAECAxEEBSExBhJBUQdhcRMiMoEIFEKRobHBCSMzUvAVYnLRChYkNOEl8RcYGRomJygpKjU2Nzg5OkNERUZHSElKU1RVVldYWVpjZGVmZ2hpanN0dXZ3eHl6goOEhYaHiImKkpOUlZaXmJmaoqOkpaanqKmqsrO0tba3uLm6wsPExcbHyMnK0tPU1dbX2Nna4uPk5ebn6Onq8vP09fb3+Pn6/9oADAMBAAIRAxEAPwDa0uxtPsSf6LB/37FFFFWQf//Z',
  'base64',
);

const imageServiceOf = (w: Writer): LibraryImageService =>
  createLibraryImageService({
    baseUrl: backend.filesUrl,
    accessToken: async () => (await w.client.auth.getSession()).data.session?.access_token ?? null,
    fetch: (input, init) => fetch(input, init),
  });

let manager: Writer;
let member: Writer;
let orgId: string;

beforeAll(async () => {
  [manager, member] = await Promise.all(['carry-manager', 'carry-member'].map((label) => writerClient(label)));
  orgId = (firstRow(must(await manager.client.rpc('create_organization', { p_name: 'Trasferimenti' }))) as { id: string }).id;
  must(await manager.client.rpc('add_existing_org_member_by_email', { p_org_id: orgId, p_email: member.email, p_role: 'member' }));
});

describe('carry-over against the backend', () => {
  it('copies a personal custom type and override with their photo into the organization, without the part number', async () => {
    const client = manager.client as unknown as CloudClient;
    const transport = createDeviceLibraryService(client);
    const images = imageServiceOf(manager);
    const source = `acct:${manager.user.id}`;
    const dest = `org:${orgId}`;
    const builtin = DEVICE_LIBRARY[0].id;

    const photo = await images.upload(source, new Blob([JPEG]));
    await transport.insertEntry(source, 'custom_device', 'custom-carried', { id: 'custom-carried', name: 'Carried box', ports: [], images: { front: { assetId: photo.assetId } } }, manager.user.id, { lift: false });
    await transport.insertEntry(source, 'device_type_override', builtin, { partNumber: 'MINE-1', color: '#123456', images: { rear: { assetId: photo.assetId, mapAspect: 2 } } }, manager.user.id, { lift: false });

    const deps = { reader: createScopeReader(client), transport, copyImage: (assetId: string, destScope: string) => images.copy(assetId, destScope) };
    const carried = await carryOverLibrary(deps, { typeIds: ['custom-carried', builtin, 'custom-nowhere'], sourceScope: source, destScope: dest });
    expect(carried).toMatchObject({ presentTypeIds: ['custom-carried'], insertedFixes: 1, failed: [], imagesNotCarried: [] });
    expect(carried.plan.unresolved).toEqual(['custom-nowhere']);

    const copiedType = await transport.fetchEntry(dest, 'custom_device', 'custom-carried');
    const copiedOverride = await transport.fetchEntry(dest, 'device_type_override', builtin);
    const frontId = (copiedType?.data.images as { front: { assetId: string } }).front.assetId;
    expect(frontId).not.toBe(photo.assetId);
    // One copy of the photo serves both entries.
    expect(copiedOverride?.data).toEqual({ color: '#123456', images: { rear: { assetId: frontId, mapAspect: 2 } } });
    // A member of the organization sees the copied photo.
    expect(await imageServiceOf(member).download(frontId)).not.toBeNull();

    // Carrying again finds everything there and writes nothing new.
    const again = await carryOverLibrary(deps, { typeIds: ['custom-carried', builtin], sourceScope: source, destScope: dest });
    expect(again.plan.customsToCopy).toEqual([]);
    expect(again.plan.overridesToInsert).toEqual([]);
  });

  it("lists the organization's entries that carry a part number", async () => {
    const transport = createDeviceLibraryService(manager.client as unknown as CloudClient);
    const dest = `org:${orgId}`;
    await transport.insertEntry(dest, 'custom_device', 'custom-coded', { id: 'custom-coded', name: 'Coded', partNumber: ' PN-77 ', ports: [] }, manager.user.id, { lift: false });
    const catalog = await listOrganizationCatalog(createScopeReader(member.client as unknown as CloudClient), orgId);
    expect(catalog).toContainEqual({ entry_kind: 'custom_device', entry_id: 'custom-coded', partNumber: 'PN-77', name: 'Coded' });
    expect(catalog.map((entry) => entry.entry_id)).not.toContain('custom-carried');
  });
});

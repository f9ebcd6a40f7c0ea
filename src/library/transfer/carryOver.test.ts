import { describe, expect, it, vi } from 'vitest';
import { DEVICE_LIBRARY } from '../deviceTypes';
import { FakeLibraryBackend } from '../sync/testing/fakeLibraryBackend';
import { applyCarryOver, carryOverLibrary, planCarryOver, type CarryOverDeps } from './carryOver';
import { signalTypeIdsUsed, typeIdsUsedByProjects } from './projectTypeIds';
import { diffSignalTypes, listOrganizationCatalog, type ScopeReader } from './scopeReads';

const SOURCE = 'acct:11111111-1111-4111-8111-111111111111';
const DEST = 'org:22222222-2222-4222-8222-222222222222';
const BUILTIN = DEVICE_LIBRARY[0].id;
const PHOTO = 'abcdef00-0000-4000-8000-000000000001';

function readerOf(backend: FakeLibraryBackend): ScopeReader {
  const transport = backend.connect('u1');
  return {
    async readRows(scope, kinds, ids) {
      const { rows } = await transport.fetchScope(scope);
      return rows.filter((row) => kinds.includes(row.kind) && ids.includes(row.id));
    },
    async readCatalogPage(scope, kinds, from, to) {
      const { rows } = await transport.fetchScope(scope);
      return rows.filter((row) => kinds.includes(row.kind)).slice(from, to + 1).map((row) => ({ entry_kind: row.kind, entry_id: row.id, data: row.data }));
    },
  };
}

function setup() {
  const backend = new FakeLibraryBackend();
  backend.assets.set(SOURCE, new Set([PHOTO]));
  let copies = 0;
  const copyImage = vi.fn(async (_assetId: string, destScope: string) => {
    const assetId = `abcdef00-0000-4000-8000-${String(++copies).padStart(12, '0')}`.replace(/.$/, 'f');
    backend.assets.set(destScope, new Set([...(backend.assets.get(destScope) ?? []), assetId]));
    return { assetId };
  });
  const deps: CarryOverDeps = { reader: readerOf(backend), transport: backend.connect('u1'), copyImage };
  return { backend, deps, copyImage };
}

const ports = (...ids: string[]) => ids.map((id) => ({ id, label: id, type: 'lan' }));
const request = (typeIds: string[]) => ({ typeIds, sourceScope: SOURCE, destScope: DEST });

describe('carry-over plan', () => {
  type Side = Record<string, unknown> | null;
  const override = (source: Side, dest: Side = null) => ({ kind: 'device_type_override' as const, id: BUILTIN, source, dest });
  const custom = (source: Side, dest: Side = null) => ({ kind: 'custom_device' as const, id: 'custom-box', source, dest });
  it.each([
    ['a part number alone carries nothing', override({ partNumber: 'X-1' }), [0, 0, 0, 0]],
    ['a new override is inserted without its part number', override({ partNumber: 'X-1', color: '#ff0000' }), [0, 1, 0, 0]],
    ['the same override in both merges nothing', override({ color: '#ff0000' }, { color: '#ff0000' }), [0, 0, 0, 0]],
    ['a custom type the destination has with fewer ports is a conflict', custom({ name: 'Box', ports: ports('a', 'b') }, { name: 'Box', ports: ports('a') }), [0, 0, 0, 1]],
    ['a custom type only in the source is copied', custom({ name: 'Box', ports: ports('a') }), [1, 0, 0, 0]],
  ])('%s', async (_name, fixture, counts) => {
    const { backend, deps } = setup();
    if (fixture.source) backend.writeDirect(SOURCE, fixture.kind, fixture.id, { id: fixture.id, ...fixture.source });
    if (fixture.dest) backend.writeDirect(DEST, fixture.kind, fixture.id, { id: fixture.id, ...fixture.dest });
    const plan = await planCarryOver(deps, request([fixture.id]));
    expect([plan.customsToCopy.length, plan.overridesToInsert.length, plan.overridesToMerge.length, plan.conflicts.length]).toEqual(counts);
    if (plan.conflicts.length) expect(plan.conflicts[0].missingPortIds).toEqual(['b']);
    if (plan.overridesToInsert.length) expect(plan.overridesToInsert[0].data).not.toHaveProperty('partNumber');
  });

  it('merges an override with the destination winning field by field, ports whole', async () => {
    const { backend, deps } = setup();
    backend.writeDirect(SOURCE, 'device_type_override', BUILTIN, { color: '#ff0000', ports: ports('a', 'b'), description: 'from source' });
    backend.writeDirect(DEST, 'device_type_override', BUILTIN, { color: '#00ff00' });
    const plan = await planCarryOver(deps, request([BUILTIN]));
    expect(plan.overridesToMerge[0].data).toEqual({ color: '#00ff00', ports: ports('a', 'b'), description: 'from source' });
    expect(plan.conflicts).toEqual([]);
  });

  it('an id list that is empty reads nothing; an id known nowhere is unresolved', async () => {
    const { deps } = setup();
    const readRows = vi.spyOn(deps.reader, 'readRows');
    expect((await planCarryOver(deps, request([]))).unresolved).toEqual([]);
    expect(readRows).not.toHaveBeenCalled();
    expect((await planCarryOver(deps, request(['gone-type']))).unresolved).toEqual(['gone-type']);
  });
});

describe('carrying over', () => {
  it('copies each photo once into the destination and writes the types there', async () => {
    const { backend, deps, copyImage } = setup();
    const images = { front: { assetId: PHOTO }, rear: { assetId: PHOTO, mapAspect: 2 } };
    backend.writeDirect(SOURCE, 'custom_device', 'custom-box', { id: 'custom-box', name: 'Box', images });
    backend.writeDirect(SOURCE, 'device_type_override', BUILTIN, { color: '#123456', images: { front: { assetId: PHOTO } } });
    const carried = await carryOverLibrary(deps, request(['custom-box', BUILTIN]));
    expect(copyImage).toHaveBeenCalledTimes(1);
    expect(carried).toMatchObject({ presentTypeIds: ['custom-box'], insertedFixes: 1, failed: [], imagesNotCarried: [] });
    const copied = backend.rowOf(DEST, 'custom_device', 'custom-box')?.data.images as { front: { assetId: string } };
    expect(copied.front.assetId).not.toBe(PHOTO);
    expect(backend.rowOf(DEST, 'device_type_override', BUILTIN)?.data.images).toEqual({ front: copied.front });
  });

  it('writes a type without the photo the service would not copy, and says so', async () => {
    const { backend, deps } = setup();
    deps.copyImage = async () => {
      throw new Error('no');
    };
    backend.writeDirect(SOURCE, 'custom_device', 'custom-box', { id: 'custom-box', name: 'Box', images: { front: { assetId: PHOTO } } });
    const carried = await carryOverLibrary(deps, request(['custom-box']));
    expect(carried.imagesNotCarried).toEqual([{ id: 'custom-box', slot: 'front' }]);
    expect(backend.rowOf(DEST, 'custom_device', 'custom-box')?.data).not.toHaveProperty('images');
  });

  it('fails as a whole when the destination changed under a merge', async () => {
    const { backend, deps } = setup();
    backend.writeDirect(SOURCE, 'device_type_override', BUILTIN, { description: 'mine' });
    backend.writeDirect(DEST, 'device_type_override', BUILTIN, { color: '#00ff00' });
    const plan = await planCarryOver(deps, request([BUILTIN]));
    backend.writeDirect(DEST, 'device_type_override', BUILTIN, { color: '#0000ff' });
    const result = await applyCarryOver(deps, DEST, plan);
    expect(result.failed).toEqual([{ id: BUILTIN, message: 'la libreria di destinazione è cambiata nel frattempo' }]);
    backend.nextFailures.push({ op: 'insertEntry', code: '42501', message: 'permission denied' });
    backend.writeDirect(SOURCE, 'custom_device', 'custom-box', { id: 'custom-box', name: 'Box' });
    await expect(carryOverLibrary(deps, request(['custom-box']))).rejects.toMatchObject({ kind: 'server', message: expect.stringMatching(/^Impossibile copiare la libreria nella destinazione \(1 voce: .+\)\. Nulla è stato spostato\.$/) });
  });
});

describe('organization catalogue and port types', () => {
  it('lists the entries with a part number, reading the whole data when projection fails', async () => {
    const backend = new FakeLibraryBackend();
    const reader = readerOf(backend);
    backend.writeDirect(DEST, 'custom_device', 'b', { name: 'Beta', partNumber: ' PN-2 ' });
    backend.writeDirect(DEST, 'custom_device', 'a', { name: 'Alpha', partNumber: '  ' });
    backend.writeDirect(DEST, 'device_type_override', BUILTIN, { partNumber: 'PN-1' });
    const readPage = reader.readCatalogPage;
    reader.readCatalogPage = async (scope, kinds, from, to, project) => {
      if (project) throw new Error('cannot project');
      return readPage(scope, kinds, from, to, project);
    };
    expect(await listOrganizationCatalog(reader, DEST.slice(4))).toEqual([
      { entry_kind: 'custom_device', entry_id: 'b', partNumber: 'PN-2', name: 'Beta' },
      { entry_kind: 'device_type_override', entry_id: BUILTIN, partNumber: 'PN-1', name: '' },
    ]);
  });

  it('compares port types after normalising', () => {
    expect(diffSignalTypes({ label: ' LAN ', color: '#FFF', compatibleWith: ['b', 'a', 'a'] }, { label: 'LAN', color: '#fff', compatibleWith: ['a', 'b'] })).toEqual([]);
    expect(diffSignalTypes({ maxLengthMeters: 100, connector: 'rj45' }, { maxLengthMeters: '100' })).toEqual(['connector', 'maxLengthMeters']);
  });
});

describe('what projects use of the library', () => {
  it('collects type ids of devices and kits, and signal types of cables, own ports and remembered ports, once each', () => {
    const one = {
      devices: [{ typeId: 'a' }, { typeId: 'b', customPorts: [{ type: 'rs485' }] }, null],
      kitInstances: [{ productTypeId: 'kit-x' }],
      connections: [{ type: 'lan' }, { type: 'lan' }],
      deviceTypeFallbacks: [{ id: 'a', ports: [{ type: 'audio' }], retiredPorts: [{ type: 'dante' }], divergedPorts: [{ type: 'speaker' }] }],
    };
    const two = { devices: [{ typeId: 'a' }, { typeId: 'c' }] };
    expect(typeIdsUsedByProjects(one, two)).toEqual(['a', 'b', 'kit-x', 'c']);
    expect(signalTypeIdsUsed(one, two).sort()).toEqual(['audio', 'dante', 'lan', 'rs485', 'speaker']);
  });
});

import { describe, expect, it, vi } from 'vitest';
import { readFileText } from '../../components/files/fileService';
import { LibraryImageError } from '../images/libraryImageService';
import type { EntryData, LibraryEntryKind } from '../sync/entries';
import { buildLibraryBackup } from './buildBackup';
import { describeBackupSummary, planLibraryRestore, readLibraryBackupFile, summarizeRestorePlan } from './readBackup';
import { describeImageRestore, reloadWhenStored, restoreBackupImages, writeLibraryBackup, type RestoreLibrary } from './restoreBackup';

const SCOPE = 'acct:11111111-1111-4111-8111-111111111111';

/** A small deterministic generator, so a failing library can be rebuilt from its seed. */
function random(seed: number) {
  let state = seed >>> 0;
  const next = () => {
    state = (state + 0x6d2b79f5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
  return { next, int: (n: number) => Math.floor(next() * n), pick: <T,>(list: readonly T[]) => list[Math.floor(next() * list.length)] };
}

const assetId = (n: number) => `abcdef00-0000-4000-8000-${n.toString(16).padStart(12, '0')}`;

interface FakeLibrary extends RestoreLibrary {
  entries: Map<string, { kind: LibraryEntryKind; id: string; data: EntryData }>;
  deleted: Set<string>;
  list(kind: LibraryEntryKind): Array<{ id: string; data: EntryData }>;
}

function fakeLibrary(scope: string | null = SCOPE, owner = 'u1'): FakeLibrary {
  const entries = new Map<string, { kind: LibraryEntryKind; id: string; data: EntryData }>();
  const deleted = new Set<string>();
  const library: FakeLibrary = {
    entries,
    deleted,
    owner,
    scope,
    has: (kind, id) => entries.has(`${kind}|${id}`),
    get: (kind, id) => entries.get(`${kind}|${id}`)?.data ?? null,
    isKnownDeleted: (kind, id, data) => deleted.has(`${kind}|${id}|${JSON.stringify(data)}`),
    putManyIn: (_scope, items) => {
      for (const item of items) entries.set(`${item.kind}|${item.id}`, { kind: item.kind as LibraryEntryKind, id: item.id, data: item.data as EntryData });
      return items.length;
    },
    list: (kind) => [...entries.values()].filter((entry) => entry.kind === kind).map(({ id, data }) => ({ id, data })),
  };
  return library;
}

/** A random library: custom types, overrides, port types, accessories and history, some with photos. */
function randomLibrary(seed: number) {
  const rnd = random(seed);
  const library = fakeLibrary();
  const photos = new Map<string, Blob>();
  const photo = () => {
    const id = assetId(1 + rnd.int(6));
    if (!photos.has(id)) photos.set(id, new Blob([`bytes of ${id}`], { type: rnd.pick(['image/jpeg', 'image/png']) }));
    return id;
  };
  const images = () => {
    const roll = rnd.int(4);
    if (roll === 0) return undefined;
    return { ...(roll & 1 ? { front: { assetId: photo() } } : {}), ...(roll & 2 || roll === 3 ? { rear: { assetId: photo(), mapAspect: 1.5, ports: [{ portId: 'p1', x: 0.5, y: 0.25 }] } } : {}) };
  };
  const put = (kind: LibraryEntryKind, id: string, data: EntryData) => library.putManyIn(SCOPE, [{ kind, id, data }], 'edit');
  for (let i = 0; i < 1 + rnd.int(5); i += 1) put('custom_device', `custom-${i}`, { id: `custom-${i}`, name: `Custom ${i}`, ports: [{ id: 'p1', label: 'P1', type: 'lan' }], ...(rnd.int(2) ? { images: images() } : {}) });
  for (let i = 0; i < rnd.int(4); i += 1) put('device_type_override', `builtin-${i}`, { color: `#00000${i}`, images: images() });
  for (let i = 0; i < rnd.int(3); i += 1) put('port_type_override', `sig-${i}`, { label: `Signal ${i}`, color: '#123456' });
  for (let i = 0; i < rnd.int(2); i += 1) put('rack_accessory_type_override', `acc-${i}`, { name: `Accessory ${i}` });
  for (let i = 0; i < rnd.int(4); i += 1) put('device_type_history', `hist-${i}`, { id: `hist-${i}`, deviceTypeId: 'custom-0', version: i + 1, snapshot: { id: 'custom-0', images: images() } });
  // JSON drops undefined members, as storage does.
  for (const entry of library.entries.values()) entry.data = JSON.parse(JSON.stringify(entry.data));
  return { library, photos };
}

function fakeUploads() {
  let n = 0x100;
  const stored = new Map<string, Blob>();
  const upload = vi.fn(async (_scope: string, file: Blob) => {
    const id = assetId(n++);
    stored.set(id, file);
    return { assetId: id, widthPx: 100, heightPx: 100 };
  });
  return { upload, stored };
}

async function exportOf(library: FakeLibrary, photos: Map<string, Blob>, fetchImage?: (id: string) => Promise<Blob | null>) {
  const built = await buildLibraryBackup({ list: (kind) => library.list(kind), resolvedLibrary: () => ({ schemaVersion: 1 }), fetchImage: fetchImage ?? (async (id) => photos.get(id) ?? null) });
  return { file: JSON.parse(built.text) as Record<string, unknown>, built };
}

async function restoreInto(target: FakeLibrary, file: Record<string, unknown>, upload: ReturnType<typeof fakeUploads>['upload']) {
  const images = await restoreBackupImages(file, { library: () => target, upload });
  const written = writeLibraryBackup(file, target, { imageIds: images.idMap, expect: images.expect });
  return { images, written };
}

/** Entries with every photo replaced by its bytes, to compare libraries across asset ids. */
async function contentOf(library: FakeLibrary, bytesOf: (id: string) => Blob | undefined) {
  const text = JSON.stringify([...library.entries.values()].sort((a, b) => `${a.kind}|${a.id}`.localeCompare(`${b.kind}|${b.id}`)));
  const ids = [...new Set(text.match(/abcdef00-[0-9a-f-]{27}/g) ?? [])];
  let out = text;
  for (const id of ids) out = out.split(id).join(`<${await readFileText(bytesOf(id) ?? new Blob([]))}>`);
  return out;
}

describe('library backup', () => {
  it('restores random libraries into an empty scope as they were, and a second import adds nothing', async () => {
    for (let seed = 1; seed <= 25; seed += 1) {
      const { library, photos } = randomLibrary(seed);
      const { file } = await exportOf(library, photos);
      const target = fakeLibrary();
      const uploads = fakeUploads();
      const { written } = await restoreInto(target, file, uploads.upload);
      expect(written).toBe(true);
      expect(await contentOf(target, (id) => uploads.stored.get(id)), `seed ${seed}`).toBe(await contentOf(library, (id) => photos.get(id)));
      // Each photo went up once, however many entries show it.
      expect(uploads.upload.mock.calls.length).toBe(new Set(uploads.stored.values()).size);
      const again = describeBackupSummary(summarizeRestorePlan(planLibraryRestore(file, target)));
      expect(again).toHaveProperty('complete');
    }
  });

  it('skips and counts a version the cloud deleted from this scope, and never replaces an entry the library has', async () => {
    const source = fakeLibrary();
    source.putManyIn(SCOPE, [
      { kind: 'custom_device', id: 'gone', data: { id: 'gone', name: 'Gone' } },
      { kind: 'device_type_override', id: 'b1', data: { color: '#ff0000' } },
    ], 'edit');
    const { file } = await exportOf(source, new Map());
    const target = fakeLibrary();
    target.deleted.add(`custom_device|gone|${JSON.stringify({ id: 'gone', name: 'Gone' })}`);
    target.putManyIn(SCOPE, [{ kind: 'device_type_override', id: 'b1', data: { color: '#00ff00' } }], 'edit');
    const summary = summarizeRestorePlan(planLibraryRestore(file, target));
    expect(summary).toMatchObject({ customDevices: 0, deviceOverrides: 0, skippedDeleted: 1 });
    expect(describeBackupSummary(summary)).toEqual({
      complete: 'Questo backup non contiene nulla che manchi già in questa libreria: libreria dispositivi già completa, nessuna modifica necessaria. 1 elemento eliminato dal cloud da questa libreria viene saltato.',
    });
  });

  it('lists a photo over the budget in the file and restores its entry without that slot', async () => {
    const source = fakeLibrary();
    source.putManyIn(SCOPE, [{ kind: 'custom_device', id: 'big', data: { id: 'big', name: 'Big', images: { front: { assetId: assetId(1) }, rear: { assetId: assetId(2) } } } }], 'edit');
    const huge = { size: 200_000_000, type: 'image/jpeg' } as Blob;
    const small = new Blob(['small'], { type: 'image/png' });
    const { file, built } = await exportOf(source, new Map(), async (id) => (id === assetId(1) ? huge : small));
    expect(built.missingImages).toBe(1);
    expect(file.missingImages).toEqual([{ entryKind: 'custom_device', entryId: 'big', slot: 'front', assetId: assetId(1) }]);
    const target = fakeLibrary();
    const uploads = fakeUploads();
    const { images } = await restoreInto(target, file, uploads.upload);
    expect(images.notImported).toEqual([{ assetId: assetId(1), reason: 'no_bytes' }]);
    expect(target.get('custom_device', 'big')?.images).toEqual({ rear: { assetId: [...uploads.stored.keys()][0] } });
    expect(describeImageRestore(images)).toBe('1 immagine prodotto ripristinata. 1 immagine non ripristinata (non inclusa nel file o non accettata): la voce è stata ripristinata senza immagine.');
  });

  it('stops at the hourly limit, and a later import of the same file attaches the rest', async () => {
    const source = fakeLibrary();
    source.putManyIn(SCOPE, [
      { kind: 'custom_device', id: 'a', data: { id: 'a', name: 'A', images: { front: { assetId: assetId(1) } } } },
      { kind: 'custom_device', id: 'b', data: { id: 'b', name: 'B', images: { front: { assetId: assetId(2) } } } },
    ], 'edit');
    const photos = new Map([[assetId(1), new Blob(['one'])], [assetId(2), new Blob(['two'])]]);
    const { file } = await exportOf(source, photos);
    const target = fakeLibrary();
    const uploads = fakeUploads();
    const limited = vi.fn(async (scope: string, blob: Blob) => {
      if (uploads.upload.mock.calls.length >= 1) throw new LibraryImageError('limit', 429, 'hourly_limit');
      return uploads.upload(scope, blob);
    });
    const first = await restoreInto(target, file, limited);
    expect(first.images.remaining).toBe(1);
    expect(describeImageRestore(first.images)).toContain('Limite orario di caricamento raggiunto: 1 immagine non ancora ripristinata.');
    expect(target.get('custom_device', 'b')).not.toHaveProperty('images');
    const second = await restoreInto(target, file, uploads.upload);
    expect(second.images.idMap.size).toBe(1);
    expect(target.get('custom_device', 'b')?.images).toEqual({ front: { assetId: second.images.idMap.get(assetId(2)) } });
    expect(target.get('custom_device', 'a')?.images).toEqual({ front: { assetId: first.images.idMap.get(assetId(1)) } });
  });

  it('writes nothing when the library changed while the photos went up', async () => {
    const { library, photos } = randomLibrary(7);
    const { file } = await exportOf(library, photos);
    const target = fakeLibrary();
    const images = await restoreBackupImages(file, { library: () => target, upload: fakeUploads().upload });
    const other = { ...target, scope: 'org:22222222-2222-4222-8222-222222222222' };
    expect(writeLibraryBackup(file, other, { imageIds: images.idMap, expect: images.expect })).toBe(false);
    expect(target.entries.size).toBe(0);
  });

  it('reads files within the limits and with the expected form only', async () => {
    const named = (text: string, name: string) => Object.assign(new Blob([text]), { name });
    await expect(readLibraryBackupFile(named('{}', 'backup.txt'), { dropped: true })).rejects.toThrow('Formato non supportato: per ripristinare la libreria serve un file di backup .json.');
    await expect(readLibraryBackupFile(named('{oops', 'backup.json'))).rejects.toThrow('Il file scelto non è un backup libreria valido (JSON non leggibile).');
    await expect(readLibraryBackupFile(named('{"backupType":"quorl-device-library"}', 'backup.json'))).resolves.toEqual({ backupType: 'quorl-device-library' });
    await expect(readLibraryBackupFile({ size: 157_286_401, name: 'b.json' } as Blob & { name: string })).rejects.toThrow('Il file supera i 150 MiB');
    // Older backups kept the sections at the top level; unsafe ids are dropped.
    const old = { 'ra-rivedirud-device-type-overrides': JSON.stringify({ __proto__x: {}, constructor: { color: '#f00' }, b1: { color: '#0f0' } }) };
    expect(planLibraryRestore(old, fakeLibrary()).newEntries.map((entry) => entry.id)).toEqual(['__proto__x', 'b1']);
  });

  it('reloads only once the library and the open project reached the device, never after a failed write', async () => {
    let finish!: (ok: boolean) => void;
    const reload = vi.fn();
    const pending = reloadWhenStored([() => new Promise<boolean>((resolve) => (finish = resolve)), async () => true], reload);
    await Promise.resolve();
    expect(reload).not.toHaveBeenCalled();
    finish(true);
    expect(await pending).toBe(true);
    expect(reload).toHaveBeenCalledTimes(1);
    expect(await reloadWhenStored([async () => true, async () => false], reload)).toBe(false);
    expect(reload).toHaveBeenCalledTimes(1);
  });
});

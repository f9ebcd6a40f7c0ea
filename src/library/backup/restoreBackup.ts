// Restoring a backup into the open library: its photos are uploaded first, into the scope noted at
// the start; then the new entries and the missing photo slots are written in one batch, unless
// the account or the library changed meanwhile.
import { translate, translatePlural } from '../../i18n';
import { base64ToBytes } from '../../storage/bytes';
import { LibraryImageError, type UploadedImage } from '../images/libraryImageService';
import type { EntryData, EntryOrigin, LibraryEntryKind } from '../sync/entries';
import { IMAGE_SLOTS, type TypeImages } from '../typeImages';
import { entryImages, withEntryImages } from './backupSections';
import { planLibraryRestore, type RestoreTarget } from './readBackup';

export interface RestoreLibrary extends RestoreTarget {
  owner: string | null;
  putManyIn(scope: string, items: ReadonlyArray<{ kind: string; id: string; data: unknown }>, origin: EntryOrigin): number;
}

/** Reads the open library as it is now (owner and scope may change between calls). */
export type CurrentLibrary = () => RestoreLibrary;

export interface NotImportedImage {
  assetId: string;
  reason: 'no_library' | 'no_bytes' | 'rejected';
}

export interface ImageRestoreResult {
  idMap: Map<string, string>;
  notImported: NotImportedImage[];
  remaining: number;
  expect: { owner: string | null; scope: string | null };
}

export async function restoreBackupImages(
  file: Record<string, unknown>,
  deps: { library: CurrentLibrary; upload: (scope: string, file: Blob) => Promise<UploadedImage> },
  { progress }: { progress?: (state: { done: number; total: number }) => void } = {},
): Promise<ImageRestoreResult> {
  const start = deps.library();
  const expect = { owner: start.owner, scope: start.scope };
  const plan = planLibraryRestore(file, start);
  const result: ImageRestoreResult = { idMap: new Map(), notImported: [], remaining: 0, expect };
  const total = plan.referencedAssetIds.length;
  if (!expect.scope) {
    result.notImported = plan.referencedAssetIds.map((assetId) => ({ assetId, reason: 'no_library' }));
    return result;
  }
  let stopped = false;
  let done = 0;
  for (const assetId of plan.referencedAssetIds) {
    const now = deps.library();
    if (stopped || now.owner !== expect.owner || now.scope !== expect.scope) {
      stopped = true;
      result.remaining += 1;
      continue;
    }
    const image = plan.usableImages.get(assetId);
    const bytes = image ? base64ToBytes(image.data) : null;
    if (!image || !bytes) result.notImported.push({ assetId, reason: 'no_bytes' });
    else {
      try {
        const uploaded = await deps.upload(expect.scope, new Blob([bytes as Uint8Array<ArrayBuffer>], { type: image.mimeType }));
        result.idMap.set(assetId, uploaded.assetId);
      } catch (error) {
        if (error instanceof LibraryImageError && error.status === 429) {
          // The hourly limit: this one and the rest wait for a later import of the same file.
          stopped = true;
          result.remaining += 1;
        } else result.notImported.push({ assetId, reason: 'rejected' });
      }
    }
    done += 1;
    progress?.({ done, total });
  }
  return result;
}

/** What happened to the photos, shown before the entries are written; empty when nothing to say. */
export function describeImageRestore(result: ImageRestoreResult): string {
  const restored = result.idMap.size;
  const notImported = result.notImported.length;
  return [
    restored && translatePlural(restored, '{n} immagine prodotto ripristinata.', '{n} immagini prodotto ripristinate.'),
    result.remaining &&
      translatePlural(
        result.remaining,
        'Limite orario di caricamento raggiunto: {n} immagine non ancora ripristinata. Importa di nuovo lo stesso backup più tardi per completarla.',
        'Limite orario di caricamento raggiunto: {n} immagini non ancora ripristinate. Importa di nuovo lo stesso backup più tardi per completarle.',
      ),
    notImported &&
      translatePlural(
        notImported,
        '{n} immagine non ripristinata (non inclusa nel file o non accettata): la voce è stata ripristinata senza immagine.',
        '{n} immagini non ripristinate (non incluse nel file o non accettate): le voci sono state ripristinate senza immagine.',
      ),
  ]
    .filter((part): part is string => typeof part === 'string')
    .join(' ');
}

export const libraryChangedText = () =>
  translate('La libreria aperta è cambiata durante l’importazione: l’operazione è stata interrotta e nessuna voce è stata scritta. Riprova dalla libreria giusta.');

/** The slots whose photo was restored, under their new asset ids. */
function rewritten(images: TypeImages | null, idMap: ReadonlyMap<string, string>): TypeImages | null {
  if (!images) return null;
  const out: TypeImages = {};
  for (const slot of IMAGE_SLOTS) {
    const value = images[slot];
    const newId = value && idMap.get(value.assetId);
    if (value && newId) out[slot] = { ...value, assetId: newId } as never;
  }
  return out.front || out.rear ? out : null;
}

/**
 * Writes the backup's new entries and missing photo slots as one import batch. False, writing
 * nothing, when the account or the library is no longer the one the photos went to.
 */
export function writeLibraryBackup(file: Record<string, unknown>, library: RestoreLibrary, { imageIds, expect }: { imageIds: ReadonlyMap<string, string>; expect: ImageRestoreResult['expect'] }): boolean {
  if (library.owner !== expect.owner || library.scope !== expect.scope || !library.scope) return false;
  const plan = planLibraryRestore(file, library);
  const items: Array<{ kind: LibraryEntryKind; id: string; data: EntryData }> = [];
  for (const entry of plan.newEntries) {
    const images = entryImages(entry.kind, entry.data);
    items.push({ ...entry, data: images ? withEntryImages(entry.kind, entry.data, rewritten(images, imageIds)) : entry.data });
  }
  for (const attachment of plan.attachments) {
    const added = rewritten(attachment.images, imageIds);
    const current = library.get(attachment.kind, attachment.id);
    if (!added || !current) continue;
    items.push({ kind: attachment.kind, id: attachment.id, data: withEntryImages(attachment.kind, current, { ...added, ...entryImages(attachment.kind, current) }) });
  }
  if (items.length > 0) library.putManyIn(library.scope, items, 'import');
  return true;
}

/**
 * Reloads the page once every store reports its writes reached the device; false, without
 * reloading, when any failed (a reload would drop what only memory holds).
 */
export async function reloadWhenStored(stores: ReadonlyArray<() => Promise<boolean>>, reload: () => void): Promise<boolean> {
  const results = await Promise.all(stores.map((stored) => stored().catch(() => false)));
  if (results.some((ok) => !ok)) return false;
  reload();
  return true;
}

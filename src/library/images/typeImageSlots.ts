// Changes to a type's photos: each one re-reads the type's current images from the library,
// applies itself and writes the normalised result back (nothing left clears `images`). A custom
// type is written whole, a built-in type through its override; both keep their version history.
import { getLocalDataOwner } from '../../storage/localDataOwner';
import { getLiveDeviceType, isBaseType } from '../deviceTypes';
import { getCustomType } from '../libraryEntries';
import { librarySync } from '../sync/librarySync';
import { saveCustomType, saveTypeOverride } from '../typeHistory';
import { normaliseTypeImages, type ImageSlotName, type RearPortMark, type TypeImages } from '../typeImages';
import { getLibraryImageStore } from './pageImageStore';
import { prepareProductImage } from './prepareProductImage';

function currentImages(typeId: string): TypeImages {
  return normaliseTypeImages((getLiveDeviceType(typeId) as { images?: unknown } | null)?.images) ?? {};
}

function writeImages(typeId: string, images: TypeImages): void {
  const normalised = normaliseTypeImages(images);
  if (isBaseType(typeId)) {
    saveTypeOverride(typeId, { images: normalised ?? undefined } as never);
    return;
  }
  const custom = getCustomType(typeId);
  if (!custom) return;
  const { images: _old, ...rest } = custom as typeof custom & { images?: unknown };
  saveCustomType((normalised ? { ...rest, images: normalised } : rest) as typeof custom);
}

export function removeTypeImageSlot(typeId: string, slot: ImageSlotName): void {
  const images = { ...currentImages(typeId) };
  delete images[slot];
  writeImages(typeId, images);
}

/** Replaces the rear marks; an empty list removes them. */
export function setRearImageMarks(typeId: string, marks: ReadonlyArray<RearPortMark>): void {
  const images = currentImages(typeId);
  if (!images.rear) return;
  const { ports: _ports, ...rear } = images.rear;
  writeImages(typeId, { ...images, rear: marks.length > 0 ? { ...rear, ports: [...marks] } : rear });
}

export type SlotUploadResult = 'done' | 'stale';

/**
 * Prepares the picked file, uploads it into the library in use and sets the slot, unless the
 * account or the library changed meanwhile: then nothing is applied.
 */
export async function uploadTypeImage(typeId: string, slot: ImageSlotName, file: Blob): Promise<SlotUploadResult> {
  const owner = getLocalDataOwner();
  const scope = librarySync.getScope();
  const unchanged = () => getLocalDataOwner() === owner && librarySync.getScope() === scope;
  const prepared = await prepareProductImage(file);
  if (!scope || !unchanged()) return 'stale';
  const uploaded = await getLibraryImageStore().upload({ scope, file: prepared });
  if (!unchanged()) return 'stale';
  const images = currentImages(typeId);
  // A new rear photo replaces the marks of the old one with it.
  if (slot === 'front') images.front = { assetId: uploaded.assetId };
  else images.rear = { assetId: uploaded.assetId, mapAspect: uploaded.widthPx / uploaded.heightPx };
  writeImages(typeId, images);
  return 'done';
}

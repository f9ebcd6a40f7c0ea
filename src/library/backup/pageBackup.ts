// Library backup and restore as the page runs them: the library in use, the page's image client,
// the save helper, and the reload once everything written reached the device.
import { translate, translatePlural } from '../../i18n';
import { flushLocalSave } from '../../storage/autosave';
import { getLocalDataOwner } from '../../storage/localDataOwner';
import { saveBlobAs } from '../../components/files/fileService';
import { DEVICE_LIBRARY, getLiveDeviceType } from '../deviceTypes';
import { getLibraryImageStore } from '../images/pageImageStore';
import { getLibraryEntryLists } from '../libraryEntries';
import { getPortTypes } from '../portTypes';
import { librarySync } from '../sync/librarySync';
import type { DeviceType } from '../types';
import { backupFileName, buildLibraryBackup } from './buildBackup';
import { describeBackupSummary, planLibraryRestore, readLibraryBackupFile, summarizeRestorePlan, type BackupSummary } from './readBackup';
import { describeImageRestore, libraryChangedText, reloadWhenStored, restoreBackupImages, writeLibraryBackup, type ImageRestoreResult, type RestoreLibrary } from './restoreBackup';

const RACK_VIEWS = ['drawing', 'drawingTop', 'rear'] as const;

function withRackViews(type: DeviceType): Record<string, unknown> {
  const views = Object.fromEntries(RACK_VIEWS.filter((view) => type[view]).map((view) => [view, type[view]]));
  return Object.keys(views).length > 0 ? { ...type, rackViews: views } : { ...type };
}

/** The whole library as the open scope resolves it, for other tools reading the file. */
function resolvedLibrary(generatedAt: string) {
  const { customTypes, typeOverrides } = getLibraryEntryLists();
  const overrides = librarySync.list('rack_accessory_type_override');
  return {
    schemaVersion: 1,
    generatedAt,
    devices: [
      ...DEVICE_LIBRARY.map((builtin) => ({ ...withRackViews(getLiveDeviceType(builtin.id) ?? builtin), source: 'builtin', hasOverride: typeOverrides.has(builtin.id) })),
      ...customTypes.map((custom) => ({ ...withRackViews(custom), source: 'custom', hasOverride: false })),
    ],
    portTypes: [...getPortTypes().values()],
    // The accessory catalogue resolves elsewhere; the file carries the overrides of it.
    rackAccessories: overrides.map((item) => ({ ...item.data, id: item.id, hasOverride: true })),
  };
}

/** Builds the backup of the library in use and saves it; the count of photos left out. */
export async function exportLibraryBackup({ includeImages = true }: { includeImages?: boolean } = {}): Promise<{ missingImages: number }> {
  const scope = librarySync.getScope();
  const built = await buildLibraryBackup(
    {
      list: (kind) => librarySync.list(kind),
      resolvedLibrary,
      fetchImage: (assetId) => (scope ? getLibraryImageStore().getBlob({ scope, assetId }) : Promise.resolve(null)),
    },
    { includeImages },
  );
  await saveBlobAs(new Blob([built.text], { type: 'application/json' }), backupFileName(built.createdAt), { extensions: ['json'] });
  return { missingImages: built.missingImages };
}

export const describeMissingBackupImages = (n: number): string =>
  translatePlural(
    n,
    '{n} immagine prodotto non è stata inclusa nel backup (non disponibile o oltre il limite di 150 MiB): è elencata nel file.',
    '{n} immagini prodotto non sono state incluse nel backup (non disponibili o oltre il limite di 150 MiB): sono elencate nel file.',
  );

function pageRestoreLibrary(): RestoreLibrary {
  return {
    owner: getLocalDataOwner(),
    scope: librarySync.getScope(),
    has: (kind, id) => librarySync.get(kind, id) !== null,
    get: (kind, id) => librarySync.get(kind, id),
    isKnownDeleted: (kind, id, data) => librarySync.isKnownDeleted(kind, id, data),
    putManyIn: (scope, items, origin) => librarySync.putManyIn(scope, items, origin),
  };
}

export const summarizeLibraryBackup = (file: Record<string, unknown>): BackupSummary => summarizeRestorePlan(planLibraryRestore(file, pageRestoreLibrary()));

export const pageRestoreBackupImages = (file: Record<string, unknown>, options: { progress?: (state: { done: number; total: number }) => void } = {}) =>
  restoreBackupImages(file, { library: pageRestoreLibrary, upload: (scope, bytes) => getLibraryImageStore().upload({ scope, file: bytes }) }, options);

export const persistenceFailedText = () =>
  translate('Questo browser non riesce a salvare la libreria in locale (spazio esaurito?): le modifiche recenti potrebbero non sopravvivere a un riavvio. Sono comunque caricate nel cloud se sei online.');

export interface ApplyOutcome {
  written: boolean;
  /** Set when the page could not reload safely: the text to show. */
  message?: string;
}

/**
 * Writes the backup's entries, then reloads the page once the library and the open project reached
 * the device. When either failed to store, the page stays: a reload would lose what only memory
 * holds, and the entries still sync from here.
 */
export async function applyLibraryBackup(
  file: Record<string, unknown>,
  options: { imageIds: ReadonlyMap<string, string>; expect: ImageRestoreResult['expect'] },
  { reload = () => window.location.reload() }: { reload?: () => void } = {},
): Promise<ApplyOutcome> {
  if (!writeLibraryBackup(file, pageRestoreLibrary(), options)) return { written: false, message: libraryChangedText() };
  const reloaded = await reloadWhenStored([() => librarySync.whenPersisted(), () => flushLocalSave()], reload);
  return reloaded ? { written: true } : { written: true, message: persistenceFailedText() };
}

export interface ImportUi {
  confirm: (message: string) => Promise<boolean>;
  /** Resolves once the user has read the message. */
  notify: (message: string) => void | Promise<void>;
  progress?: (state: { done: number; total: number }) => void;
  reload?: () => void;
}

/** The whole import of a picked or dropped backup file, asking and telling through `ui`. */
export async function importLibraryBackup(file: Blob & { name?: string }, ui: ImportUi, { dropped = false }: { dropped?: boolean } = {}): Promise<void> {
  let parsed: Record<string, unknown>;
  try {
    parsed = await readLibraryBackupFile(file, { dropped });
  } catch (error) {
    await ui.notify(error instanceof Error ? error.message : String(error));
    return;
  }
  const described = describeBackupSummary(summarizeLibraryBackup(parsed));
  if ('complete' in described) {
    await ui.notify(described.complete);
    return;
  }
  if (!(await ui.confirm(described.confirm))) return;
  const images = await pageRestoreBackupImages(parsed, { progress: ui.progress });
  const imageText = describeImageRestore(images);
  if (imageText) await ui.notify(imageText);
  const outcome = await applyLibraryBackup(parsed, { imageIds: images.idMap, expect: images.expect }, { reload: ui.reload });
  if (outcome.message) await ui.notify(outcome.message);
}

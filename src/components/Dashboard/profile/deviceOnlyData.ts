// What would be lost for good if the application's data were removed from this device: what
// exists nowhere else, counted across every account that has used the device.
import { sourceText, translate } from '../../../i18n';
import { listProjectsDeviceWide, loadAllProjectBundlesDeviceWide, listRecoveryCopiesDeviceWide, referencedBlobIds, type ProjectMeta } from '../../../storage';
import { LIBRARY_KEY_PREFIX } from '../../../storage/libraryCache';
import { countLocalTemplates } from '../templates/localTemplateStore';

export type DeviceOnlyKind = 'local-projects' | 'unsent-changes' | 'attachments' | 'library' | 'recovery' | 'templates' | 'support-drafts';

export interface DeviceOnlyData {
  key: DeviceOnlyKind;
  label: string;
  count: number;
}

/** The kinds in the order they are reported, with their labels. */
export const DEVICE_ONLY_KINDS: ReadonlyArray<{ key: DeviceOnlyKind; label: string }> = Object.freeze([
  { key: 'local-projects', label: sourceText('progetti solo su questo dispositivo (mai salvati nel cloud)') },
  { key: 'unsent-changes', label: sourceText('progetti cloud con modifiche non ancora caricate') },
  { key: 'attachments', label: sourceText('foto e allegati (restano sempre solo sul dispositivo)') },
  { key: 'library', label: sourceText('elementi della libreria dispositivi non ancora sincronizzati') },
  { key: 'recovery', label: sourceText('copie di ripristino') },
  { key: 'templates', label: sourceText('modelli di progetto locali') },
  { key: 'support-drafts', label: sourceText('bozze di richieste di supporto non inviate') },
]);

export const SUPPORT_DRAFTS_KEY_PREFIX = 'quorl-support-drafts:';

/** A key-value store walked by index: the page's local storage or the library cache. */
export interface KeyValueSource {
  readonly length: number;
  key(index: number): string | null;
  getItem(key: string): string | null;
}

/** The device's stores that hold projects, copies and templates; each may fail on its own. */
export interface DeviceStores {
  projectMetas: () => Promise<readonly ProjectMeta[]>;
  projectBundles: () => Promise<readonly unknown[]>;
  recoveryCopies: () => Promise<readonly unknown[]>;
  /** The local templates of every account; without it the templates are not counted. */
  localTemplates?: () => Promise<number>;
}

export const deviceStores: DeviceStores = {
  projectMetas: listProjectsDeviceWide,
  projectBundles: loadAllProjectBundlesDeviceWide,
  recoveryCopies: listRecoveryCopiesDeviceWide,
  localTemplates: countLocalTemplates,
};

function entriesOf(source: KeyValueSource | null | undefined): Map<string, string> {
  const entries = new Map<string, string>();
  if (!source) return entries;
  for (let i = 0; i < source.length; i++) {
    const key = source.key(i);
    const value = key === null ? null : source.getItem(key);
    if (key !== null && value !== null) entries.set(key, value);
  }
  return entries;
}

function parsed(text: string): unknown {
  try {
    return JSON.parse(text);
  } catch {
    return null;
  }
}

const listOf = (value: unknown): unknown[] => (Array.isArray(value) ? value : typeof value === 'object' && value !== null ? Object.values(value) : []);
const isRecord = (value: unknown): value is Record<string, unknown> => typeof value === 'object' && value !== null;

/** Library entries not yet in the cloud: unsynced entries of each scope, and every unassigned one. */
export function countUnsyncedLibraryEntries(keys: ReadonlyMap<string, string>): number {
  let count = 0;
  for (const [key, text] of keys) {
    if (!key.startsWith(LIBRARY_KEY_PREFIX)) continue;
    const record = parsed(text);
    if (!isRecord(record)) continue;
    if (key.endsWith(':unassigned')) count += listOf(record.entries).length;
    else if (key.includes(':scope:')) count += listOf(record.entries).filter((entry) => isRecord(entry) && typeof entry.s === 'string' && entry.s !== '' && entry.s !== 'synced').length;
  }
  return count;
}

/** Support request drafts that hold some text in one of their fields. */
export function countSupportDrafts(keys: ReadonlyMap<string, string>): number {
  let count = 0;
  for (const [key, text] of keys) {
    if (!key.startsWith(SUPPORT_DRAFTS_KEY_PREFIX)) continue;
    for (const draft of listOf(parsed(text))) {
      if (isRecord(draft) && listOf(draft.fields).some((value) => typeof value === 'string' && value.trim() !== '')) count += 1;
    }
  }
  return count;
}

/** A project linked to the cloud whose local changes have not reached it. */
export function hasUnsentCloudChanges(meta: ProjectMeta): boolean {
  return (
    meta.cloudDirty === true ||
    meta.pendingEntityMetaDirty === true ||
    (meta.pendingEntityDirtyKeys?.length ?? 0) > 0 ||
    (meta.pendingEntityDeletedKeys?.length ?? 0) > 0
  );
}

const orEmpty = async <T,>(read: () => Promise<T>, empty: T): Promise<T> => {
  try {
    return await read();
  } catch {
    return empty;
  }
};

/** The kinds of device-only data with a count above zero, in report order. */
export async function assessDeviceOnlyData(
  local: KeyValueSource | null | undefined,
  libraryCache: KeyValueSource | null | undefined,
  stores: DeviceStores = deviceStores,
): Promise<DeviceOnlyData[]> {
  const [metas, bundles, copies, templates] = await Promise.all([
    orEmpty(stores.projectMetas, [] as readonly ProjectMeta[]),
    orEmpty(stores.projectBundles, [] as readonly unknown[]),
    orEmpty(stores.recoveryCopies, [] as readonly unknown[]),
    stores.localTemplates ? orEmpty(stores.localTemplates, 0) : Promise.resolve(0),
  ]);
  const localKeys = orEmptySync(() => entriesOf(local));
  // A key the cache holds is counted from the cache; local storage may still keep an older copy.
  const libraryKeys = new Map([...localKeys, ...orEmptySync(() => entriesOf(libraryCache))]);
  const counts: Record<DeviceOnlyKind, number> = {
    'local-projects': metas.filter((meta) => !meta.cloudProjectId).length,
    'unsent-changes': metas.filter((meta) => meta.cloudProjectId && hasUnsentCloudChanges(meta)).length,
    attachments: referencedBlobIds(bundles).size,
    library: countUnsyncedLibraryEntries(libraryKeys),
    recovery: copies.length,
    templates,
    'support-drafts': countSupportDrafts(localKeys),
  };
  return DEVICE_ONLY_KINDS.filter(({ key }) => counts[key] > 0).map(({ key, label }) => ({ key, label: translate(label), count: counts[key] }));
}

function orEmptySync(read: () => Map<string, string>): Map<string, string> {
  try {
    return read();
  } catch {
    return new Map();
  }
}

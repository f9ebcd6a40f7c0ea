// Reading a library backup: the file's limits, its sections (from `localStorage` or, in older
// backups, the top level), and what restoring would add to the open library. Restoring only
// adds: an entry the library has is never replaced, only its missing photo slots are offered.
import { readFileText } from '../../components/files/fileService';
import { translate, translatePlural } from '../../i18n';
import { isAssetId, IMAGE_SLOTS, type TypeImages } from '../typeImages';
import type { EntryData, LibraryEntryKind } from '../sync/entries';
import { BACKUP_SECTIONS, entryImages, MAX_BACKUP_BYTES, MAX_IMAGE_BASE64, type BackupImage } from './backupSections';

export const MAX_IMAGES_PERSONAL = 100;
export const MAX_IMAGES_ORGANIZATION = 1000;
const UNSAFE_IDS = new Set(['__proto__', 'constructor', 'prototype']);

export class BackupReadError extends Error {
  override readonly name = 'BackupReadError';
}

/** The parsed file; refuses what is too large, not JSON or (when dropped) not a .json file. */
export async function readLibraryBackupFile(file: Blob & { name?: string }, { dropped = false }: { dropped?: boolean } = {}): Promise<Record<string, unknown>> {
  if (dropped && !/\.json$/i.test(file.name ?? '')) throw new BackupReadError(translate('Formato non supportato: per ripristinare la libreria serve un file di backup .json.'));
  if (file.size > MAX_BACKUP_BYTES) throw new BackupReadError(translate('Il file supera i 150 MiB: non è un backup libreria che Quorl possa leggere.'));
  const invalid = () => new BackupReadError(translate('Il file scelto non è un backup libreria valido (JSON non leggibile).'));
  let parsed: unknown;
  try {
    parsed = JSON.parse(await readFileText(file));
  } catch {
    throw invalid();
  }
  if (typeof parsed !== 'object' || parsed === null || Array.isArray(parsed)) throw invalid();
  return parsed as Record<string, unknown>;
}

/** What the open library is, for deciding what a backup adds to it. */
export interface RestoreTarget {
  scope: string | null;
  has(kind: LibraryEntryKind, id: string): boolean;
  get(kind: LibraryEntryKind, id: string): EntryData | null;
  isKnownDeleted(kind: LibraryEntryKind, id: string, data: unknown): boolean;
}

export interface Attachment {
  kind: LibraryEntryKind;
  id: string;
  images: TypeImages;
}

export interface RestorePlan {
  newEntries: Array<{ kind: LibraryEntryKind; id: string; data: EntryData }>;
  attachments: Attachment[];
  skippedDeleted: number;
  /** Asset ids the new entries and attachments reference, in order. */
  referencedAssetIds: string[];
  /** The usable photo of each referenced asset id the file carries within the limits. */
  usableImages: Map<string, BackupImage>;
}

const isObject = (value: unknown): value is EntryData => typeof value === 'object' && value !== null && !Array.isArray(value);

function sectionPairs(text: unknown): Array<[unknown, unknown]> {
  if (typeof text !== 'string') return [];
  let value: unknown;
  try {
    value = JSON.parse(text);
  } catch {
    return [];
  }
  if (Array.isArray(value)) return value.map((record) => [isObject(record) ? record.id : undefined, record]);
  return isObject(value) ? Object.entries(value) : [];
}

const missingSlots = (offered: TypeImages | null, existing: TypeImages | null): TypeImages | null => {
  if (!offered) return null;
  const extra: TypeImages = {};
  for (const slot of IMAGE_SLOTS) if (offered[slot] && !existing?.[slot]) extra[slot] = offered[slot] as never;
  return extra.front || extra.rear ? extra : null;
};

export function planLibraryRestore(file: Record<string, unknown>, target: RestoreTarget): RestorePlan {
  const source = isObject(file.localStorage) ? file.localStorage : file;
  const plan: RestorePlan = { newEntries: [], attachments: [], skippedDeleted: 0, referencedAssetIds: [], usableImages: new Map() };
  for (const section of BACKUP_SECTIONS) {
    for (const [id, data] of sectionPairs(source[section.key])) {
      if (typeof id !== 'string' || id === '' || UNSAFE_IDS.has(id) || !isObject(data)) continue;
      if (target.has(section.kind, id)) {
        const existing = target.get(section.kind, id);
        const extra = existing ? missingSlots(entryImages(section.kind, data), entryImages(section.kind, existing)) : null;
        if (extra) plan.attachments.push({ kind: section.kind, id, images: extra });
        continue;
      }
      if (target.isKnownDeleted(section.kind, id, data)) {
        plan.skippedDeleted += 1;
        continue;
      }
      plan.newEntries.push({ kind: section.kind, id, data });
    }
  }
  const referenced = new Set<string>();
  const reference = (images: TypeImages | null) => IMAGE_SLOTS.forEach((slot) => images?.[slot] && referenced.add(images[slot]!.assetId));
  for (const entry of plan.newEntries) reference(entryImages(entry.kind, entry.data));
  for (const attachment of plan.attachments) reference(attachment.images);
  plan.referencedAssetIds = [...referenced];

  const maxCount = target.scope?.startsWith('org:') ? MAX_IMAGES_ORGANIZATION : MAX_IMAGES_PERSONAL;
  let total = 0;
  for (const record of Array.isArray(file.images) ? file.images : []) {
    if (!isObject(record) || !isAssetId(record.assetId) || typeof record.data !== 'string') continue;
    if (record.data.length > MAX_IMAGE_BASE64 || !referenced.has(record.assetId) || plan.usableImages.has(record.assetId)) continue;
    if (total + record.data.length > MAX_BACKUP_BYTES || plan.usableImages.size >= maxCount) break;
    total += record.data.length;
    plan.usableImages.set(record.assetId, { assetId: record.assetId, mimeType: typeof record.mimeType === 'string' && record.mimeType ? record.mimeType : 'image/jpeg', data: record.data });
  }
  return plan;
}

export interface BackupSummary {
  customDevices: number;
  deviceOverrides: number;
  portOverrides: number;
  rackAccessoryOverrides: number;
  deviceTypeHistory: number;
  skippedDeleted: number;
  images: number;
}

export function summarizeRestorePlan(plan: RestorePlan): BackupSummary {
  const count = (kind: LibraryEntryKind) => plan.newEntries.filter((entry) => entry.kind === kind).length;
  return {
    customDevices: count('custom_device'),
    deviceOverrides: count('device_type_override'),
    portOverrides: count('port_type_override'),
    rackAccessoryOverrides: count('rack_accessory_type_override'),
    deviceTypeHistory: count('device_type_history'),
    skippedDeleted: plan.skippedDeleted,
    images: plan.referencedAssetIds.filter((id) => plan.usableImages.has(id)).length,
  };
}

const skippedNote = (n: number): string =>
  n > 0 ? ' ' + translatePlural(n, '{n} elemento eliminato dal cloud da questa libreria viene saltato.', '{n} elementi eliminati dal cloud da questa libreria vengono saltati.') : '';

/** With nothing to add, the text saying so; else the question asked before restoring. */
export function describeBackupSummary(summary: BackupSummary): { complete: string } | { confirm: string } {
  const parts = [
    summary.customDevices && translatePlural(summary.customDevices, '{n} dispositivo personalizzato', '{n} dispositivi personalizzati'),
    summary.deviceOverrides && translatePlural(summary.deviceOverrides, '{n} modifica a dispositivi di catalogo', '{n} modifiche a dispositivi di catalogo'),
    summary.portOverrides && translatePlural(summary.portOverrides, '{n} tipo di segnale personalizzato', '{n} tipi di segnale personalizzati'),
    summary.rackAccessoryOverrides && translatePlural(summary.rackAccessoryOverrides, '{n} modifica ad accessori rack', '{n} modifiche ad accessori rack'),
    summary.deviceTypeHistory && translatePlural(summary.deviceTypeHistory, '{n} versione di cronologia tipi', '{n} versioni di cronologia tipi'),
    summary.images && translatePlural(summary.images, '{n} immagine prodotto', '{n} immagini prodotto'),
  ].filter((part): part is string => typeof part === 'string');
  const note = skippedNote(summary.skippedDeleted);
  if (parts.length === 0) {
    return { complete: translate('Questo backup non contiene nulla che manchi già in questa libreria: libreria dispositivi già completa, nessuna modifica necessaria.{0}', [note]) };
  }
  return { confirm: translate('Verranno ripristinati nella libreria aperta: {0}. Non verrà toccato nulla di già presente.{1} La pagina si ricaricherà al termine. Continuare?', [parts.join(', '), note]) };
}

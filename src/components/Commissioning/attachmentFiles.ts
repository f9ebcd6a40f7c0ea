// Attaching a file: its bytes go to this device's blob store first, and the project gets the
// record only once they are stored. Every failure is reported in words and leaves the project as
// it was, with no stored bytes left behind for a record that was not added.

import { translate } from '../../i18n';
import { deleteAttachmentBlobs, putAttachmentBlob } from '../../storage/attachments';
import { isQuotaError } from '../../storage/idb';
import { MAX_ATTACHMENT_BYTES, type ObjectRef, type StampUser } from './types';

/** Sizes as the attachment lists show them: bytes, whole kilobytes, megabytes with one decimal. */
export function formatFileSize(bytes: number): string {
  if (bytes < 1024) return `${bytes} B`;
  if (bytes < 1_048_576) return translate('{0} KB', [Math.round(bytes / 1024)]);
  return translate('{0} MB', [(bytes / 1_048_576).toFixed(1)]);
}

export interface NewAttachmentFields {
  parent: ObjectRef;
  blobId: string;
  name: string;
  mimeType: string;
  size: number;
}

export interface SaveAttachmentFileInput {
  file: (Blob & { name?: string }) | null | undefined;
  parent: ObjectRef;
  /** The store operation: the new attachment's id, or null when the project did not take it. */
  addAttachment: (fields: NewAttachmentFields, actor: StampUser) => string | null;
  actor: StampUser;
}

/** null when the file was attached (or there was none); otherwise the text that says why not. */
export async function saveAttachmentFile({ file, parent, addAttachment, actor }: SaveAttachmentFileInput): Promise<string | null> {
  if (!file) return null;
  if (file.size > MAX_ATTACHMENT_BYTES) {
    return translate('File troppo grande ({0}): massimo {1}.', [formatFileSize(file.size), formatFileSize(MAX_ATTACHMENT_BYTES)]);
  }
  const cannotSave = translate('Impossibile salvare il file su questo dispositivo.');
  let blobId: string;
  try {
    blobId = await putAttachmentBlob(file);
  } catch (error) {
    return isQuotaError(error) ? translate('Spazio di archiviazione del browser esaurito.') : cannotSave;
  }
  let added: string | null = null;
  try {
    added = addAttachment({ parent, blobId, name: file.name || 'foto', mimeType: file.type || 'application/octet-stream', size: file.size }, actor);
  } catch {
    added = null;
  }
  if (added) return null;
  // A read-only project or a refused record: the bytes just stored would belong to nothing.
  await deleteAttachmentBlobs([blobId]).catch(() => undefined);
  return cannotSave;
}

// Reading a backup: every check runs before anything is written, and the first failure is the answer.
import { canonicalJson } from '../canonicalJson';
import { base64ToBytes, sha256Hex } from '../bytes';
import { isRecord } from '../projectTypes';
import { translate } from '../../i18n/translate';
import { BACKUP_FORMAT, BACKUP_FORMAT_VERSION, BACKUP_TEXTS, type ProjectBackup } from './format';
import { rawTopLevelMembers, type RawMember } from './rawMembers';

export type BackupValidation =
  | { ok: true; backup: ProjectBackup; attachmentBytes: Map<string, Uint8Array> }
  | { ok: false; error: string };

const refuse = (text: string): BackupValidation => ({ ok: false, error: translate(text) });

const byKey = (a: RawMember, b: RawMember) => (a.key < b.key ? -1 : a.key > b.key ? 1 : 0);

/**
 * Whether the digest of the canonical members matches. A file written by this program holds its
 * members canonically, so the pieces as written are tried first; any other file (re-indented,
 * reordered) is checked over the parsed members serialised canonically.
 */
async function digestMatches(text: string, body: Record<string, unknown>, expected: string): Promise<boolean> {
  const members = rawTopLevelMembers(text);
  if (members) {
    const pieces = members.filter((member) => member.key !== 'integrity').sort(byKey);
    const asWritten = `{${pieces.map((member) => member.piece).join(',')}}`;
    if ((await sha256Hex(asWritten)) === expected) return true;
  }
  return (await sha256Hex(canonicalJson(body))) === expected;
}

export async function validateProjectBackup(text: string): Promise<BackupValidation> {
  let parsed: unknown;
  try {
    parsed = JSON.parse(text);
  } catch {
    return refuse(BACKUP_TEXTS.unreadable);
  }
  if (!isRecord(parsed) || parsed.format !== BACKUP_FORMAT) return refuse(BACKUP_TEXTS.notABackup);
  const version = parsed.formatVersion;
  if (typeof version !== 'number' || !Number.isInteger(version) || version < 1) return refuse(BACKUP_TEXTS.noVersion);
  if (version > BACKUP_FORMAT_VERSION) return refuse(BACKUP_TEXTS.newerVersion);
  if (!isRecord(parsed.bundle) || !Array.isArray(parsed.bundle.devices)) return refuse(BACKUP_TEXTS.noProject);

  const { integrity, ...body } = parsed;
  const expected = isRecord(integrity) ? integrity.sha256 : undefined;
  if (typeof expected !== 'string' || !(await digestMatches(text, body, expected))) {
    return refuse(BACKUP_TEXTS.integrity);
  }

  const attachments = parsed.attachments === undefined ? [] : parsed.attachments;
  if (!Array.isArray(attachments)) return refuse(BACKUP_TEXTS.attachmentUnreadable);
  const attachmentBytes = new Map<string, Uint8Array>();
  for (const attachment of attachments) {
    if (!isRecord(attachment)) return refuse(BACKUP_TEXTS.attachmentUnreadable);
    const bytes = base64ToBytes(typeof attachment.data === 'string' ? attachment.data : '');
    if (!bytes) return refuse(BACKUP_TEXTS.attachmentUnreadable);
    if (bytes.length !== attachment.size || (await sha256Hex(bytes)) !== attachment.sha256) {
      return refuse(BACKUP_TEXTS.attachmentMismatch);
    }
    attachmentBytes.set(String(attachment.blobId), bytes);
  }
  return { ok: true, backup: parsed as unknown as ProjectBackup, attachmentBytes };
}

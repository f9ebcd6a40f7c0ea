// The release notes of a version the user updated to, shown once after the relaunch.
import { getAppVersion } from './appVersion';
import { compareVersions } from './versions';

export const WHATS_NEW_KEY = 'quorl-whats-new';
const MAX_NOTES = 20000;

interface WhatsNewRecord {
  acknowledgedVersion: string | null;
  pendingNotes: { version: string; notes: string } | null;
}

function readRecord(): WhatsNewRecord {
  let raw: unknown = null;
  try {
    const text = globalThis.localStorage?.getItem(WHATS_NEW_KEY);
    raw = text ? JSON.parse(text) : null;
  } catch {
    raw = null;
  }
  const record = typeof raw === 'object' && raw !== null ? (raw as Record<string, unknown>) : {};
  const pending = typeof record.pendingNotes === 'object' && record.pendingNotes !== null ? (record.pendingNotes as Record<string, unknown>) : null;
  return {
    acknowledgedVersion: typeof record.acknowledgedVersion === 'string' ? record.acknowledgedVersion : null,
    pendingNotes:
      pending && typeof pending.version === 'string'
        ? { version: pending.version, notes: typeof pending.notes === 'string' ? pending.notes.slice(0, MAX_NOTES) : '' }
        : null,
  };
}

function writeRecord(record: WhatsNewRecord): void {
  const stored: Record<string, unknown> = {};
  if (record.acknowledgedVersion !== null) stored.acknowledgedVersion = record.acknowledgedVersion;
  if (record.pendingNotes) stored.pendingNotes = { version: record.pendingNotes.version, notes: record.pendingNotes.notes.slice(0, MAX_NOTES) };
  try {
    globalThis.localStorage?.setItem(WHATS_NEW_KEY, JSON.stringify(stored));
  } catch {
    // Not kept: at worst the notes are not shown after the relaunch.
  }
}

/** Keeps the notes of an update that was installed, to show them after the relaunch. */
export function recordPendingNotes(version: string, notes: string): void {
  writeRecord({ ...readRecord(), pendingNotes: { version, notes } });
}

export function acknowledgeWhatsNew(version: string): void {
  const record = readRecord();
  writeRecord({
    acknowledgedVersion: version,
    pendingNotes: record.pendingNotes && record.pendingNotes.version === version ? null : record.pendingNotes,
  });
}

/** What to show now, or null. The first start and a move back to an older version only record the running version. */
export async function checkWhatsNew(): Promise<{ version: string; notes: string } | null> {
  const running = await getAppVersion();
  if (!running) return null;
  const { acknowledgedVersion, pendingNotes } = readRecord();
  if (acknowledgedVersion === null || compareVersions(running, acknowledgedVersion) <= 0) {
    if (acknowledgedVersion !== running) acknowledgeWhatsNew(running);
    return null;
  }
  return { version: running, notes: pendingNotes && pendingNotes.version === running ? pendingNotes.notes : '' };
}

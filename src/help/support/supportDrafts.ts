// Support request drafts: one per signed-in user and category, kept on this device until the
// server confirms the request, so a failed or interrupted send can be retried with the same key.
export type SupportCategory = 'problem' | 'help' | 'feature';

export interface SupportDraft {
  clientKey: string;
  fields: Record<string, string>;
  includeDiagnostics: boolean;
  pending: boolean;
}

const KEY_PREFIX = 'quorl-support-drafts:';
const OLD_KEY = 'quorl-support-drafts';

/** A random UUID; without one from the platform, the time and a random number in its shape. */
export function newClientKey(): string {
  if (typeof crypto !== 'undefined' && typeof crypto.randomUUID === 'function') return crypto.randomUUID();
  const random = Math.floor(Math.random() * 2 ** 48).toString(16).slice(0, 12).padEnd(12, '0');
  return `${Date.now().toString(16)}-0000-4000-8000-${random}`;
}

const emptyDraft = (): SupportDraft => ({ clientKey: newClientKey(), fields: {}, includeDiagnostics: false, pending: false });

function readAll(userId: string): Record<string, unknown> {
  try {
    localStorage.removeItem(OLD_KEY);
    const parsed: unknown = JSON.parse(localStorage.getItem(KEY_PREFIX + userId) ?? '{}');
    return parsed !== null && typeof parsed === 'object' && !Array.isArray(parsed) ? (parsed as Record<string, unknown>) : {};
  } catch {
    return {};
  }
}

function writeAll(userId: string, all: Record<string, unknown>) {
  try {
    localStorage.setItem(KEY_PREFIX + userId, JSON.stringify(all));
  } catch {
    // The form goes on from memory; the draft is only lost if the page closes.
  }
}

function textFields(value: unknown): Record<string, string> {
  if (value === null || typeof value !== 'object' || Array.isArray(value)) return {};
  return Object.fromEntries(Object.entries(value).filter((entry): entry is [string, string] => typeof entry[1] === 'string'));
}

export function getSupportDraft(userId: string | null, category: SupportCategory): SupportDraft {
  if (!userId) return emptyDraft();
  const stored = readAll(userId)[category] as Partial<Record<keyof SupportDraft, unknown>> | undefined;
  if (!stored || typeof stored !== 'object' || typeof stored.clientKey !== 'string') return emptyDraft();
  return { clientKey: stored.clientKey, fields: textFields(stored.fields), includeDiagnostics: stored.includeDiagnostics === true, pending: stored.pending === true };
}

export function saveSupportDraft(userId: string | null, category: SupportCategory, draft: SupportDraft): void {
  if (!userId) return;
  writeAll(userId, { ...readAll(userId), [category]: draft });
}

export function deleteSupportDraft(userId: string | null, category: SupportCategory): void {
  if (!userId) return;
  const all = readAll(userId);
  delete all[category];
  writeAll(userId, all);
}

/** A question handed over by the assistant: a short one is the title, a long one is cut at a space. */
export function draftFromQuestion(draft: SupportDraft, question: string): SupportDraft {
  const text = question.trim();
  let title = text;
  let description = '';
  if (text.length > 160) {
    const head = text.slice(0, 159);
    const space = head.lastIndexOf(' ');
    title = `${(space > 80 ? head.slice(0, space) : head).trimEnd()}…`;
    description = text;
  }
  return { ...draft, fields: { ...draft.fields, title, description }, includeDiagnostics: false };
}

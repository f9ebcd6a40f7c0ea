// Who signs governance records: a signed-in account, the system, or nobody signed in. One current
// actor per page, bound by the sign-in provider whenever its session changes.
import type { Actor } from '../../project/neighbours';

export type { Actor };

const NAME_LIMIT = 80;

export const LOCAL_ACTOR: Readonly<Actor> = Object.freeze({ kind: 'local', id: null, name: 'Utente locale' });

export interface SignedInUser {
  id?: string | null;
  email?: string | null;
  user_metadata?: Record<string, unknown> | null;
}

const nonEmptyText = (value: unknown): string | null => (typeof value === 'string' && value.trim() !== '' ? value.trim() : null);

export function actorFromUser(user: SignedInUser | null | undefined): Actor {
  if (!user || !nonEmptyText(user.id)) return { ...LOCAL_ACTOR };
  const meta = user.user_metadata ?? {};
  const name = nonEmptyText(meta.full_name) ?? nonEmptyText(meta.name) ?? nonEmptyText(meta.display_name) ?? nonEmptyText(user.email) ?? 'Utente';
  return { kind: 'user', id: String(user.id), name: name.slice(0, NAME_LIMIT) };
}

/** Every actor written into a lifecycle, an event or a revision passes through here. */
export function normalizeActor(value: unknown): Actor {
  if (!value || typeof value !== 'object') return { ...LOCAL_ACTOR };
  const raw = value as { kind?: unknown; id?: unknown; name?: unknown };
  const kind: Actor['kind'] = raw.kind === 'user' || raw.kind === 'system' ? raw.kind : 'local';
  const id = kind === 'user' && raw.id !== null && raw.id !== undefined && String(raw.id) !== '' ? String(raw.id) : null;
  const given = raw.name === null || raw.name === undefined || raw.name === '' ? null : String(raw.name);
  const name = given ?? (kind === 'system' ? 'Sistema' : 'Utente locale');
  return { kind, id, name: name.slice(0, NAME_LIMIT) };
}

let currentActor: Actor = { ...LOCAL_ACTOR };

export function setCurrentActor(user: SignedInUser | null | undefined): void {
  currentActor = actorFromUser(user);
}

export function getCurrentActor(): Actor {
  return currentActor;
}

const BASE36 = '0123456789abcdefghijklmnopqrstuvwxyz';

/** The time in base 36, a hyphen and six random base-36 characters. */
export function newAuditSeed(now: number = Date.now()): string {
  let tail = '';
  for (let i = 0; i < 6; i += 1) tail += BASE36[Math.floor(Math.random() * 36)];
  return `${now.toString(36)}-${tail}`;
}

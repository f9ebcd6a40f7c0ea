// The account that owns every local project record of this device while it is signed in.
import { noOwnerError } from './errors';

export type OwnerListener = (owner: string | null) => void;

export interface LocalWriteGrant {
  readonly ownerUserId: string;
}

let owner: string | null = null;
const listeners = new Set<OwnerListener>();
// Only grants issued here count: a copied or forged object never passes `ownerFromGrant`.
const genuineGrants = new WeakSet<object>();

export function setLocalDataOwner(userId: unknown): void {
  const next = typeof userId === 'string' && userId !== '' ? userId : null;
  if (next === owner) return;
  owner = next;
  for (const listener of [...listeners]) listener(owner);
}

export const getLocalDataOwner = (): string | null => owner;

export function subscribeLocalDataOwner(listener: OwnerListener): () => void {
  listeners.add(listener);
  return () => listeners.delete(listener);
}

export function requireLocalDataOwner(): string {
  if (owner === null) throw noOwnerError();
  return owner;
}

export function issueLocalWriteGrant(): LocalWriteGrant {
  const grant: LocalWriteGrant = Object.freeze({ ownerUserId: requireLocalDataOwner() });
  genuineGrants.add(grant);
  return grant;
}

export function ownerFromGrant(grant?: LocalWriteGrant | null): string {
  if (grant === undefined || grant === null) return requireLocalDataOwner();
  if (typeof grant !== 'object' || !genuineGrants.has(grant)) throw noOwnerError();
  return grant.ownerUserId;
}

const nonEmptyText = (value: unknown): value is string => typeof value === 'string' && value !== '';

export interface OwnershipFields {
  ownerUserId?: unknown;
  cloudLinkedUserId?: unknown;
  cloudProjectId?: unknown;
  cloudOwnerId?: unknown;
}

export function ownerOfProjectMeta(meta: OwnershipFields | null | undefined): string | null {
  if (!meta) return null;
  if (nonEmptyText(meta.ownerUserId)) return meta.ownerUserId;
  if (nonEmptyText(meta.cloudLinkedUserId)) return meta.cloudLinkedUserId;
  // An empty linked user means the link was cleared on purpose: the cloud owner must not claim it.
  if (meta.cloudProjectId && meta.cloudLinkedUserId === undefined && nonEmptyText(meta.cloudOwnerId)) return meta.cloudOwnerId;
  return null;
}

export const isOwnedBy = (meta: OwnershipFields | null | undefined, account: string | null): boolean =>
  account !== null && account !== '' && ownerOfProjectMeta(meta) === account;

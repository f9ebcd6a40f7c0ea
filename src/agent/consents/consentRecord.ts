// The authorisation record an agent's token stands for, its validation and its public form.
import type { AgentAccessLimits } from '../limits';

export type ConsentScope = 'selected' | 'all';

export interface ProjectPair {
  localId: string | null;
  cloudId: string | null;
}

export interface ConsentCapabilities {
  proposeExisting: boolean;
  proposeNewProject: boolean;
}

/** The stored record; `tokenHash` never leaves the store. */
export interface Consent {
  consentId: string;
  accountId: string;
  clientLabel: string;
  scope: ConsentScope;
  projects: ProjectPair[];
  capabilities: ConsentCapabilities;
  createdAt: number;
  expiresAt: number;
  tokenHash: string;
}

export type PublicConsent = Omit<Consent, 'tokenHash'>;

export type ConsentErrorCode = 'bad_account' | 'bad_scope' | 'bad_capabilities' | 'bad_projects' | 'bad_ttl' | 'bad_label';

export class ConsentError extends Error {
  readonly code: ConsentErrorCode;

  constructor(code: ConsentErrorCode) {
    super(code);
    this.name = 'ConsentError';
    this.code = code;
  }
}

const PAIR_ID = /^[A-Za-z0-9_-]{1,64}$/;

export const isPairId = (value: unknown): value is string => typeof value === 'string' && PAIR_ID.test(value);

export const pairKey = (pair: ProjectPair): string => `${pair.localId ?? ''}|${pair.cloudId ?? ''}`;

export function isProjectPair(value: unknown): value is ProjectPair {
  if (typeof value !== 'object' || value === null || Array.isArray(value)) return false;
  const { localId, cloudId } = value as Record<string, unknown>;
  const ok = (id: unknown) => id === null || isPairId(id);
  return ok(localId) && ok(cloudId) && !(localId === null && cloudId === null);
}

export function toPublicConsent(record: Consent): PublicConsent {
  return {
    consentId: record.consentId,
    accountId: record.accountId,
    clientLabel: record.clientLabel,
    scope: record.scope === 'all' ? 'all' : 'selected',
    projects: Array.isArray(record.projects) ? record.projects.map((p) => ({ localId: p.localId, cloudId: p.cloudId })) : [],
    capabilities: {
      proposeExisting: record.capabilities?.proposeExisting === true,
      proposeNewProject: record.capabilities?.proposeNewProject === true,
    },
    createdAt: record.createdAt,
    expiresAt: record.expiresAt,
  };
}

export interface ConsentRequest {
  accountId: unknown;
  clientLabel: unknown;
  projects?: unknown;
  ttlMs: unknown;
  capabilities?: unknown;
  scope?: unknown;
}

export interface ValidConsentRequest {
  accountId: string;
  clientLabel: string;
  projects: ProjectPair[];
  ttlMs: number;
  capabilities: ConsentCapabilities;
  scope: ConsentScope;
}

function validCapabilities(value: unknown): ConsentCapabilities {
  if (value === undefined) return { proposeExisting: false, proposeNewProject: false };
  if (typeof value !== 'object' || value === null || Array.isArray(value)) throw new ConsentError('bad_capabilities');
  const entries = Object.entries(value);
  if (entries.some(([key, flag]) => (key !== 'proposeExisting' && key !== 'proposeNewProject') || typeof flag !== 'boolean'))
    throw new ConsentError('bad_capabilities');
  const flags = value as Partial<ConsentCapabilities>;
  return { proposeExisting: flags.proposeExisting === true, proposeNewProject: flags.proposeNewProject === true };
}

function validProjects(value: unknown, scope: ConsentScope, capabilities: ConsentCapabilities, max: number): ProjectPair[] {
  if (scope === 'all') {
    if (value === undefined || (Array.isArray(value) && value.length === 0)) return [];
    throw new ConsentError('bad_projects');
  }
  if (!Array.isArray(value) || value.length > max || !value.every(isProjectPair)) throw new ConsentError('bad_projects');
  const seen = new Set<string>();
  const pairs: ProjectPair[] = [];
  for (const pair of value as ProjectPair[]) {
    const key = pairKey(pair);
    if (seen.has(key)) continue;
    seen.add(key);
    pairs.push({ localId: pair.localId, cloudId: pair.cloudId });
  }
  // Only a grant to propose new projects makes sense without any project to read.
  if (pairs.length === 0 && (!capabilities.proposeNewProject || capabilities.proposeExisting)) throw new ConsentError('bad_projects');
  return pairs;
}

/** Checks a request in a fixed order; the first failure is a ConsentError. */
export function validateConsentRequest(request: ConsentRequest, limits: AgentAccessLimits): ValidConsentRequest {
  const { accountId } = request;
  if (typeof accountId !== 'string' || accountId === '') throw new ConsentError('bad_account');
  const scope = request.scope ?? 'selected';
  if (scope !== 'selected' && scope !== 'all') throw new ConsentError('bad_scope');
  const capabilities = validCapabilities(request.capabilities);
  const projects = validProjects(request.projects, scope, capabilities, limits.projectRefsMax);
  const { ttlMs } = request;
  if (typeof ttlMs !== 'number' || !Number.isFinite(ttlMs) || ttlMs < limits.consentMinTtlMs || ttlMs > limits.consentMaxTtlMs)
    throw new ConsentError('bad_ttl');
  const label = typeof request.clientLabel === 'string' ? request.clientLabel.trim().slice(0, limits.consentLabelMax) : '';
  if (label === '') throw new ConsentError('bad_label');
  return { accountId, clientLabel: label, projects, ttlMs, capabilities, scope };
}

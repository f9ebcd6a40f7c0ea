// The store of authorisations: one list per account, writes one at a time, and tombstones that
// make a revocation take effect at once even when storage refuses to record it.
import { agentAccessLimits, type AgentAccessLimits } from '../limits';
import { createMemoryConsentBackend, getConsentIdb, type ConsentBackend } from './consentBackend';
import {
  ConsentError,
  toPublicConsent,
  validateConsentRequest,
  type Consent,
  type ConsentRequest,
  type PublicConsent,
} from './consentRecord';
import { AGENT_TOKEN_PREFIX, constantTimeEqual, mintAgentToken, randomHex, sha256Hex } from './tokens';

export type ConsentEvent =
  | { type: 'created'; accountId: string; consentId: string }
  | { type: 'revoked'; accountId: string; consentId: string }
  | { type: 'cleared'; accountId: string | null };

export interface ConsentStore {
  create(request: ConsentRequest): Promise<{ consent: PublicConsent; token: string }>;
  list(accountId: string): Promise<PublicConsent[]>;
  revoke(accountId: string, consentId: string): Promise<boolean>;
  clearAccount(accountId: string): Promise<void>;
  clearAll(): Promise<void>;
  /** Wipes everything when an earlier write did not finish cleanly; true when it did. */
  settle(): Promise<boolean>;
  tokenDigests(accountId: unknown): Promise<{ hashes: string[]; nextExpiryAt: number | null }>;
  findByToken(accountId: unknown, token: unknown): Promise<PublicConsent | null>;
  subscribe(listener: (event: ConsentEvent) => void): () => void;
}

export interface ConsentStoreOptions {
  limits?: AgentAccessLimits;
  now?: () => number;
}

const MAX_TOKEN_CHARS = 256;
const isAccount = (value: unknown): value is string => typeof value === 'string' && value !== '';

export function createConsentStore(backend: ConsentBackend, options: ConsentStoreOptions = {}): ConsentStore {
  const limits = options.limits ?? agentAccessLimits;
  const now = options.now ?? (() => Date.now());
  const listeners = new Set<(event: ConsentEvent) => void>();
  const writtenAccounts = new Set<string>();
  const tombstones = { revoked: new Map<string, string>(), clearedAccounts: new Set<string>(), everything: false };
  let queue: Promise<unknown> = Promise.resolve();

  const enqueue = <T>(operation: () => Promise<T>): Promise<T> => {
    const result = queue.then(operation, operation);
    queue = result.catch(() => undefined);
    return result;
  };

  const emit = (event: ConsentEvent) => {
    for (const listener of [...listeners]) {
      try {
        listener(event);
      } catch {
        // A failing listener must not stop the others.
      }
    }
  };

  const anyTombstone = () => tombstones.everything || tombstones.revoked.size > 0 || tombstones.clearedAccounts.size > 0;

  async function visibleRecords(accountId: string): Promise<Consent[]> {
    if (tombstones.everything || tombstones.clearedAccounts.has(accountId)) return [];
    const stored = await backend.read(accountId);
    return stored.filter((record) => !tombstones.revoked.has(record.consentId));
  }

  async function writeAccount(accountId: string, records: Consent[]): Promise<void> {
    await backend.write(accountId, records);
    writtenAccounts.add(accountId);
    for (const [consentId, owner] of [...tombstones.revoked]) if (owner === accountId) tombstones.revoked.delete(consentId);
    tombstones.clearedAccounts.delete(accountId);
  }

  // The dirty flag stays set when the write fails: the next start wipes every authorisation
  // rather than let a revoked one come back.
  async function guardedWrite(write: () => Promise<void>, onFailure: () => void): Promise<void> {
    backend.markDirty();
    try {
      await write();
    } catch (error) {
      if (error instanceof ConsentError) {
        if (!anyTombstone()) backend.markClean();
      } else {
        onFailure();
      }
      throw error;
    }
    if (!anyTombstone()) backend.markClean();
  }

  async function clearEverything(): Promise<void> {
    backend.markDirty();
    try {
      if (backend.clear) await backend.clear();
      else for (const accountId of writtenAccounts) await backend.write(accountId, []);
    } catch (error) {
      tombstones.everything = true;
      emit({ type: 'cleared', accountId: null });
      throw error;
    }
    tombstones.everything = false;
    tombstones.revoked.clear();
    tombstones.clearedAccounts.clear();
    backend.markClean();
    emit({ type: 'cleared', accountId: null });
  }

  return {
    async create(request) {
      const valid = validateConsentRequest(request, limits);
      return enqueue(async () => {
        const token = mintAgentToken();
        const createdAt = now();
        const record: Consent = {
          consentId: randomHex(8),
          accountId: valid.accountId,
          clientLabel: valid.clientLabel,
          scope: valid.scope,
          projects: valid.projects,
          capabilities: valid.capabilities,
          createdAt,
          expiresAt: createdAt + valid.ttlMs,
          tokenHash: await sha256Hex(token),
        };
        if (tombstones.everything) await clearEverything();
        const kept = (await visibleRecords(valid.accountId)).filter((r) => r.expiresAt > now());
        await writeAccount(valid.accountId, [...kept, record]);
        emit({ type: 'created', accountId: valid.accountId, consentId: record.consentId });
        return { consent: toPublicConsent(record), token };
      });
    },

    async list(accountId) {
      if (!isAccount(accountId)) return [];
      return (await visibleRecords(accountId)).map(toPublicConsent);
    },

    revoke(accountId, consentId) {
      return enqueue(async () => {
        if (!isAccount(accountId)) return false;
        const visible = await visibleRecords(accountId);
        const found = visible.some((r) => r.consentId === consentId);
        const revokedEarlier = tombstones.revoked.has(consentId);
        const covered = revokedEarlier || tombstones.everything || tombstones.clearedAccounts.has(accountId);
        if (!found && !covered) return false;
        const revoked = found || revokedEarlier;
        await guardedWrite(
          () => writeAccount(accountId, visible.filter((r) => r.consentId !== consentId)),
          () => {
            tombstones.revoked.set(consentId, accountId);
            emit({ type: 'revoked', accountId, consentId });
          },
        );
        if (revoked) emit({ type: 'revoked', accountId, consentId });
        return revoked;
      });
    },

    clearAccount(accountId) {
      return enqueue(async () => {
        if (!isAccount(accountId)) return;
        await guardedWrite(
          () => writeAccount(accountId, []),
          () => {
            tombstones.clearedAccounts.add(accountId);
            emit({ type: 'cleared', accountId });
          },
        );
        emit({ type: 'cleared', accountId });
      });
    },

    clearAll: () => enqueue(clearEverything),

    settle() {
      return enqueue(async () => {
        let dirty: boolean;
        try {
          dirty = backend.isDirty();
        } catch {
          dirty = true;
        }
        if (!dirty) return false;
        await clearEverything();
        return true;
      });
    },

    async tokenDigests(accountId) {
      if (!isAccount(accountId)) return { hashes: [], nextExpiryAt: null };
      const at = now();
      const live = (await visibleRecords(accountId)).filter((r) => r.expiresAt > at);
      const nextExpiryAt = live.length > 0 ? Math.min(...live.map((r) => r.expiresAt)) : null;
      return { hashes: live.map((r) => r.tokenHash), nextExpiryAt };
    },

    async findByToken(accountId, token) {
      if (!isAccount(accountId) || typeof token !== 'string' || token.length > MAX_TOKEN_CHARS || !token.startsWith(AGENT_TOKEN_PREFIX))
        return null;
      const digest = await sha256Hex(token);
      return enqueue(async () => {
        let match: Consent | null = null;
        for (const record of await visibleRecords(accountId)) {
          if (constantTimeEqual(record.tokenHash, digest) && record.accountId === accountId) match = record;
        }
        return match ? toPublicConsent(match) : null;
      });
    },

    subscribe(listener) {
      listeners.add(listener);
      return () => listeners.delete(listener);
    },
  };
}

let pageStore: ConsentStore | null = null;

/** The page's one store, over IndexedDB where the platform has it. */
export function getConsentStore(): ConsentStore {
  pageStore ??= createConsentStore(getConsentIdb() ?? createMemoryConsentBackend());
  return pageStore;
}

export function resetConsentStoreForTests(): void {
  pageStore = null;
}

// Turns a presented token into a short-lived handle. Every change that could withdraw access (an
// account change, a revocation, a cloud identity problem, shutdown) bumps the generation, which
// aborts every handle at once; handles are never renewed.
import { HostError } from '../hostError';
import { pairKey, type ConsentScope, type ProjectPair, type PublicConsent } from './consentRecord';
import type { ConsentStore } from './consentStore';
import { randomHex, sha256Hex } from './tokens';

export interface ProjectRefEntry {
  readonly ref: string;
  readonly pair: ProjectPair;
}

export interface ConsentHandle {
  readonly consent: PublicConsent;
  readonly accountId: string;
  readonly epoch: string;
  readonly generation: number;
  readonly scope: ConsentScope;
  readonly refs: ReadonlyArray<ProjectRefEntry>;
  refOf(pair: ProjectPair): Promise<string>;
  readonly signal: AbortSignal;
  isCurrent(): boolean;
  assertCurrent(): void;
  close(): void;
}

export interface ConsentAuthority {
  readonly epoch: string;
  readonly generation: number;
  begin(token: string, signal?: AbortSignal): Promise<ConsentHandle | null>;
  noteCloudAuthError(): void;
  noteSessionIdentityChange(): void;
  shutdown(): void;
  dispose(): void;
}

export interface AuthorityOptions {
  consents: ConsentStore;
  getOwner: () => string | null;
  subscribeOwner: (listener: (owner: string | null) => void) => () => void;
  now?: () => number;
}

export function createAuthority({ consents, getOwner, subscribeOwner, now = () => Date.now() }: AuthorityOptions): ConsentAuthority {
  const epoch = randomHex(8);
  const salt = randomHex(32);
  let generation = 0;
  let active = true;
  const live = new Set<AbortController>();

  const bump = () => {
    generation += 1;
    for (const controller of [...live]) controller.abort();
    live.clear();
  };

  const unsubscribes = [
    subscribeOwner(bump),
    consents.subscribe((event) => {
      if (event.type === 'revoked' || event.type === 'cleared') bump();
    }),
  ];

  // Opaque per run of the agent host: stable within it, different for every authorisation and run.
  const refFor = async (consentId: string, pair: ProjectPair) =>
    `p_${(await sha256Hex(`${salt}|${epoch}|${consentId}|${pairKey(pair)}`)).slice(0, 24)}`;

  return {
    epoch,
    get generation() {
      return generation;
    },

    async begin(token, signal) {
      if (!active) return null;
      const startGeneration = generation;
      const owner = getOwner();
      if (owner === null) return null;
      const consent = await consents.findByToken(owner, token);
      if (!consent || now() >= consent.expiresAt) return null;
      const refs =
        consent.scope === 'selected'
          ? await Promise.all(consent.projects.map(async (pair) => Object.freeze({ ref: await refFor(consent.consentId, pair), pair: Object.freeze({ ...pair }) })))
          : [];
      if (!active || generation !== startGeneration || getOwner() !== owner) return null;

      const controller = new AbortController();
      const onCallerAbort = () => controller.abort();
      if (signal?.aborted) controller.abort();
      else signal?.addEventListener('abort', onCallerAbort, { once: true });
      live.add(controller);

      const isCurrent = () =>
        active && generation === startGeneration && getOwner() === owner && now() < consent.expiresAt && !controller.signal.aborted;
      return Object.freeze({
        consent,
        accountId: owner,
        epoch,
        generation: startGeneration,
        scope: consent.scope,
        refs: Object.freeze(refs),
        refOf: (pair: ProjectPair) => refFor(consent.consentId, pair),
        signal: controller.signal,
        isCurrent,
        assertCurrent() {
          if (!isCurrent()) throw new HostError('unauthorized');
        },
        close() {
          live.delete(controller);
          signal?.removeEventListener('abort', onCallerAbort);
        },
      });
    },

    noteCloudAuthError: bump,
    noteSessionIdentityChange: bump,
    shutdown() {
      active = false;
      bump();
    },
    dispose() {
      for (const unsubscribe of unsubscribes.splice(0)) unsubscribe();
    },
  };
}

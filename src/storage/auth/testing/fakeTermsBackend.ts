// A stand-in for the backend's terms procedures and acceptance table, for tests. It keeps one
// current terms row and the acceptances of the signed-in user, and can be told to fail.
import type { LegalAcceptance, TermsBackend } from '../termsService';

export interface TermsRow {
  version: string;
  content_sha256: string;
  published_at: string;
}

type Answer = { data: unknown; error: unknown };

export interface FakeTermsBackend extends TermsBackend {
  current: TermsRow | null;
  acceptances: LegalAcceptance[];
  rpcCalls: Array<{ name: string; args?: Record<string, unknown> }>;
  listCalls: number;
  /** Scripted answers, used once each, before the normal behaviour. */
  nextRpc: Map<string, Answer[]>;
  nextList: Answer[];
  /** Holds get_current_terms until release() is called. */
  holdCurrentTerms(): { release(): void };
}

export const HASH_A = 'a'.repeat(64);
export const HASH_B = 'b'.repeat(64);

export function termsRow(version: string, hash = HASH_A): TermsRow {
  return { version, content_sha256: hash, published_at: '2026-01-01T00:00:00Z' };
}

export function createFakeTermsBackend(current: TermsRow | null = termsRow('2026-01')): FakeTermsBackend {
  let gate: Promise<void> | null = null;

  const backend: FakeTermsBackend = {
    current,
    acceptances: [],
    rpcCalls: [],
    listCalls: 0,
    nextRpc: new Map(),
    nextList: [],

    holdCurrentTerms() {
      let release: () => void = () => {};
      gate = new Promise<void>((resolve) => (release = resolve));
      return {
        release: () => {
          gate = null;
          release();
        },
      };
    },

    async rpc(name, args) {
      backend.rpcCalls.push({ name, args });
      if (name === 'get_current_terms' && gate) await gate;
      const scripted = backend.nextRpc.get(name)?.shift();
      if (scripted) return scripted;
      if (name === 'get_current_terms') return { data: backend.current ? [backend.current] : [], error: null };
      if (name === 'accept_current_terms') {
        const terms = backend.current;
        if (!terms || terms.version !== args?.p_version || terms.content_sha256 !== args?.p_content_sha256) {
          return { data: null, error: { code: 'P0001', message: 'CONFLICT: Le Condizioni d’uso sono cambiate.' } };
        }
        const row = { document: 'terms', version: terms.version, accepted_at: '2026-02-01T00:00:00Z', source: 'app' };
        backend.acceptances.unshift(row);
        return { data: [row], error: null };
      }
      return { data: null, error: { code: 'PGRST202', message: `Could not find the function public.${name}` } };
    },

    from(table) {
      return {
        select: () => ({
          order: () => ({
            range: async (from: number, to: number) => {
              backend.listCalls += 1;
              const scripted = backend.nextList.shift();
              if (scripted) return scripted;
              if (table !== 'legal_acceptances') return { data: null, error: { code: 'PGRST205', message: 'no table' } };
              return { data: backend.acceptances.slice(from, to + 1), error: null };
            },
          }),
        }),
      };
    },
  };
  return backend;
}

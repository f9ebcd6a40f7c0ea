import { describe, expect, it } from 'vitest';
import { CloudError } from '../cloud/cloudError';
import { createCurrentTermsStore } from './currentTermsStore';
import { createLegalTermsService, needsTermsAcceptance, type LegalAcceptance } from './termsService';
import { createFakeTermsBackend, HASH_A, termsRow } from './testing/fakeTermsBackend';

const acceptance = (document: string, version: string): LegalAcceptance => ({
  document,
  version,
  accepted_at: '2026-01-02T00:00:00Z',
  source: 'app',
});

describe('legal terms service', () => {
  it('reads the current terms from a row, a single object or nothing', async () => {
    const backend = createFakeTermsBackend(termsRow('2026-01'));
    const service = createLegalTermsService(backend);
    expect(await service.getCurrentTerms()).toEqual({ version: '2026-01', contentSha256: HASH_A, publishedAt: '2026-01-01T00:00:00Z' });
    backend.nextRpc.set('get_current_terms', [{ data: termsRow('2026-02'), error: null }]);
    expect((await service.getCurrentTerms())?.version).toBe('2026-02');
    backend.current = null;
    expect(await service.getCurrentTerms()).toBeNull();
  });

  it.each(['PGRST202', '42883', 'PGRST205', '42P01'])('treats a backend without terms (%s) as having none', async (code) => {
    const backend = createFakeTermsBackend();
    backend.nextRpc.set('get_current_terms', [{ data: null, error: { code, message: 'missing' } }]);
    expect(await createLegalTermsService(backend).getCurrentTerms()).toBeNull();
  });

  it('throws other failures as cloud errors', async () => {
    const backend = createFakeTermsBackend();
    backend.nextRpc.set('get_current_terms', [{ data: null, error: { code: '', message: 'TypeError: fetch failed' } }]);
    await expect(createLegalTermsService(backend).getCurrentTerms()).rejects.toMatchObject({ name: 'CloudError', kind: 'network' });
  });

  it('accepts with the version and hash, and a changed version comes back as a conflict', async () => {
    const backend = createFakeTermsBackend(termsRow('2026-01'));
    const service = createLegalTermsService(backend);
    expect(await service.acceptCurrentTerms('2026-01', HASH_A)).toEqual({
      document: 'terms',
      version: '2026-01',
      acceptedAt: '2026-02-01T00:00:00Z',
    });
    expect(backend.rpcCalls.at(-1)).toEqual({ name: 'accept_current_terms', args: { p_version: '2026-01', p_content_sha256: HASH_A } });
    await expect(service.acceptCurrentTerms('2025-12', HASH_A)).rejects.toMatchObject({ kind: 'conflict' });
  });

  it('reads the acceptance list page by page to its end', async () => {
    const backend = createFakeTermsBackend();
    backend.acceptances = Array.from({ length: 1500 }, (_, i) => acceptance('terms', `v${i}`));
    const list = await createLegalTermsService(backend).listMyLegalAcceptances();
    expect(list).toHaveLength(1500);
    expect(backend.listCalls).toBe(2);
  });

  it('answers null for an acceptance list that is not a list', async () => {
    const backend = createFakeTermsBackend();
    backend.nextList.push({ data: { document: 'terms' }, error: null });
    expect(await createLegalTermsService(backend).listMyLegalAcceptances()).toBeNull();
  });

  it.each([
    ['no version means nothing to accept', [], '', false],
    ['an empty list', [], 'v2', true],
    ['an older version only', [acceptance('terms', 'v1')], 'v2', true],
    ['the version, but of another document', [acceptance('privacy', 'v2')], 'v2', true],
    ['the version of the terms', [acceptance('privacy', 'v1'), acceptance('terms', 'v2')], 'v2', false],
  ])('needsTermsAcceptance: %s', (_name, rows, version, needed) => {
    expect(needsTermsAcceptance(rows, version)).toBe(needed);
  });
});

describe('current terms store', () => {
  it('loads once for the first subscriber, sharing one request between concurrent loads', async () => {
    const backend = createFakeTermsBackend(termsRow('2026-01'));
    const service = createLegalTermsService(backend);
    const store = createCurrentTermsStore(() => service.getCurrentTerms());
    const hold = backend.holdCurrentTerms();
    let notified = 0;
    const stopA = store.subscribe(() => notified++);
    const stopB = store.subscribe(() => notified++);
    const pending = [store.ensureLoaded(), store.ensureLoaded()];
    hold.release();
    await Promise.all(pending);
    expect(backend.rpcCalls.filter((call) => call.name === 'get_current_terms')).toHaveLength(1);
    expect(store.get()?.version).toBe('2026-01');
    expect(notified).toBe(2);

    stopA();
    stopB();
    store.subscribe(() => {});
    await store.ensureLoaded();
    expect(backend.rpcCalls).toHaveLength(1);
  });

  it('lets a later subscriber try again after a failed load, and takes what the gate writes', async () => {
    let attempts = 0;
    const store = createCurrentTermsStore(async () => {
      attempts += 1;
      if (attempts === 1) throw new CloudError('offline', 'network');
      return { version: 'v1', contentSha256: HASH_A, publishedAt: '' };
    });
    const stop = store.subscribe(() => {});
    await store.ensureLoaded();
    expect(store.get()).toBeNull();
    stop();
    store.subscribe(() => {});
    await store.ensureLoaded();
    expect(store.get()?.version).toBe('v1');

    store.set({ version: 'v2', contentSha256: HASH_A, publishedAt: '' });
    expect(store.get()?.version).toBe('v2');
  });
});

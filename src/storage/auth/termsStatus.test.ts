import { describe, expect, it } from 'vitest';
import { acceptTermsAndVerify, checkTermsStatus } from './termsStatus';
import { createLegalTermsService, type CurrentTerms } from './termsService';
import { createFakeTermsBackend, HASH_A, HASH_B, termsRow } from './testing/fakeTermsBackend';

const terms = (version: string, contentSha256 = HASH_A): CurrentTerms => ({ version, contentSha256, publishedAt: '' });

function setup() {
  const backend = createFakeTermsBackend(termsRow('v2'));
  return { backend, service: createLegalTermsService(backend) };
}

describe('checkTermsStatus', () => {
  it('is inactive without current terms, required before acceptance and accepted after it', async () => {
    const { backend, service } = setup();
    expect(await checkTermsStatus(service, null)).toBe('inactive');
    expect(await checkTermsStatus(service, terms('v2'))).toBe('required');
    backend.acceptances.push({ document: 'terms', version: 'v2', accepted_at: '', source: 'signup' });
    expect(await checkTermsStatus(service, terms('v2'))).toBe('accepted');
  });

  it.each([
    ['a missing version', terms('')],
    ['a hash one digit short', terms('v2', 'a'.repeat(63))],
    ['a hash in capitals', terms('v2', 'A'.repeat(64))],
    ['a hash with a non-hex digit', terms('v2', 'g'.repeat(64))],
  ])('refuses %s as an invalid answer', async (_name, malformed) => {
    const { service } = setup();
    await expect(checkTermsStatus(service, malformed)).rejects.toMatchObject({ message: 'Risposta non valida dal server.' });
  });

  it('refuses an acceptance list that is not a list', async () => {
    const { backend, service } = setup();
    backend.nextList.push({ data: 'oops', error: null });
    await expect(checkTermsStatus(service, terms('v2'))).rejects.toMatchObject({ message: 'Risposta non valida dal server.' });
  });
});

describe('acceptTermsAndVerify', () => {
  it('accepts and confirms the acceptance was recorded', async () => {
    const { backend, service } = setup();
    expect(await acceptTermsAndVerify(service, terms('v2'))).toBe('accepted');
    expect(backend.acceptances).toHaveLength(1);
  });

  it.each([
    ['no terms', null],
    ['no version', terms('')],
    ['a malformed hash', terms('v2', 'abc')],
  ])('refuses to accept with %s', async (_name, bad) => {
    const { backend, service } = setup();
    await expect(acceptTermsAndVerify(service, bad)).rejects.toMatchObject({
      message: 'Nessuna versione delle Condizioni d’uso da accettare.',
    });
    expect(backend.rpcCalls).toHaveLength(0);
  });

  it('does not count an acceptance the backend answered but did not record', async () => {
    const { backend, service } = setup();
    backend.nextRpc.set('accept_current_terms', [{ data: [{ document: 'terms', version: 'v2', accepted_at: '' }], error: null }]);
    await expect(acceptTermsAndVerify(service, terms('v2'))).rejects.toMatchObject({
      message: 'L’accettazione non risulta registrata. Riprova.',
    });
  });

  it('passes a changed version on as a conflict', async () => {
    const { service } = setup();
    await expect(acceptTermsAndVerify(service, terms('v2', HASH_B))).rejects.toMatchObject({ kind: 'conflict' });
  });
});

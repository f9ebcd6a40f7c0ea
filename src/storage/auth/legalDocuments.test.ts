import { describe, expect, it } from 'vitest';
import { legalDocumentTitle, legalDocumentUrl } from './legalDocuments';

const terms = { version: 'v1', contentSha256: 'a'.repeat(64), publishedAt: '' };
const SITE = 'https://site.test';

describe('legal documents', () => {
  it.each([
    ['privacy', 'it', `${SITE}/privacy/`],
    ['privacy', 'de', `${SITE}/en/privacy/`],
    ['terms', 'it', `${SITE}/terms/`],
    ['terms', 'en', `${SITE}/en/terms/`],
  ] as const)('%s in %s lives at %s', (document, language, url) => {
    expect(legalDocumentUrl(document, language, terms, SITE)).toBe(url);
  });

  it('has no address while there are no current terms', () => {
    expect(legalDocumentUrl('terms', 'it', null, SITE)).toBeNull();
  });

  it('titles the documents in Italian for Italian and in English otherwise', () => {
    expect([legalDocumentTitle('privacy', 'it'), legalDocumentTitle('terms', 'it')]).toEqual(['Informativa privacy', 'Condizioni d’uso']);
    expect([legalDocumentTitle('privacy', 'fr'), legalDocumentTitle('terms', 'fr')]).toEqual(['Privacy notice', 'Terms of use']);
  });
});

// Addresses and titles of the privacy notice and the terms of use on the maker's web site.
import type { CurrentTerms } from './termsService';

export type LegalDocument = 'privacy' | 'terms';

// Build settings: the site that hosts the legal pages, and the privacy contact. The defaults are
// the same pages and address the desktop host's URL opener admits.
const DEFAULT_SITE_URL = 'https://quorl.app';
const DEFAULT_PRIVACY_CONTACT = 'privacy@quorl.app';

function envText(value: unknown): string {
  return typeof value === 'string' ? value.trim() : '';
}

export function legalSiteUrl(): string {
  return (envText(import.meta.env.VITE_QUORL_SITE_URL) || DEFAULT_SITE_URL).replace(/\/+$/, '');
}

/** The privacy contact address shown by the terms gate. */
export function privacyContactAddress(): string | null {
  return envText(import.meta.env.VITE_QUORL_PRIVACY_CONTACT) || DEFAULT_PRIVACY_CONTACT;
}

export function legalDocumentUrl(
  document: LegalDocument,
  language: string,
  currentTerms: CurrentTerms | null,
  siteUrl: string = legalSiteUrl(),
): string | null {
  if (!currentTerms) return null;
  const languagePrefix = language === 'it' ? '' : '/en';
  return `${siteUrl}${languagePrefix}/${document}/`;
}

const TITLES: Record<LegalDocument, { it: string; en: string }> = {
  privacy: { it: 'Informativa privacy', en: 'Privacy notice' },
  terms: { it: 'Condizioni d’uso', en: 'Terms of use' },
};

/** Titles are chosen by language here, not translated: the Italian title is the legal one. */
export function legalDocumentTitle(document: LegalDocument, language: string): string {
  return language === 'it' ? TITLES[document].it : TITLES[document].en;
}

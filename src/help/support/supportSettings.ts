// Build setting: the product site the support page points to; without one it is the site that
// hosts the legal pages, which the desktop host's URL opener already admits.
import { legalSiteUrl } from '../../storage/auth/legalDocuments';

export function supportWebsiteUrl(): string {
  const value = import.meta.env.VITE_QUORL_SUPPORT_WEBSITE_URL;
  const configured = typeof value === 'string' ? value.trim().replace(/\/+$/, '') : '';
  return configured || legalSiteUrl();
}

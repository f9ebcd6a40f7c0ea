// Which outside addresses the application opens, and opening them. In the desktop host a link
// goes to the system browser through the host's URL opener, and only to approved addresses; in a
// browser the link opens by itself.
import { legalSiteUrl, privacyContactAddress } from '../../storage/auth/legalDocuments';
import { invokeShell, isDesktop as runningInDesktop } from '../../utils/shellBridge';

export type OpenFailure = 'not-approved' | 'open-failed';
export type OpenResult = { handled: boolean; ok: true } | { handled: true; ok: false; reason: OpenFailure };

export interface ApprovedAddresses {
  /** Every address on this origin (scheme, host and port) is approved. */
  siteOrigin: string;
  /** Approved only as this exact text. */
  privacyMailto: string | null;
}

export function approvedAddresses(): ApprovedAddresses {
  const contact = privacyContactAddress();
  return { siteOrigin: new URL(legalSiteUrl()).origin, privacyMailto: contact ? `mailto:${contact}` : null };
}

// Parsers quietly repair blanks and control characters; an address that needs repairing is not
// one the application wrote, and the host's own check refuses it as well.
// eslint-disable-next-line no-control-regex
const UNSAFE_CHARACTERS = /[\u0000-\u0020\u007f]/;

export function isApprovedExternalUrl(url: unknown, approved: ApprovedAddresses = approvedAddresses()): boolean {
  if (typeof url !== 'string' || url === '' || UNSAFE_CHARACTERS.test(url)) return false;
  if (approved.privacyMailto !== null && url === approved.privacyMailto) return true;
  let parsed: URL;
  try {
    parsed = new URL(url);
  } catch {
    return false;
  }
  return parsed.origin !== 'null' && parsed.origin === approved.siteOrigin;
}

const shellOpenUrl = (url: string): Promise<unknown> => invokeShell('plugin:opener|open_url', { url });

export async function openExternalUrl(
  url: string,
  { isDesktop = runningInDesktop, openUrl = shellOpenUrl }: { isDesktop?: () => boolean; openUrl?: (url: string) => Promise<unknown> } = {},
): Promise<OpenResult> {
  if (!isDesktop()) return { handled: false, ok: true };
  if (!isApprovedExternalUrl(url)) return { handled: true, ok: false, reason: 'not-approved' };
  try {
    await openUrl(url);
    return { handled: true, ok: true };
  } catch {
    return { handled: true, ok: false, reason: 'open-failed' };
  }
}

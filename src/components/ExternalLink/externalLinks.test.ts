import { describe, expect, it, vi } from 'vitest';
import table from './externalUrlCases.json';
import { isApprovedExternalUrl, openExternalUrl } from './externalLinks';

// The same table is read by the desktop host's own check of its URL opener.
const approved = { siteOrigin: table.siteOrigin, privacyMailto: table.privacyMailto };

describe('approved external addresses', () => {
  it.each(table.cases.map((c) => [JSON.stringify(c.url), c.url, c.approved] as const))('%s approved: %s', (_label, url, expected) => {
    expect(isApprovedExternalUrl(url, approved)).toBe(expected);
  });

  it('approves nothing that is not text', () => {
    for (const value of [null, undefined, 42, {}, ['https://quorl.example/']]) expect(isApprovedExternalUrl(value, approved)).toBe(false);
  });
});

describe('opening an external address', () => {
  const site = 'https://quorl.app/en/terms/';

  it('leaves the link to the browser outside the desktop host', async () => {
    const openUrl = vi.fn(async () => undefined);
    expect(await openExternalUrl(site, { isDesktop: () => false, openUrl })).toEqual({ handled: false, ok: true });
    expect(openUrl).not.toHaveBeenCalled();
  });

  it.each([
    [site, async () => undefined, { handled: true, ok: true }],
    ['https://quorl.app.evil.test/', async () => undefined, { handled: true, ok: false, reason: 'not-approved' }],
    [site, async () => Promise.reject(new Error('no browser')), { handled: true, ok: false, reason: 'open-failed' }],
  ])('in the desktop host %s gives %j', async (url, opener, expected) => {
    const openUrl = vi.fn(opener);
    expect(await openExternalUrl(url, { isDesktop: () => true, openUrl })).toEqual(expected);
    expect(openUrl).toHaveBeenCalledTimes('reason' in expected && expected.reason === 'not-approved' ? 0 : 1);
  });
});

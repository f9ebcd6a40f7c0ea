import { afterAll, beforeAll, describe, expect, inject, it } from 'vitest';
import type { Browser } from 'playwright-core';
import { launchBrowser } from './support/browser';
import { firstScreen } from './support/firstScreen';

describe('the web deployment served by ./run web', () => {
  let browser: Browser;
  beforeAll(async () => {
    browser = await launchBrowser();
  });
  afterAll(async () => {
    await browser?.close();
  });

  it('loads the application root in Chromium', async () => {
    const page = await browser.newPage();
    const errors: string[] = [];
    page.on('pageerror', (err) => errors.push(err.message));
    await page.goto(inject('webUrl'));
    await firstScreen(page).waitFor();
    expect(errors).toEqual([]);
    await page.close();
  });

  it('sends the deployment response headers on every path, client routes included', async () => {
    for (const path of ['', 'projects/some-route', 'index.html']) {
      const res = await fetch(new URL(path, inject('webUrl')));
      expect(res.status).toBe(200);
      expect(res.headers.get('content-security-policy')).toBe("frame-ancestors 'none'");
      expect(res.headers.get('x-frame-options')).toBe('DENY');
      expect(res.headers.get('x-content-type-options')).toBe('nosniff');
      expect(res.headers.get('referrer-policy')).toBe('strict-origin-when-cross-origin');
      expect(res.headers.get('permissions-policy')).toBe('geolocation=(), camera=(), microphone=()');
      expect(res.headers.get('x-robots-tag')).toBe('noindex');
    }
  });

  it('refuses paths that climb out of the build folder', async () => {
    const res = await fetch(new URL('/..%2f..%2fpackage.json', inject('webUrl')));
    expect([400, 404]).toContain(res.status);
  });
});

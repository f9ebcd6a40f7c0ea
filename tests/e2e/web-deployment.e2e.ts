import { afterAll, beforeAll, describe, expect, inject, it } from 'vitest';
import type { Browser } from 'playwright-core';
import { launchBrowser } from './support/browser';
import { firstScreen } from './support/firstScreen';
import { newRunContext } from './support/session';

describe('the web deployment served by ./run web', () => {
  let browser: Browser;
  beforeAll(async () => {
    browser = await launchBrowser();
  });
  afterAll(async () => {
    await browser?.close();
  });

  it('loads the application root in Chromium', async () => {
    const page = await (await newRunContext(browser)).newPage();
    const errors: string[] = [];
    page.on('pageerror', (err) => errors.push(err.message));
    await page.goto(inject('webUrl'));
    await firstScreen(page).waitFor();
    expect(errors).toEqual([]);
    await page.close();
  });

  it('draws the page in the shipped Inter and serves the typeface, icon sprite and logos', async () => {
    const page = await (await newRunContext(browser)).newPage();
    await page.goto(inject('webUrl'));
    await firstScreen(page).waitFor();
    const loadedFaces = await page.evaluate(async () => {
      await document.fonts.ready;
      return [...document.fonts].filter((face) => face.family.replace(/["']/g, '') === 'Inter' && face.status === 'loaded').map((face) => face.weight);
    });
    expect(loadedFaces).toContain('400');
    await page.close();
    const served = async (path: string) => {
      const res = await fetch(new URL(path, inject('webUrl')));
      return { status: res.status, type: res.headers.get('content-type'), body: Buffer.from(await res.arrayBuffer()) };
    };
    for (const face of ['Inter-Regular', 'Inter-Bold']) {
      const ttf = await served(`/fonts/${face}.ttf`);
      expect([ttf.status, ttf.type, ttf.body.readUInt32BE(0)]).toEqual([200, 'font/ttf', 0x00010000]);
      expect((await served(`/fonts/${face}.woff2`)).type).toBe('font/woff2');
    }
    expect((await served('/fonts/OFL.txt')).body.toString()).toContain('SIL Open Font License');
    expect((await served('/icons.svg')).body.toString()).toContain('<symbol id="diagram"');
    for (const path of ['/favicon.svg', '/quorl-logo.svg', '/quorl-logo-dark.svg']) {
      const logo = await served(path);
      expect([logo.status, logo.type, logo.body.toString().startsWith('<svg')], path).toEqual([200, 'image/svg+xml', true]);
    }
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

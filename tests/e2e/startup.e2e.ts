import { afterAll, beforeAll, describe, expect, inject, it } from 'vitest';
import type { Browser, BrowserContext, Page } from 'playwright-core';
import { launchBrowser } from './support/browser';
import { firstScreen } from './support/firstScreen';
import { newRunContext } from './support/session';

// Records, the moment <body> exists, the theme attribute the page had before anything painted;
// and, the moment the application first renders into #root, what the start-up chain left behind.
const OBSERVE_START = `
  new MutationObserver((_, observer) => {
    if (!document.body) return;
    window.__themeAtBody = document.documentElement.getAttribute('data-theme');
    observer.disconnect();
  }).observe(document, { childList: true, subtree: true });
  new MutationObserver((_, observer) => {
    const root = document.getElementById('root');
    if (!root || root.childElementCount === 0) return;
    window.__wipeAtFirstRender = window.__quorlDeviceWipeResult;
    observer.disconnect();
  }).observe(document, { childList: true, subtree: true });
`;

function storeOrClear([key, value]: readonly [string, string | null]) {
  localStorage.clear();
  if (value !== null) localStorage.setItem(key, value);
}

describe('start-up chain in Chromium', () => {
  let browser: Browser;
  let context: BrowserContext;

  beforeAll(async () => {
    browser = await launchBrowser();
  });
  afterAll(async () => {
    await browser?.close();
  });

  /** A fresh profile whose storage is prepared on the page's own origin, then a fresh start. */
  async function startWith<A>(prepare: (arg: A) => unknown, arg?: A): Promise<Page> {
    context = await newRunContext(browser);
    const page = await context.newPage();
    await page.goto(inject('webUrl'));
    await firstScreen(page).waitFor();
    await page.evaluate(prepare as (arg: unknown) => unknown, arg);
    await page.addInitScript(OBSERVE_START);
    await page.reload();
    await firstScreen(page).waitFor();
    return page;
  }

  it.each([
    ['dark', null],
    ['light', 'light'],
    ['blue', 'light'],
    [null, 'light'],
  ])('stored theme %s gives data-theme %s before first paint', async (stored, expected) => {
    const page = await startWith(storeOrClear, ['ra-rivedirud-theme', stored] as const);
    expect(await page.evaluate(() => (window as unknown as { __themeAtBody: unknown }).__themeAtBody)).toBe(expected);
    await context.close();
  });

  it.each([
    ['he', 'he', 'rtl'],
    ['ar', 'ar', 'rtl'],
    ['fa', 'fa', 'rtl'],
    ['de', 'de', 'ltr'],
    ['de-CH', 'it', 'ltr'],
    [null, 'it', 'ltr'],
  ])('stored language %s gives lang %s and dir %s', async (stored, lang, dir) => {
    const errors: string[] = [];
    const page = await startWith(storeOrClear, ['quorl-language', stored] as const);
    page.on('console', (message) => message.type() === 'error' && errors.push(message.text()));
    const root = await page.evaluate(() => ({ lang: document.documentElement.lang, dir: document.documentElement.dir }));
    expect(root).toEqual({ lang, dir });
    expect(errors).toEqual([]);
    await context.close();
  });

  it('keeps Latin codes readable inside a Hebrew page', async () => {
    const page = await startWith(storeOrClear, ['quorl-language', 'he'] as const);
    const marks = await page.evaluate(async () => {
      const add = (text: string) => {
        const span = document.createElement('span');
        span.textContent = text;
        document.body.append(span);
        return span;
      };
      const code = add('CB-01-A');
      const mixed = add('כבל CB-01');
      const frame = () => new Promise((resolve) => requestAnimationFrame(resolve));
      await frame();
      await frame();
      return [code.hasAttribute('data-ltr'), mixed.hasAttribute('data-ltr'), getComputedStyle(code).direction];
    });
    expect(marks).toEqual([true, false, 'ltr']);
    await context.close();
  });

  it('wipes the device data of a pending removal before the application starts', async () => {
    const page = await startWith(async () => {
      localStorage.clear();
      for (const key of ['quorl-device-wipe-pending', 'quorl-language', 'ra-rivedirud-theme', 'sb-local-auth-token', 'loglevel', 'someone-else'])
        localStorage.setItem(key, key === 'quorl-device-wipe-pending' ? '1' : 'x');
      sessionStorage.setItem('quorl-session', 'x');
      sessionStorage.setItem('kept', 'x');
      for (const name of ['quorl-revisions', 'quorl-library-cache', 'not-ours']) {
        await new Promise<void>((resolve, reject) => {
          const request = indexedDB.open(name, 1);
          request.onupgradeneeded = () => request.result.createObjectStore('rows');
          request.onsuccess = () => {
            request.result.close();
            resolve();
          };
          request.onerror = () => reject(request.error);
        });
      }
    });
    const state = await page.evaluate(async () => ({
      atFirstRender: (window as unknown as { __wipeAtFirstRender: unknown }).__wipeAtFirstRender,
      databases: (await indexedDB.databases()).map((db) => db.name).sort(),
      local: Object.keys(localStorage).sort(),
      session: Object.keys(sessionStorage).sort(),
    }));
    expect(state.atFirstRender).toEqual({ ok: true, failed: [] });
    // The application opens its own library cache again after the wipe; nothing older survives.
    expect(state.databases.filter((name) => name !== 'quorl-library-cache')).toEqual(['not-ours']);
    for (const key of ['quorl-device-wipe-pending', 'quorl-language', 'ra-rivedirud-theme', 'sb-local-auth-token', 'loglevel'])
      expect(state.local).not.toContain(key);
    expect(state.local).toContain('someone-else');
    // The tab's own id is written again by the session markers once the application runs.
    expect(state.session.filter((key) => key !== 'quorl-tab-id')).toEqual(['kept']);
    // The sign-in screen tells the user what happened.
    await page.getByText('I dati di Quorl sono stati rimossi da questo dispositivo. L’account e i dati nel cloud sono intatti.').waitFor();
    await context.close();
  });

  it('keeps the flag and names the database another tab holds open', async () => {
    context = await newRunContext(browser);
    const holder = await context.newPage();
    await holder.goto(inject('webUrl'));
    await holder.evaluate(
      () =>
        new Promise<void>((resolve) => {
          const request = indexedDB.open('quorl-recovery', 1);
          request.onupgradeneeded = () => request.result.createObjectStore('rows');
          // Held open and never closed on a version change: deletion stays blocked.
          request.onsuccess = () => resolve();
        }),
    );
    const page = await context.newPage();
    await page.goto(inject('webUrl'));
    await page.evaluate(() => {
      localStorage.setItem('quorl-device-wipe-pending', '1');
      localStorage.setItem('quorl-language', 'en');
    });
    await page.addInitScript(OBSERVE_START);
    await page.reload();
    await firstScreen(page).waitFor({ timeout: 20_000 });
    const state = await page.evaluate(() => ({
      atFirstRender: (window as unknown as { __wipeAtFirstRender: unknown }).__wipeAtFirstRender,
      flag: localStorage.getItem('quorl-device-wipe-pending'),
      language: localStorage.getItem('quorl-language'),
    }));
    expect(state).toEqual({ atFirstRender: { ok: false, failed: ['quorl-recovery'] }, flag: '1', language: null });
    await context.close();
  });
});

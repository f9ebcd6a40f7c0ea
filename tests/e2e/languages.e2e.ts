import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { afterAll, beforeAll, describe, expect, inject, it } from 'vitest';
import type { Browser, BrowserContext, Page } from 'playwright-core';
import { EN_MESSAGES } from '../../locales/en';
import { LANGUAGES, textDirection } from '../../src/i18n/languages';
import type { MessageTable } from '../../src/i18n/translate';
import { fontsOfTextOperators, pdfText, qpdfCheck } from '../support/pdfReadBack';
import { launchBrowser } from './support/browser';
import {
  chooseLanguage,
  measureScreen,
  openPreferences,
  openProjectList,
  openProjectView,
  screenshotMainScreens,
  signInAgain,
  signOut,
  signUpWithProject,
  type ScreenReport,
} from './support/languageWalk';
import { newRunContext } from './support/session';

// The interface in every other language, chosen in Preferences as a new user does, against
// `./run web`. Screenshots go to the test reports folder for the reviewers of the tables.

const TABLES = import.meta.glob<{ default: MessageTable }>('../../locales/*.ts', { eager: true });
const tableOf = (id: string): MessageTable => TABLES[`../../locales/${id}.ts`]?.default ?? {};

/** The English texts long enough to be recognised, which a finished table must not show. */
const LONG_ENGLISH = [
  ...new Set(
    Object.values(EN_MESSAGES)
      .flatMap((value) => (typeof value === 'string' ? [value] : Object.values(value)))
      .filter((text): text is string => typeof text === 'string' && text.length > 20 && !/\{\w+\}/.test(text)),
  ),
];

const OTHER_LANGUAGES = LANGUAGES.map((language) => language.id).filter((id) => id !== 'it');
const VIEWPORT = { width: 1400, height: 900 };
const reportsDir = path.join(process.env.QUORL_TEST_REPORTS ?? fs.mkdtempSync(path.join(os.tmpdir(), 'quorl-languages-')), 'languages');

/** Per-screen faults worth reporting; a table not written yet reads English and is not held to the English check. */
function faultsOf(id: string, screen: string, report: ScreenReport): string[] {
  const faults: string[] = [];
  const where = `${id} ${screen}`;
  if (report.lang !== id || report.dir !== textDirection(id)) faults.push(`${where}: lang ${report.lang}, dir ${report.dir}`);
  if (report.overflow > 0) faults.push(`${where}: the page overflows sideways by ${report.overflow}px`);
  for (const clipped of report.clipped) faults.push(`${where}: clipped ${clipped}`);
  for (const english of report.english) faults.push(`${where}: shows English "${english}"`);
  if (report.navigationAtEnd === false) faults.push(`${where}: the navigation is not at the right`);
  return faults;
}

/** The English a finished table must not show: its own values are kept on purpose (view names, codes). */
function englishCheckFor(id: string): readonly string[] | null {
  const table = tableOf(id);
  if (id === 'en' || Object.keys(table).length === 0) return null;
  const own = new Set(Object.values(table).flatMap((value) => (typeof value === 'string' ? [value] : Object.values(value))));
  return LONG_ENGLISH.filter((text) => !own.has(text));
}

describe.skipIf(inject('backendUrl') === null)('interface languages in Chromium', () => {
  let browser: Browser;
  beforeAll(async () => {
    browser = await launchBrowser();
  });
  afterAll(async () => {
    await browser?.close();
  });

  async function signedUpPage(tag: string): Promise<{ context: BrowserContext; page: Page; email: string }> {
    const context = await newRunContext(browser, { viewport: VIEWPORT, acceptDownloads: true });
    const page = await context.newPage();
    await page.goto(inject('webUrl'));
    const email = await signUpWithProject(page, tag);
    return { context, page, email };
  }

  it(
    'every language reloads the page in it: Preferences, the projects and the sign-in screen fit, mirrored for right to left',
    async () => {
      // A few users side by side, each walking a share of the languages, keep the walk short.
      const walkers = 3;
      const shares = Array.from({ length: walkers }, (_, n) => OTHER_LANGUAGES.filter((_, i) => i % walkers === n));
      const results = await Promise.all(
        shares.map(async (ids, n) => {
          const { context, page, email } = await signedUpPage(`languages-${n}`);
          const faults: string[] = [];
          for (const id of ids) {
            const english = englishCheckFor(id);
            await chooseLanguage(page, id);
            await openPreferences(page);
            faults.push(...faultsOf(id, 'Preferences', await measureScreen(page, english)));
            await openProjectList(page);
            const projects = await measureScreen(page, english);
            faults.push(...faultsOf(id, 'projects', projects));
            // Right to left: the project's name and the version stay readable left-to-right runs.
            if (textDirection(id) === 'rtl' && projects.leftToRightRuns === 0) faults.push(`${id} projects: no left-to-right run marked`);
            await signOut(page);
            faults.push(...faultsOf(id, 'sign-in', await measureScreen(page, english)));
            await signInAgain(page, email);
          }
          await context.close();
          return faults;
        }),
      );
      expect(results.flat()).toEqual([]);
    },
    600_000,
  );

  it.each(['he', 'ar', 'fa', 'de', 'pl', 'ja'])(
    '%s: the project views, support and the help index fit, with screenshots for review',
    async (id) => {
      const { context, page } = await signedUpPage(`screens-${id}`);
      await chooseLanguage(page, id);
      const faults: string[] = [];
      const shots = await screenshotMainScreens(page, id, reportsDir, async (screen) => {
        faults.push(...faultsOf(id, screen, await measureScreen(page, englishCheckFor(id))));
      });
      expect(shots.map((shot) => shot.screen)).toEqual(['dashboard', 'preferences', 'help-index', 'support', 'system-schematic', 'cable-schedule']);
      for (const { file } of shots) expect(fs.statSync(file).size).toBeGreaterThan(10_000);
      expect(faults).toEqual([]);
      if (textDirection(id) === 'rtl') {
        await openProjectView(page, 'cableList');
        // A device name with its port number inside the mirrored table reads left to right; nothing on the drawing is marked.
        const end = page.locator('[data-role="cable-table"] [data-column="from"] [data-ltr]', { hasText: 'Switch regia · 3' });
        await expect.poll(() => end.count()).toBeGreaterThan(0);
        await openProjectView(page, 'schematic');
        expect(await page.locator('[data-role="schematic-canvas"] [data-ltr]').count()).toBe(0);
      }
      await context.close();
    },
    120_000,
  );

  it('a table that cannot be loaded leaves the interface in English and says so in the console', async () => {
    const { context, page } = await signedUpPage('lost-table');
    const console: string[] = [];
    page.on('console', (message) => console.push(message.text()));
    await context.route(/\/locales\/de-[\w-]{8}\.js$/, (route) => route.abort('failed'));
    await chooseLanguage(page, 'de');
    expect(await page.evaluate(() => document.documentElement.lang)).toBe('de');
    expect(await page.locator('.dashboard-nav [data-section="projects"]').innerText()).toBe(EN_MESSAGES.Progetti);
    expect(console.some((line) => line.startsWith('Interface language "de" could not be loaded'))).toBe(true);
    await context.close();
  });
});

// Tables for the columns of the Cable Schedule, served in place of the shipped ones: the screen
// shows them, the PDF must carry their English.
const FIXTURE_TABLES: Record<string, MessageTable> = {
  ja: { Codice: 'コード', Tipo: '種類', Da: '始点', 'cable-end|A': '終点', 'Da Zona': '始点ゾーン', 'A Zona': '終点ゾーン', 'plural|{n} cavi': { other: 'ケーブル {n} 本' } },
  ar: {
    Codice: 'الرمز',
    Tipo: 'النوع',
    Da: 'من',
    'cable-end|A': 'إلى',
    'Da Zona': 'من المنطقة',
    'A Zona': 'إلى المنطقة',
    'plural|{n} cavi': { zero: 'لا كابلات', one: 'كابل واحد', two: 'كابلان', few: '{n} كابلات', many: '{n} كابلًا', other: '{n} كابل' },
  },
};

const SCRIPTS_THE_TYPEFACE_LACKS = /[\u0590-\u08FF\uFB1D-\uFDFF\uFE70-\uFEFF\u0900-\u097F\u0E00-\u0E7F\u3040-\u30FF\u3400-\u9FFF\uAC00-\uD7AF\uFFFD]/u;

describe.skipIf(inject('backendUrl') === null)('the Cable Schedule PDF in a language the typeface cannot write', () => {
  let browser: Browser;
  beforeAll(async () => {
    browser = await launchBrowser();
  });
  afterAll(async () => {
    await browser?.close();
  });

  it.each(['ja', 'ar'])('%s: the screen shows the table, the PDF reads back in English with every glyph in the embedded typeface', async (id) => {
    const context = await newRunContext(browser, { viewport: VIEWPORT, acceptDownloads: true });
    await context.route(new RegExp(`/locales/${id}-[\\w-]{8}\\.js$`), (route) =>
      route.fulfill({ contentType: 'text/javascript', body: `export default Object.freeze(${JSON.stringify(FIXTURE_TABLES[id])});` }),
    );
    const page = await context.newPage();
    await page.goto(inject('webUrl'));
    await signUpWithProject(page, `pdf-${id}`);
    await chooseLanguage(page, id);
    await openProjectView(page, 'cableList');
    await page.locator('[role="columnheader"]', { hasText: FIXTURE_TABLES[id].Codice as string }).first().waitFor();

    await page.locator('[data-role="export-menu"]').click();
    await page.locator('[data-role="view-command-cableList:export"]').click();
    const download = page.waitForEvent('download', { timeout: 90_000 });
    await page.locator('[data-role="export-dialog"] [data-role="export-pdf"]').click();
    const file = (await (await download).path())!;
    expect(() => qpdfCheck(file)).not.toThrow();
    const text = pdfText(file);
    for (const english of ['Code', 'Type', 'From', 'To', 'From zone', 'To zone', 'LAN-001']) expect(text).toContain(english);
    expect(text.match(SCRIPTS_THE_TYPEFACE_LACKS)).toBeNull();
    const fonts = fontsOfTextOperators(file);
    expect(fonts.length).toBeGreaterThan(0);
    expect(fonts.filter((name) => !name.includes('Inter'))).toEqual([]);
    await context.close();
  }, 180_000);
});

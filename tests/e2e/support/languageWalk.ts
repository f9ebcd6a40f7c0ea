import fs from 'node:fs';
import path from 'node:path';
import type { Page } from 'playwright-core';
import { backupFileText, smallSchematicBundle } from '../../../src/components/Canvas/testing/schematicProjects';
import { textDirection } from '../../../src/i18n/languages';
import { PASSWORD, signUp, uniqueEmail } from './accounts';

// A user's walk through the screens in another interface language, with selectors that hold in
// every language (the roles and data attributes of the controls, never their texts). The
// end-to-end walk checks what it finds; reviewers of a table take the screenshots.

export const PROJECT_NAME = 'Teatro';

/** Signs a new user up (in Italian, the language of a fresh device) and imports the small stage project. */
export async function signUpWithProject(page: Page, tag: string): Promise<string> {
  const email = uniqueEmail(tag);
  await signUp(page, email);
  await page.getByRole('heading', { name: 'Progetti' }).waitFor();
  const chooser = page.waitForEvent('filechooser');
  await page.getByRole('button', { name: 'Importa progetto' }).click();
  await (await chooser).setFiles({ name: `${PROJECT_NAME}.quorl`, mimeType: 'application/json', buffer: Buffer.from(await backupFileText(PROJECT_NAME, smallSchematicBundle())) });
  await page.locator('[data-role="leave-project"]').waitFor();
  await leaveProject(page);
  return email;
}

export async function leaveProject(page: Page) {
  await page.locator('[data-role="leave-project"]').click();
  await page.locator('.dashboard').waitFor();
}

async function openAccountEntry(page: Page, section: string) {
  await page.locator('.account-button').click();
  await page.locator(`[role="menuitem"][data-section="${section}"]`).click();
}

export async function openPreferences(page: Page) {
  await openAccountEntry(page, 'preferences');
  await page.locator('.preferences-view').waitFor();
}

/** Chooses the language in Preferences as a user does; the page reloads in it. */
export async function chooseLanguage(page: Page, id: string) {
  await openPreferences(page);
  const option = page.locator(`[data-language="${id}"] input[name="ui-language"]`);
  if (await option.isChecked()) return;
  await Promise.all([page.waitForEvent('load'), option.click()]);
  await page.locator('.dashboard').waitFor();
}

export async function openSection(page: Page, section: string, ready: string) {
  await page.locator(`.dashboard-nav [data-section="${section}"]`).click();
  await page.locator(ready).first().waitFor();
}

export async function openProjectList(page: Page) {
  await openSection(page, 'projects', '.project-row');
}

export async function openHelpIndex(page: Page) {
  await openSection(page, 'support', '.support-view');
  await page.locator('#support-tab-docs').click();
  await page.locator('[data-role="help-area"]').first().waitFor();
}

export async function openProjectView(page: Page, view: 'schematic' | 'cableList') {
  if ((await page.locator('[data-role="leave-project"]').count()) === 0) {
    await openProjectList(page);
    await page.locator('.project-row__name', { hasText: PROJECT_NAME }).first().click();
    await page.locator('[data-role="leave-project"]').waitFor();
  }
  await page.locator(`nav [data-view="${view}"], aside [data-view="${view}"]`).first().click();
  if (view === 'schematic') await page.locator('[data-role="schematic-canvas"]').waitFor();
  else await page.locator('[data-role="cable-list"]').waitFor();
}

export async function signOut(page: Page) {
  await page.locator('.account-button').click();
  await page.locator('[role="menuitem"][data-role="sign-out"]').click();
  await page.locator('[data-role="auth-screen"]').waitFor();
}

/** Signs in again on the sign-in screen, whatever its language. */
export async function signInAgain(page: Page, email: string) {
  const form = page.locator('form[data-mode="login"]');
  await form.locator('input[type="email"]').fill(email);
  await form.locator('input[type="password"]').fill(PASSWORD);
  await form.locator('button[type="submit"]').click();
  await page.locator('.dashboard').waitFor();
}

export interface ScreenReport {
  lang: string;
  dir: string;
  /** How far the page reaches past the window sideways, in pixels. */
  overflow: number;
  /** Controls and headings whose text does not fit: "tag: text". */
  clipped: string[];
  /** Visible texts of more than 20 characters that are English values. */
  english: string[];
  /** In a right-to-left page: whether the navigation sits at the right half of the window. */
  navigationAtEnd: boolean | null;
  /** Elements marked as left-to-right runs. */
  leftToRightRuns: number;
}

/** What the current screen shows, measured in the page. `englishValues` null skips the English check. */
export function measureScreen(page: Page, englishValues: readonly string[] | null): Promise<ScreenReport> {
  return page.evaluate((english) => {
    const shown = (element: Element) => {
      const box = element.getBoundingClientRect();
      if (box.width === 0 || box.height === 0) return false;
      const style = getComputedStyle(element);
      return style.visibility !== 'hidden' && style.display !== 'none';
    };
    const label = (element: Element) => `${element.tagName.toLowerCase()}: ${(element as HTMLElement).innerText.trim().slice(0, 80)}`;
    const clipped = [...document.querySelectorAll('button, [role="tab"], [role="menuitem"], label, h1, h2, h3, h4, h5, h6')]
      .filter((element) => shown(element) && element.clientWidth > 0 && element.scrollWidth > element.clientWidth + 1)
      .filter((element) => (element as HTMLElement).innerText.trim() !== '')
      .map(label);
    const root = document.documentElement;
    const englishTexts = new Set(english ?? []);
    const englishShown: string[] = [];
    if (english) {
      const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
      for (let node = walker.nextNode(); node; node = walker.nextNode()) {
        const text = (node.nodeValue ?? '').trim();
        // Content marked as another language (help written in English) is English on purpose.
        const marked = node.parentElement?.closest('[lang]')?.getAttribute('lang');
        if (marked !== root.lang) continue;
        if (text.length > 20 && englishTexts.has(text) && node.parentElement && shown(node.parentElement)) englishShown.push(text);
      }
    }
    const nav = document.querySelector('.dashboard-nav, .nav-sidebar, .workspace nav');
    const navBox = nav && shown(nav) ? nav.getBoundingClientRect() : null;
    return {
      lang: root.lang,
      dir: root.dir,
      overflow: Math.max(0, root.scrollWidth - root.clientWidth),
      clipped,
      english: [...new Set(englishShown)],
      navigationAtEnd: root.dir === 'rtl' && navBox ? navBox.left + navBox.width / 2 > window.innerWidth / 2 : null,
      leftToRightRuns: document.querySelectorAll('[data-ltr]').length,
    };
  }, englishValues);
}

export const expectedDirection = (id: string) => textDirection(id);

export interface ScreenShot {
  screen: string;
  file: string;
}

/**
 * The main screens of a signed-in user with the small stage project, in the current language,
 * each saved as `<outDir>/<id>-<screen>.png`. Returns what it saved, in walk order; `visit` sees
 * every screen before its picture is taken.
 */
export async function screenshotMainScreens(
  page: Page,
  id: string,
  outDir: string,
  visit: (screen: string) => Promise<void> = async () => undefined,
): Promise<ScreenShot[]> {
  fs.mkdirSync(outDir, { recursive: true });
  const shots: ScreenShot[] = [];
  const take = async (screen: string) => {
    await visit(screen);
    const file = path.join(outDir, `${id}-${screen}.png`);
    await page.screenshot({ path: file });
    shots.push({ screen, file });
  };
  await openProjectList(page);
  await take('dashboard');
  await openPreferences(page);
  await take('preferences');
  await openHelpIndex(page);
  await take('help-index');
  await page.locator('#support-tab-problem').click();
  await take('support');
  await openProjectView(page, 'schematic');
  await take('system-schematic');
  await openProjectView(page, 'cableList');
  await take('cable-schedule');
  await leaveProject(page);
  return shots;
}

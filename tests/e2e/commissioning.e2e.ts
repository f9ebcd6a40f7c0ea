import { afterAll, beforeAll, describe, expect, inject, it } from 'vitest';
import type { Browser, Page } from 'playwright-core';
import { launchBrowser } from './support/browser';
import { freshPage, signUp, uniqueEmail } from './support/session';

// Site issues of a project as a new user meets them in `./run web`: a project file that carries
// them is imported from the dashboard, and the project search lists each with its status.
const SITE_PROJECT = {
  devices: [],
  connections: [],
  issues: [
    { id: 'issue-e2e-1', number: 1, title: 'Cavo HDMI danneggiato', status: 'open', priority: 'normal', links: [], comments: [], history: [] },
    { id: 'issue-e2e-2', number: 2, title: 'Rack senza alimentazione', status: 'blocked', priority: 'critical', links: [], comments: [], history: [] },
  ],
  attachments: [],
};

describe.skipIf(inject('backendUrl') === null)('site issues in the project search', () => {
  let browser: Browser;
  beforeAll(async () => {
    browser = await launchBrowser();
  });
  afterAll(async () => {
    await browser?.close();
  });

  const projectsHeading = (page: Page) => page.getByRole('heading', { name: 'Progetti' });

  async function searchIssue(page: Page, query: string, id: string): Promise<string> {
    await page.keyboard.press('Control+K');
    await page.getByRole('searchbox', { name: 'Cerca' }).fill(query);
    const row = page.locator(`[data-result="issue:${id}"]`);
    await row.waitFor();
    const text = (await row.locator('.palette__main').innerText()).replace(/\s+/g, ' ').trim();
    await page.keyboard.press('Escape');
    return text;
  }

  it('an imported project lists its issues with their status, and still does after leaving and reopening it', async () => {
    const { context, page } = await freshPage(browser, { viewport: { width: 1300, height: 860 } });
    await signUp(page, uniqueEmail('issues'));
    await projectsHeading(page).waitFor();

    const chooser = page.waitForEvent('filechooser');
    await page.getByRole('button', { name: 'Importa progetto' }).click();
    await (await chooser).setFiles({ name: 'Cantiere.json', mimeType: 'application/json', buffer: Buffer.from(JSON.stringify(SITE_PROJECT)) });
    await page.getByTitle('Cronologia', { exact: true }).waitFor();

    expect(await searchIssue(page, '#2', 'issue-e2e-2')).toBe('#2 Rack senza alimentazione Bloccata');
    expect(await searchIssue(page, 'hdmi', 'issue-e2e-1')).toBe('#1 Cavo HDMI danneggiato Aperta');

    await page.getByTitle('Progetti').click();
    await projectsHeading(page).waitFor();
    await page.getByRole('button', { name: 'Cantiere', exact: true }).click();
    await page.getByTitle('Cronologia', { exact: true }).waitFor();
    expect(await searchIssue(page, '#2', 'issue-e2e-2')).toBe('#2 Rack senza alimentazione Bloccata');
    await context.close();
  });
});

import { afterAll, beforeAll, describe, expect, inject, it } from 'vitest';
import type { Browser, Page } from 'playwright-core';
import { launchBrowser } from './support/browser';
import { must } from './support/api';
import { ownerAndColleagueWithCloudProject, THEATRE_PROJECT } from './support/organizationProject';
import { backendLinkOf } from './support/session';

// Before picking which copy to keep, the person a conflict asks reads what differs: the owner and
// an editor change one cable's length on their own pages at once, and the page that is asked
// compares its copy with the cloud's from the conflict dialog.

const length = (page: Page) => page.locator('[data-role="cable-table"] [data-row-id="cbl-1"]').getByRole('textbox', { name: 'Lunghezza (m)' });
const status = (page: Page) => page.locator('[data-role="sync-status-text"]').textContent();
const presence = (page: Page) => page.locator('[data-role="presence-list"]').getAttribute('data-count');

async function openSchedule(page: Page) {
  await page.locator('nav, aside').getByRole('button', { name: 'Cable Schedule' }).click();
  await page.locator('[data-role="cable-list"]').waitFor();
}

async function setLength(page: Page, value: string) {
  await length(page).fill(value);
  await length(page).blur();
}

describe.skipIf(inject('backendUrl') === null)('the conflict dialog compares the two copies in Chromium', () => {
  let browser: Browser;
  beforeAll(async () => {
    browser = await launchBrowser();
  });
  afterAll(async () => {
    await browser?.close();
  });

  it('one cable changed on both pages: the asked page sees that length, the cloud\'s against its own', async () => {
    const { owner, colleague, api, other, row, saved } = await ownerAndColleagueWithCloudProject(browser, {
      organization: 'Impianti Rossi',
      emailPrefix: 'compare',
      project: THEATRE_PROJECT,
      projectName: 'Teatro',
    });
    must(await api.client.from('project_members').upsert({ project_id: saved.id, user_id: other.userId, role: 'editor' }, { onConflict: 'project_id,user_id' }).select('user_id'));

    await colleague.page.reload();
    const cloudRow = colleague.page.locator(`[data-cloud-project-id="${saved.id}"]`);
    await expect.poll(() => cloudRow.textContent(), { timeout: 20_000 }).toContain('Editor');
    await cloudRow.getByRole('button', { name: 'Apri' }).click();
    await openSchedule(colleague.page);
    await row.getByRole('button', { name: 'Teatro', exact: true }).click();
    await openSchedule(owner.page);
    const pages = [owner.page, colleague.page];
    for (const page of pages) {
      await expect.poll(() => presence(page), { timeout: 20_000 }).toBe('2');
      await expect.poll(() => status(page), { timeout: 30_000 }).toBe('Sincronizzato');
    }

    const typed = ['31', '32'];
    await Promise.all(pages.map((page, i) => setLength(page, typed[i])));
    const dialogs = pages.map((page) => page.locator('[data-role="sync-conflict-dialog"], [data-role="sync-changed-dialog"]'));
    await expect.poll(async () => (await dialogs[0].count()) + (await dialogs[1].count()), { timeout: 30_000 }).toBeGreaterThan(0);
    const asked = (await dialogs[0].count()) > 0 ? 0 : 1;
    const dialog = dialogs[asked];
    const cloudLength = async () => {
      const bundle = must(await api.client.from('projects').select('project_bundle').eq('id', saved.id).single()) as { project_bundle: { connections: Array<{ lengthMeters?: number }> } };
      return bundle.project_bundle.connections[0].lengthMeters;
    };
    // The other page's edit is the one the cloud holds.
    expect(String(await cloudLength())).toBe(typed[1 - asked]);

    // Without a line to the backend the comparison says why, and shows nothing half-loaded.
    const compare = dialog.locator('[data-role="conflict-compare"]');
    expect(await compare.textContent()).toBe('Confronta versione locale e cloud');
    const link = backendLinkOf(asked === 0 ? owner.context : colleague.context);
    link.cut();
    await compare.click();
    await expect.poll(() => dialog.locator('.conflict-comparison [role="alert"]').count(), { timeout: 20_000 }).toBe(1);
    expect(await dialog.locator('[data-role="revision-diff"]').count()).toBe(0);
    link.restore();

    // Back online: this device's copy against the cloud's, the one cable and its two lengths.
    await compare.click();
    const diff = dialog.locator('[data-role="revision-diff"]');
    await diff.waitFor({ timeout: 20_000 });
    expect(await dialog.locator('.conflict-comparison [role="alert"]').count()).toBe(0);
    expect(await diff.locator('h3').textContent()).toBe('Questo dispositivo rispetto al cloud: +0 · −0 · ~1');
    expect(await diff.locator('[data-group]').evaluateAll((groups) => groups.map((g) => g.getAttribute('data-group')))).toEqual(['connections']);
    await diff.locator('[data-group="connections"] button').first().click();
    const changed = diff.locator('[data-group="connections"] [data-kind="changed"]');
    expect(await changed.count()).toBe(1);
    expect(await changed.textContent()).toContain('PA-01');
    expect(await changed.locator('.revision-diff__fields li').allTextContents()).toEqual([`Lunghezza (m): ${typed[1 - asked]} → ${typed[asked]}`]);

    // The choice is still the user's: keeping the cloud's copy closes the dialog with its length.
    await dialog.getByRole('button', { name: 'Scarica cloud' }).click();
    await expect.poll(() => dialog.count(), { timeout: 20_000 }).toBe(0);
    await expect.poll(() => length(pages[asked]).inputValue(), { timeout: 20_000 }).toBe(typed[1 - asked]);

    await owner.context.close();
    await colleague.context.close();
  }, 180_000);
});

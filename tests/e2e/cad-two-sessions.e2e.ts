import { afterAll, beforeAll, describe, expect, inject, it } from 'vitest';
import type { Browser, Page } from 'playwright-core';
import { must } from './support/api';
import { launchBrowser } from './support/browser';
import { deleteWallsByCrossing, drawingCanvas, importCadDxf, layerCount, saveProjectToCloud } from './support/cadEditing';
import { openDeviceLayout, planItems } from './support/deviceLayout';
import { clickCanvasAt } from './support/plans';
import { ownerAndColleagueInOrganization } from './support/organizationProject';

// One cloud plan edited by two people at once, as they reach it in `./run web`: the owner nudges
// a traced zone and the colleague sees it moved, the colleague duplicates it and the owner gets
// the copy, the owner undoes the nudge and both keep the copy, then the owner deletes imported
// entities and the colleague's plan loses them too.

const zonePoints = (page: Page, name: string) =>
  page.locator('[data-role="cad-item"][data-traced="zone"]', { has: page.locator('text', { hasText: new RegExp(`^${name}$`) }) }).locator('polygon').getAttribute('points');
const zoneNames = async (page: Page) => (await page.locator('[data-role="cad-item"][data-traced="zone"] text').allTextContents()).sort();

/** Clicks a zone's outline as a user does with the hand tool, which selects it for editing. */
async function pressZone(page: Page, name: string) {
  await page.locator('[data-role="tool-rail"] [data-tool="pan"]').click();
  const outline = page.locator('[data-role="cad-item"][data-traced="zone"]', { has: page.locator('text', { hasText: new RegExp(`^${name}$`) }) }).locator('polygon');
  await outline.dispatchEvent('pointerdown', { button: 0, pointerId: 1, isPrimary: true });
  // Released where it was pressed: a press left held would drag the zone with the next pointer move.
  await outline.dispatchEvent('pointerup', { button: 0, pointerId: 1, isPrimary: true });
  await page.locator('[data-role="cad-item"][data-selected="true"][data-traced="zone"]').waitFor();
  await page.locator('[data-role="cad-properties"]').waitFor();
}

describe.skipIf(inject('backendUrl') === null)('a cloud plan edited in two sessions, in Chromium', () => {
  let browser: Browser;
  beforeAll(async () => {
    browser = await launchBrowser();
  });
  afterAll(async () => {
    await browser?.close();
  });

  it("a nudge, a colleague's copy of the zone, the owner's undo and an entity deletion reach the other session", async () => {
    const { owner, colleague, api, other } = await ownerAndColleagueInOrganization(browser, {
      organization: 'Studio Piani',
      emailPrefix: 'cad',
      viewport: { width: 1500, height: 950 },
    });
    const errors: string[] = [];
    for (const { page } of [owner, colleague]) page.on('pageerror', (error) => errors.push(error.message));

    // The owner makes the project, saves it to the cloud, imports the plan and traces a zone.
    await owner.page.reload();
    await owner.page.getByRole('button', { name: '+ Nuovo progetto' }).click();
    await owner.page.getByPlaceholder('Nome progetto...').fill('Uffici');
    await owner.page.getByRole('button', { name: 'Crea', exact: true }).click();
    await owner.page.locator('[data-role="project-toolbar"]').waitFor();
    await owner.page.getByTitle('Progetti').click();
    await saveProjectToCloud(owner.page, 'Uffici', 'Studio Piani');
    await owner.page.getByRole('button', { name: 'Uffici', exact: true }).click();
    await openDeviceLayout(owner.page);
    await importCadDxf(owner.page, 'uffici.dxf');
    await owner.page.locator('[data-role="tool-rail"] [data-tool="zone-trace"]').click();
    await owner.page.getByRole('button', { name: '+ Traccia nuova zona' }).click();
    // Corners at fractions of the canvas, which frames the room (the far layer's line stays out of view).
    for (const [fx, fy] of [[0.3, 0.35], [0.45, 0.35], [0.45, 0.65], [0.3, 0.65]]) await clickCanvasAt(owner.page, fx, fy);
    await owner.page.locator('[data-role="draft-name"]').fill('Sala');
    await owner.page.getByRole('button', { name: '✓ Chiudi e salva zona' }).click();
    await expect.poll(() => planItems(owner.page, 'zone').count()).toBe(1);

    // The colleague opens the same plan from the cloud list.
    const saved = must(await api.client.from('projects').select('id').eq('name', 'Uffici').single()) as { id: string };
    must(await api.client.from('project_members').insert({ project_id: saved.id, user_id: other.userId, role: 'editor' }).select('project_id'));
    await colleague.page.reload();
    await colleague.page.locator(`[data-cloud-project-id="${saved.id}"]`).getByRole('button', { name: 'Apri' }).click();
    await colleague.page.locator('[data-role="project-toolbar"]').waitFor();
    await openDeviceLayout(colleague.page);
    await colleague.page.locator('[data-role="drawing-row"]', { hasText: 'uffici.dxf' }).locator('.device-layout__drawing-name').click();
    await expect.poll(() => drawingCanvas(colleague.page).getAttribute('data-geometry-status'), { timeout: 30_000 }).toBe('ready');
    await expect.poll(() => planItems(colleague.page, 'zone').count(), { timeout: 30_000 }).toBe(1);
    const traced = (await zonePoints(owner.page, 'Sala'))!;
    await expect.poll(() => zonePoints(colleague.page, 'Sala')).toBe(traced);

    // The owner nudges the zone one grid step; the colleague sees it moved.
    await pressZone(owner.page, 'Sala');
    await drawingCanvas(owner.page).hover();
    await owner.page.keyboard.press('ArrowRight');
    await expect.poll(() => zonePoints(owner.page, 'Sala')).not.toBe(traced);
    const nudged = (await zonePoints(owner.page, 'Sala'))!;
    await expect.poll(() => zonePoints(colleague.page, 'Sala'), { timeout: 30_000 }).toBe(nudged);

    // The colleague duplicates it; the owner gets the copy.
    await pressZone(colleague.page, 'Sala');
    await drawingCanvas(colleague.page).hover();
    await colleague.page.keyboard.press('Control+d');
    await expect.poll(() => zoneNames(colleague.page)).toEqual(['Sala', 'Sala (copia)']);
    await expect.poll(() => zoneNames(owner.page), { timeout: 30_000 }).toEqual(['Sala', 'Sala (copia)']);

    // The owner undoes the nudge: the zone goes back in both sessions, and both keep the copy.
    await drawingCanvas(owner.page).hover();
    await owner.page.keyboard.press('Control+z');
    await expect.poll(() => zonePoints(owner.page, 'Sala')).toBe(traced);
    await expect.poll(() => zonePoints(colleague.page, 'Sala'), { timeout: 30_000 }).toBe(traced);
    expect(await zoneNames(owner.page)).toEqual(['Sala', 'Sala (copia)']);
    expect(await zoneNames(colleague.page)).toEqual(['Sala', 'Sala (copia)']);

    // The owner deletes walls of the plan; the colleague's plan loses them too.
    await owner.page.keyboard.press('Escape');
    const picked = await deleteWallsByCrossing(owner.page);
    await expect.poll(() => layerCount(colleague.page, 'MURI'), { timeout: 30_000 }).toBe(String(5 - picked));
    expect(errors).toEqual([]);
    await owner.context.close();
    await colleague.context.close();
  }, 300_000);
});

import fs from 'node:fs';
import { afterAll, beforeAll, describe, expect, inject, it } from 'vitest';
import type { Browser, Page } from 'playwright-core';
import { apiClientAs, must } from './support/api';
import { launchBrowser } from './support/browser';
import { freshPage, signUp, uniqueEmail } from './support/session';
import { clickCanvasAt } from './support/plans';
import { deleteWallsByCrossing, drawingCanvas as canvas, importCadDxf, layerCount, saveProjectToCloud } from './support/cadEditing';

// Editing a plan as a new user does in `./run web`: a DXF imported into a new cloud project (its
// geometry in a file of the file service, which entity deletions are keyed by), a stray
// layer cleaned, a dimension drawn with three snapped clicks, nudged, duplicated, undone and
// redone, and imported entities deleted by a crossing selection, brought back, deleted again and
// still deleted after a reload. A local project keeps its plan in a file of the device's cache the
// same way: deletions work there too, last over a reload, and the exported JSON holds the plan inline
// and, imported again, moves it back out with its deletion; saved to the cloud, the plan goes up
// to the file service and the deletion follows it.

describe.skipIf(inject('backendUrl') === null)('editing a floor plan, in Chromium', () => {
  let browser: Browser;
  beforeAll(async () => {
    browser = await launchBrowser();
  });
  afterAll(async () => {
    await browser?.close();
  });

  const dimensions = (page: Page) => page.locator('[data-role="cad-item"][data-key^="dimension:"]');

  /** A crossing selection over the walls deleted, undone and redone: how many it picked. */
  async function deleteCrossingSelection(page: Page): Promise<number> {
    const picked = await deleteWallsByCrossing(page);
    await page.getByRole('button', { name: '↩ Annulla CAD' }).click();
    await expect.poll(() => layerCount(page, 'MURI')).toBe('5');
    await page.getByRole('button', { name: '↪ Ripeti CAD' }).click();
    await expect.poll(() => layerCount(page, 'MURI')).toBe(String(5 - picked));
    return picked;
  }

  /** Back to the project list, a reload, and the project's plan opened again on Device Layout. */
  async function reloadAndReopen(page: Page, project: string, plan: string) {
    await page.getByTitle('Progetti').click();
    await page.getByRole('heading', { name: 'Progetti' }).waitFor();
    await page.reload();
    await page.getByRole('heading', { name: 'Progetti' }).waitFor();
    await page.getByRole('button', { name: project, exact: true }).click();
    await page.locator('nav, aside').getByRole('button', { name: 'Device Layout' }).click();
    await page.locator('[data-role="drawing-row"]', { hasText: plan }).locator('.device-layout__drawing-name').click();
  }
  /** Every stored project's plans as the device's project records hold them: inline entities and file id. */
  const storedPlans = (page: Page) =>
    page.evaluate(
      () =>
        new Promise<Array<{ inline: number; geometryFileId: unknown }>>((resolve, reject) => {
          const request = indexedDB.open('ra-rivedirud-projects');
          request.onerror = () => reject(request.error);
          request.onsuccess = () => {
            const all = request.result.transaction('projectData', 'readonly').objectStore('projectData').getAll();
            all.onerror = () => reject(all.error);
            all.onsuccess = () => {
              request.result.close();
              const records = all.result as Array<{ data?: { drawings?: Array<{ vectorEntities?: unknown[]; geometryFileId?: unknown }> } }>;
              resolve(records.flatMap((r) => (r.data?.drawings ?? []).map((d) => ({ inline: d.vectorEntities?.length ?? 0, geometryFileId: d.geometryFileId }))));
            };
          };
        }),
    );

  it('cleans a stray layer, draws, snaps, nudges, duplicates, undoes a dimension and deletes entities with their own undo', async () => {
    const { context, page } = await freshPage(browser, { viewport: { width: 1500, height: 950 } });
    const pageErrors: string[] = [];
    page.on('pageerror', (error) => pageErrors.push(error.message));
    const email = uniqueEmail('cad');
    await signUp(page, email);
    await page.getByRole('heading', { name: 'Progetti' }).waitFor();
    const api = await apiClientAs(email);
    must(await api.client.rpc('create_organization', { p_name: 'Studio CAD' }));
    await page.reload();
    await page.getByRole('button', { name: '+ Nuovo progetto' }).click();
    await page.getByPlaceholder('Nome progetto...').fill('Sede');
    await page.getByRole('button', { name: 'Crea', exact: true }).click();
    await page.locator('[data-role="project-toolbar"]').waitFor();
    await page.getByTitle('Progetti').click();
    await saveProjectToCloud(page, 'Sede', 'Studio CAD');
    await page.getByRole('button', { name: 'Sede', exact: true }).click();
    await page.locator('nav, aside').getByRole('button', { name: 'Device Layout' }).click();
    await importCadDxf(page, 'sede.dxf');

    // The far layer is flagged and, with the empty one, hidden by the cleanup.
    const far = page.locator('[data-role="layer-row"][data-layer="LONTANO"]');
    await far.getByText('⚠ Outlier').waitFor();
    await page.locator('[data-role="layer-row"][data-layer="VUOTO"]').getByText('Vuoto', { exact: true }).waitFor();
    await page.locator('[data-role="layer-cleanup"]').click();
    await expect.poll(() => far.locator('input[type="checkbox"]').first().isChecked()).toBe(false);
    expect(await page.locator('[data-role="layer-row"][data-layer="VUOTO"] input[type="checkbox"]').first().isChecked()).toBe(false);
    expect(await page.locator('[data-role="layer-row"][data-layer="MURI"] input[type="checkbox"]').first().isChecked()).toBe(true);

    // A dimension in three clicks; with a grid of 10 drawing units (a few pixels at this zoom) every
    // click lies within the snap tolerance of a grid point, so both ends land on it.
    await page.locator('[data-role="cad-grid-step"]').selectOption('10');
    await page.locator('[data-role="tool-rail"] [data-tool="dimension"]').click();
    await page.locator('[data-role="zoom-readout"]').getByText('· Quota: clicca il primo punto').waitFor();
    await clickCanvasAt(page, 0.33, 0.52);
    await page.locator('[data-role="zoom-readout"]').getByText('· Quota: clicca il secondo punto').waitFor();
    await clickCanvasAt(page, 0.61, 0.52);
    await page.locator('[data-role="zoom-readout"]').getByText('· Quota: clicca dove posizionare la linea di quota (Esc per annullare)').waitFor();
    await clickCanvasAt(page, 0.47, 0.42);
    await expect.poll(() => dimensions(page).count()).toBe(1);
    const label = (await page.locator('[data-role="cad-dimension-text"]').first().textContent())!;
    expect(label).toMatch(/^[1-9]\d*0 u$/);
    await page.locator('[data-role="cad-properties"]').getByText('Quota · quota').waitFor();
    expect(await page.locator('[data-role="cad-selection-count"]').textContent()).toBe('1 selezionato');

    // Undo takes the dimension away, redo brings it back (no entity deletion to undo yet).
    await page.keyboard.press('Control+z');
    await expect.poll(() => dimensions(page).count()).toBe(0);
    await page.keyboard.press('Control+Shift+z');
    await expect.poll(() => dimensions(page).count()).toBe(1);

    // Selected again with the pointer, nudged by one grid step, duplicated.
    await page.locator('[data-role="tool-rail"] [data-tool="pan"]').click();
    await page.locator('[data-role="cad-dimension-text"]').first().dispatchEvent('pointerdown', { button: 0, pointerId: 1, isPrimary: true });
    await page.locator('[data-role="cad-item"][data-selected="true"]').waitFor();
    const x = page.locator('[data-role="cad-properties"] [data-role="cad-x"]');
    const y = page.locator('[data-role="cad-properties"] [data-role="cad-y"]');
    const before = Number((await x.inputValue()).replace(',', '.'));
    expect([before % 10, Number((await y.inputValue()).replace(',', '.')) % 10]).toEqual([0, 0]);
    await canvas(page).hover();
    await page.keyboard.press('ArrowRight');
    await expect.poll(async () => Number((await x.inputValue()).replace(',', '.'))).toBe(before + 10);
    await page.keyboard.press('Control+d');
    await expect.poll(() => dimensions(page).count()).toBe(2);
    await page.keyboard.press('Control+z');
    await expect.poll(() => dimensions(page).count()).toBe(1);
    // The copy was the selection; with it gone the properties box closes. The nudge is undone next.
    await page.locator('[data-role="cad-properties"]').waitFor({ state: 'detached' });
    await page.keyboard.press('Control+z');
    await page.locator('[data-role="cad-dimension-text"]').first().dispatchEvent('pointerdown', { button: 0, pointerId: 1, isPrimary: true });
    await expect.poll(async () => Number((await x.inputValue()).replace(',', '.'))).toBe(before);

    // Imported entities: a crossing selection (right to left) deleted; its own undo brings it back.
    await page.keyboard.press('Escape');
    const picked = await deleteCrossingSelection(page);

    // The deletion and the dimension stay after a reload.
    await reloadAndReopen(page, 'Sede', 'sede.dxf');
    await expect.poll(() => layerCount(page, 'MURI')).toBe(String(5 - picked));
    await expect.poll(() => dimensions(page).count()).toBe(1);
    expect(pageErrors).toEqual([]);
    await context.close();
  }, 240_000);

  it('deletes imported entities in a local project, keeps the deletion over a reload, exports the plan inline, moves it out again on import and up on a cloud save', async () => {
    const { context, page } = await freshPage(browser, { viewport: { width: 1500, height: 950 }, acceptDownloads: true });
    const pageErrors: string[] = [];
    page.on('pageerror', (error) => pageErrors.push(error.message));
    const email = uniqueEmail('cad-local');
    await signUp(page, email);
    await page.getByRole('heading', { name: 'Progetti' }).waitFor();
    await page.getByRole('button', { name: '+ Nuovo progetto' }).click();
    await page.getByPlaceholder('Nome progetto...').fill('Magazzino');
    await page.getByRole('button', { name: 'Crea', exact: true }).click();
    await page.locator('[data-role="project-toolbar"]').waitFor();
    await page.locator('nav, aside').getByRole('button', { name: 'Device Layout' }).click();

    // The entities come from a geometry file, not from the project record.
    await importCadDxf(page, 'magazzino.dxf');

    const picked = await deleteCrossingSelection(page);

    await reloadAndReopen(page, 'Magazzino', 'magazzino.dxf');
    await expect.poll(() => canvas(page).getAttribute('data-geometry-status')).toBe('ready');
    await expect.poll(() => layerCount(page, 'MURI')).toBe(String(5 - picked));

    // The exported project carries the six entities inline and the deletion beside them.
    await page.locator('[data-role="export-menu"]').click();
    const download = page.waitForEvent('download');
    await page.getByRole('menuitem', { name: '⬇ Esporta progetto (.json)', exact: true }).click();
    const project = JSON.parse(fs.readFileSync((await (await download).path())!, 'utf8'));
    expect(project.drawings).toHaveLength(1);
    const [plan] = project.drawings;
    expect(plan.vectorEntities).toHaveLength(6);
    expect(plan.geometryFileId).toBeNull();
    expect(plan.cadEdits.geometryFileId).toMatch(/^local-geometry-[0-9a-f]{64}$/);
    expect(plan.cadEdits.deletedEntityRanges.flat().length).toBeGreaterThan(0);
    const exported = fs.readFileSync((await (await download).path())!);

    // Imported again as a new project, the inline plan moves out into the cache once, under the
    // same content key, so its deletion still counts; no stored record keeps an entity list.
    await page.getByTitle('Progetti').click();
    await page.getByRole('heading', { name: 'Progetti' }).waitFor();
    const projectFile = page.waitForEvent('filechooser');
    await page.getByRole('button', { name: 'Importa progetto' }).click();
    await (await projectFile).setFiles({ name: 'Copia.json', mimeType: 'application/json', buffer: exported });
    await page.locator('[data-role="project-toolbar"]').waitFor();
    await page.locator('nav, aside').getByRole('button', { name: 'Device Layout' }).click();
    await page.locator('[data-role="drawing-row"]', { hasText: 'magazzino.dxf' }).locator('.device-layout__drawing-name').click();
    await expect.poll(() => canvas(page).getAttribute('data-geometry-status')).toBe('ready');
    await expect.poll(() => layerCount(page, 'MURI')).toBe(String(5 - picked));
    await expect
      .poll(async () => (await storedPlans(page)).map((p) => [p.inline, String(p.geometryFileId).startsWith('local-geometry-')]), { timeout: 20_000 })
      .toEqual([
        [0, true],
        [0, true],
      ]);

    // Saved to the cloud, the first project sends its plan inline; opened, the plan goes up to the
    // file service and its deletion follows it to the new file.
    const api = await apiClientAs(email);
    must(await api.client.rpc('create_organization', { p_name: 'Studio Magazzino' }));
    await page.getByTitle('Progetti').click();
    await page.reload();
    await page.getByRole('heading', { name: 'Progetti' }).waitFor();
    await saveProjectToCloud(page, 'Magazzino', 'Studio Magazzino');
    await page.getByRole('button', { name: 'Magazzino', exact: true }).click();
    await page.locator('nav, aside').getByRole('button', { name: 'Device Layout' }).click();
    await page.locator('[data-role="drawing-row"]', { hasText: 'magazzino.dxf' }).locator('.device-layout__drawing-name').click();
    await expect
      .poll(async () => (await storedPlans(page)).map((p) => [p.inline, String(p.geometryFileId).startsWith('local-geometry-')]).sort(), { timeout: 30_000 })
      .toEqual([
        [0, false],
        [0, true],
      ]);
    await expect.poll(() => canvas(page).getAttribute('data-geometry-status')).toBe('ready');
    await expect.poll(() => layerCount(page, 'MURI')).toBe(String(5 - picked));
    expect(pageErrors).toEqual([]);
    await context.close();
  }, 240_000);
});

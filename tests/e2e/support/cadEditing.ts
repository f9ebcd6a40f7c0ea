// Steps the plan-editing walks share, taken as a user takes them in `./run web`.
import { expect } from 'vitest';
import type { Page } from 'playwright-core';
import { canvasPoint } from './plans';

/** A small DXF: five wall lines on "MURI" making a room split in two, one far line, an empty layer. */
export const CAD_DXF = [
  '0', 'SECTION', '2', 'TABLES',
  '0', 'TABLE', '2', 'LAYER', '70', '3',
  '0', 'LAYER', '2', 'MURI', '70', '0', '62', '7', '6', 'CONTINUOUS',
  '0', 'LAYER', '2', 'LONTANO', '70', '0', '62', '1', '6', 'CONTINUOUS',
  '0', 'LAYER', '2', 'VUOTO', '70', '0', '62', '2', '6', 'CONTINUOUS',
  '0', 'ENDTAB', '0', 'ENDSEC',
  '0', 'SECTION', '2', 'ENTITIES',
  '0', 'LINE', '8', 'MURI', '10', '0', '20', '0', '30', '0', '11', '2000', '21', '0', '31', '0',
  '0', 'LINE', '8', 'MURI', '10', '2000', '20', '0', '30', '0', '11', '2000', '21', '1200', '31', '0',
  '0', 'LINE', '8', 'MURI', '10', '2000', '20', '1200', '30', '0', '11', '0', '21', '1200', '31', '0',
  '0', 'LINE', '8', 'MURI', '10', '0', '20', '1200', '30', '0', '11', '0', '21', '0', '31', '0',
  '0', 'LINE', '8', 'MURI', '10', '1000', '20', '0', '30', '0', '11', '1000', '21', '1200', '31', '0',
  '0', 'LINE', '8', 'LONTANO', '10', '90000', '20', '90000', '30', '0', '11', '90100', '21', '90000', '31', '0',
  '0', 'ENDSEC', '0', 'EOF',
].join('\n');

export const drawingCanvas = (page: Page) => page.locator('[data-role="drawing-canvas"]');

/** The count the "Layer" panel shows for one layer. */
export const layerCount = (page: Page, layer: string) => page.locator(`[data-role="layer-row"][data-layer="${layer}"] .layer-panel__count`).textContent();

/** Imports the DXF above on the open Device Layout page and waits for its six entities. */
export async function importCadDxf(page: Page, name: string) {
  const chooser = page.waitForEvent('filechooser');
  await page.locator('[data-role="import-drawing"]').click();
  await (await chooser).setFiles({ name, mimeType: '', buffer: Buffer.from(CAD_DXF) });
  await page.locator('[data-role="drawing-row"].is-active', { hasText: name }).waitFor();
  await expect.poll(() => drawingCanvas(page).getAttribute('data-entity-count')).toBe('6');
  await expect.poll(() => drawingCanvas(page).getAttribute('data-geometry-status')).toBe('ready');
}

/** Saves a local project to the cloud from the project list (already shown), into the named organization. */
export async function saveProjectToCloud(page: Page, project: string, organization: string) {
  const row = page.locator('li.project-row', { has: page.getByRole('button', { name: project, exact: true }) });
  await row.getByRole('button', { name: '☁ Salva nel cloud' }).click();
  const destination = page.locator('[data-role="save-destination"]');
  await destination.getByRole('radio', { name: organization }).check();
  await destination.getByRole('button', { name: 'Salva' }).click();
  await expect.poll(() => row.locator('[data-role="cloud-badge"]').textContent(), { timeout: 20_000 }).toBe('Cloud aggiornato');
  return row;
}

/** A crossing selection (right to left) over the walls right of the middle, deleted with the Delete key: how many it picked. */
export async function deleteWallsByCrossing(page: Page): Promise<number> {
  await page.locator('[data-role="tool-rail"] [data-tool="select"]').click();
  const from = await canvasPoint(page, 0.75, 0.2);
  const to = await canvasPoint(page, 0.52, 0.8);
  await page.mouse.move(from.x, from.y);
  await page.mouse.down();
  await page.mouse.move((from.x + to.x) / 2, (from.y + to.y) / 2, { steps: 4 });
  await page.mouse.move(to.x, to.y, { steps: 4 });
  await page.mouse.up();
  const count = page.locator('[data-role="entity-selection-count"]');
  await count.waitFor();
  const picked = Number((await count.textContent())!.replace('Selezionate: ', ''));
  expect(picked).toBeGreaterThan(0);
  expect(await layerCount(page, 'MURI')).toBe('5');
  await page.keyboard.press('Delete');
  await expect.poll(() => layerCount(page, 'MURI')).toBe(String(5 - picked));
  return picked;
}

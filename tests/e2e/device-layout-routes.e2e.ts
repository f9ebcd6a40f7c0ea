import { afterAll, beforeAll, describe, expect, inject, it } from 'vitest';
import type { Browser, Page } from 'playwright-core';
import { launchBrowser } from './support/browser';
import { cableEstimate as estimate, layoutCable, selectLayoutCable } from './support/deviceLayout';
import { freshPage, signUp, uniqueEmail } from './support/session';

// Cable routes on a plan as a new user meets them in `./run web`: a project file whose switch and
// camera already stand 5 m apart on a calibrated DXF plan (10 mm per unit) with a wall between
// them on an obstacle layer. The selected cable reads its estimate, also in the Cable Schedule; a
// bend drawn by hand changes it, a shared route traced automatically carries it, automatic tracing
// of the cable goes around the wall, and a reload keeps it.

const base = { zoneId: null, extraZones: [], rotation: 0, onSchematic: true, rackId: null, rackPosition: null, x: 0, y: 0, layoutDrawingId: 'plan-1', layoutRotation: 0, layoutFloorId: null, layoutWidthMm: null, layoutHeightMm: null };
// A wall at x = 300 from y = 0 to y = 600 stands across the straight run from (100, 100) to (500, 400).
const wall = (x1: number, y1: number, x2: number, y2: number) => ({ kind: 'line', layer: 'MURI', x1, y1, x2, y2 });

function projectFile(): string {
  const devices = [
    { ...base, id: 'dev-sw', typeId: 'switch-48p', label: 'Switch core', zone: 'Regia', layoutX: 100, layoutY: 100 },
    { ...base, id: 'dev-cam', typeId: 'ptz-camera', label: 'Camera palco', zone: 'Palco', layoutX: 500, layoutY: 400 },
  ];
  const connections = [{ id: 'cbl-1', code: 'PA-01', type: 'lan', fromDeviceId: 'dev-sw', fromPortId: 'lan-1', toDeviceId: 'dev-cam', toPortId: 'lan', physicalCableTypeId: null, manualPoints: null, layoutRoute: null, locked: false }];
  const drawings = [
    {
      id: 'plan-1',
      name: 'piano-terra.dxf',
      revision: '',
      sourceType: 'dxf',
      width: 1000,
      height: 800,
      units: 'mm',
      scale: 10,
      calibration: { pointA: { x: 0, y: 0 }, pointB: { x: 100, y: 0 }, realDistance: 1000, unit: 'mm' },
      bounds: { minX: 0, minY: 0, maxX: 1000, maxY: 800 },
      crop: null,
      rotation: 0,
      opacity: 1,
      colorByLayer: false,
      layers: [{ name: 'MURI', visible: true, color: '#94a3b8', obstacle: true }],
      vectorEntities: [wall(0, 0, 1000, 0), wall(0, 800, 1000, 800), wall(300, 0, 300, 600)],
      rasterBackground: null,
      geometryFileId: null,
    },
  ];
  const zones = [
    { id: 'zone-regia', name: 'Regia', floor: '', code: 'RE' },
    { id: 'zone-palco', name: 'Palco', floor: '', code: 'PA' },
  ];
  return JSON.stringify({ devices, connections, zones, floors: [], drawings });
}

describe.skipIf(inject('backendUrl') === null)('cable routes and lengths on a plan, in Chromium', () => {
  let browser: Browser;
  beforeAll(async () => {
    browser = await launchBrowser();
  });
  afterAll(async () => {
    await browser?.close();
  });

  const cable = (page: Page) => layoutCable(page, 'cbl-1');
  const selectCable = (page: Page) => selectLayoutCable(page, 'cbl-1');
  const rail = (page: Page, tool: string) => page.locator(`[data-role="tool-rail"] [data-tool="${tool}"]`);

  async function openPlan(page: Page) {
    await page.locator('nav, aside').getByRole('button', { name: 'Device Layout' }).click();
    await page.locator('[data-role="drawing-row"]').getByRole('button', { name: 'piano-terra.dxf' }).click();
    await page.locator('[data-role="drawing-row"].is-active').waitFor();
    await cable(page).waitFor();
  }

  /** Where a point of the plan is on the screen. */
  async function screenPoint(page: Page, x: number, y: number) {
    return page.locator('[data-role="route-layer"]').evaluate(
      (svg, [px, py]) => {
        const p = new DOMPoint(px, py).matrixTransform((svg as SVGSVGElement).getScreenCTM()!);
        return { x: p.x, y: p.y };
      },
      [x, y],
    );
  }

  it('reads the estimate, edits the route by hand, traces it around a wall and keeps it after a reload', async () => {
    const { context, page } = await freshPage(browser, { viewport: { width: 1500, height: 950 } });
    const pageErrors: string[] = [];
    page.on('pageerror', (error) => pageErrors.push(error.message));
    await signUp(page, uniqueEmail('routes'));
    await page.getByRole('heading', { name: 'Progetti' }).waitFor();
    const chooser = page.waitForEvent('filechooser');
    await page.getByRole('button', { name: 'Importa progetto' }).click();
    await (await chooser).setFiles({ name: 'Teatro.json', mimeType: 'application/json', buffer: Buffer.from(projectFile()) });
    await openPlan(page);

    await selectCable(page);
    expect(await page.locator('[data-role="selected-cable"]').textContent()).toContain('PA-01');
    expect(await estimate(page)).toBe('Lunghezza stimata: 5.0 m');

    // The same estimate in the Cable Schedule's details of the selected cable.
    await page.locator('nav, aside').getByRole('button', { name: 'Cable Schedule' }).click();
    await page.locator('[data-role="cable-detail"]').getByText('Stima da planimetria: 5.0 m').waitFor();
    await openPlan(page);
    await selectCable(page);

    // A bend by hand: a double click on the cable adds a vertex, dragging it moves the route.
    await rail(page, 'route').click();
    await page.locator('[data-role="zoom-readout"]').getByText('· Seleziona un cavo, doppio click per aggiungere/rimuovere un vertice').waitFor();
    const band = (await cable(page).locator('polyline').first().boundingBox())!;
    const middle = { x: band.x + band.width / 2, y: band.y + band.height / 2 };
    await page.mouse.dblclick(middle.x, middle.y);
    const handle = cable(page).locator('[data-role="route-handle"]');
    await handle.waitFor();
    await page.locator('[data-role="cable-remove-route"]').waitFor();
    expect(await estimate(page)).toBe('Lunghezza stimata: 5.0 m');
    const knob = (await handle.boundingBox())!;
    const grip = { x: knob.x + knob.width / 2, y: knob.y + knob.height / 2 };
    await page.mouse.move(grip.x, grip.y);
    await page.mouse.down();
    await page.mouse.move(grip.x + 150, grip.y - 150, { steps: 5 });
    await page.mouse.up();
    await expect.poll(() => estimate(page)).not.toBe('Lunghezza stimata: 5.0 m');
    await page.locator('[data-role="cable-remove-route"]').click();
    await expect.poll(() => estimate(page)).toBe('Lunghezza stimata: 5.0 m');

    // A shared route traced automatically below the wall, from (100, 650) to (500, 650): the cable,
    // without a route of its own, follows it from its nearer end.
    await rail(page, 'shared-route').click();
    await page.locator('[data-role="route-new"]').click();
    await page.locator('[data-role="route-auto-trace"]').click();
    await page.locator('[data-role="zoom-readout"]').getByText('· Clicca il punto di partenza').waitFor();
    const start = await screenPoint(page, 100, 650);
    await page.mouse.click(start.x, start.y);
    await page.locator('[data-role="zoom-readout"]').getByText('· Clicca il punto di arrivo').waitFor();
    const end = await screenPoint(page, 500, 650);
    await page.mouse.click(end.x, end.y);
    await page.locator('[data-role="route-name"]').fill('Canalina');
    await page.locator('[data-role="route-from-zone"]').selectOption('Regia');
    await page.locator('[data-role="route-to-zone"]').selectOption('Palco');
    await page.locator('[data-role="route-save"]').click();
    await page.locator('[data-role="route-row"]', { hasText: 'Canalina · Regia ↔ Palco' }).waitFor();
    await page.locator('[data-role="selected-route"]').waitFor();
    await expect.poll(() => estimate(page)).toMatch(/^Lunghezza stimata: 1[12]\.\d m \(via Canalina\)$/);
    await rail(page, 'route').click();

    // Automatic tracing goes around the wall at x = 300, which ends at y = 600: from (100, 100) down
    // to y = 600, across to x = 500 and up to (500, 400), 1,100 units of 10 mm.
    await page.locator('[data-role="cable-auto-trace"]').click();
    await page.locator('[data-role="cable-remove-route"]').waitFor();
    await expect.poll(() => estimate(page)).toBe('Lunghezza stimata: 11.0 m');
    const traced = await estimate(page);
    const points = (await cable(page).locator('polyline').nth(1).getAttribute('points'))!.split(' ');
    expect(points.length).toBeGreaterThan(3);

    // Both switches off take the route tools off the rail and return to the hand.
    await page.locator('[data-role="show-local-cables"]').uncheck();
    await page.locator('[data-role="show-zone-cables"]').uncheck();
    await expect.poll(() => rail(page, 'route').count()).toBe(0);
    expect(await rail(page, 'pan').getAttribute('aria-pressed')).toBe('true');
    expect(await cable(page).count()).toBe(0);

    // A reload keeps the traced route; the switches start on again.
    await page.reload();
    await page.getByRole('button', { name: 'Teatro', exact: true }).click();
    await openPlan(page);
    await selectCable(page);
    expect(await estimate(page)).toBe(traced);
    expect(pageErrors).toEqual([]);
    await context.close();
  });
});

import { afterAll, beforeAll, describe, expect, inject, it } from 'vitest';
import type { Browser, Page } from 'playwright-core';
import { pdfPages, pdfText, qpdfCheck } from '../support/pdfReadBack';
import { launchBrowser } from './support/browser';
import { cableEstimate, clickDrawingPoint, clickPlan, importPlanPng, layoutCable, openDeviceLayout, planItems, selectLayoutCable, tracePlan } from './support/deviceLayout';
import { freshPage, signUp, uniqueEmail } from './support/session';

// The whole Device Layout in one session, as a new user meets it in `./run web`: signed up, a new
// project with a switch and a camera added from the library and cabled in the Cable Schedule, a
// plan imported and calibrated, a floor and a zone traced, both devices placed, their cable given
// a route by hand and its length read again in the Cable Schedule, the architect's next revision
// imported and aligned, and "Piani e zone" written as PDF.
// Every plan page is captured as a bitmap; on a loaded machine that takes a while.
const WALK_CEILING_MS = 420_000;

describe.skipIf(inject('backendUrl') === null)('the Device Layout walked through in one session, in Chromium', () => {
  let browser: Browser;
  beforeAll(async () => {
    browser = await launchBrowser();
  });
  afterAll(async () => {
    await browser?.close();
  });

  const main = (page: Page) => page.locator('section.device-layout__canvas [data-role="drawing-canvas"]');
  const rail = (page: Page, tool: string) => page.locator(`[data-role="tool-rail"] [data-tool="${tool}"]`);
  const deviceRows = (page: Page) => page.locator('[data-role="layout-device-row"]');
  const cableOnPlan = (page: Page) => page.locator('[data-role="layout-cable"]');

  async function addFromLibrary(page: Page, search: string, typeId: string) {
    await page.getByPlaceholder('Cerca dispositivo...').fill(search);
    await page.locator(`[data-role="library-card"][data-type-id="${typeId}"]`).getByTitle('Aggiungi al progetto').click();
  }

  /** "+ Nuovo cavo" from the device's port to the first compatible free port of the other device. */
  async function newCable(page: Page, from: string) {
    await page.getByRole('button', { name: '+ Nuovo cavo' }).click();
    const form = page.locator('[data-role="new-cable-form"]');
    await form.getByPlaceholder('Cerca dispositivo o porta...').fill(from);
    await form.locator('.port-picker__entry').first().click();
    await form.getByRole('heading', { name: 'Destinazione' }).waitFor();
    await form.locator('.port-picker__entry').first().click();
    await form.waitFor({ state: 'detached' });
  }

  it('creates and cables a project, imports, calibrates and traces a plan, places, routes, reads the length in the Cable Schedule, aligns a revision and prints', async () => {
    const { context, page } = await freshPage(browser, { viewport: { width: 1500, height: 950 }, acceptDownloads: true });
    const pageErrors: string[] = [];
    page.on('pageerror', (error) => pageErrors.push(error.message));
    await signUp(page, uniqueEmail('layout-walk'));
    await page.getByRole('heading', { name: 'Progetti' }).waitFor();
    await page.getByRole('button', { name: '+ Nuovo progetto' }).click();
    await page.getByPlaceholder('Nome progetto...').fill('Magazzino');
    await page.getByRole('button', { name: 'Crea', exact: true }).click();

    // A switch and a camera from the library, the camera's LAN cabled to the switch.
    await page.getByRole('button', { name: 'System Schematic' }).click();
    await page.getByRole('tab', { name: 'Libreria' }).click();
    await addFromLibrary(page, 'switch 24', 'switch-24p');
    await addFromLibrary(page, 'ptz', 'ptz-camera');
    await page.locator('nav, aside').getByRole('button', { name: 'Cable Schedule' }).click();
    await newCable(page, 'Telecamera PTZ LAN');
    await openDeviceLayout(page);
    await page.locator('[data-role="layout-devices"]').getByText('Non posizionati (2)').waitFor();
    const ids = await deviceRows(page).evaluateAll((rows) => rows.map((row) => row.getAttribute('data-device-id')!));
    const labels = await deviceRows(page).locator('.device-layout__device-label').allTextContents();
    expect(labels).toHaveLength(2);

    // The plan, calibrated on a known 16 m across four fifths of its width.
    await importPlanPng(page, 'pianta.png', 800, 600);
    await page.locator('[data-role="drawing-raster"]').waitFor();
    await rail(page, 'calibrate').click();
    const calibration = page.locator('[data-role="calibration-section"]');
    await calibration.getByText('Clicca il primo punto sul disegno.').waitFor();
    await clickPlan(page, main(page), 0.1, 0.5);
    await calibration.getByText('Clicca il secondo punto.').waitFor();
    await clickPlan(page, main(page), 0.9, 0.5);
    await calibration.locator('[data-role="calibration-distance"]').fill('16');
    await calibration.getByRole('button', { name: '✓ Calibra' }).click();
    await expect.poll(() => page.locator('[data-role="drawing-size"]').textContent()).toMatch(/^800 × 600 px · scala [\d.]+ m\/px$/);

    // A floor over the whole plan, and a zone over its right half. The navigator covers the plan's
    // bottom right corner, where the floor's outline goes, so it is hidden first.
    await main(page).locator('[data-role="drawing-navigator"]').getByRole('button', { name: 'Nascondi navigatore' }).click();
    await rail(page, 'floor-trace').click();
    await page.locator('[data-role="floor-trace-section"] [data-role="draft-start"]').click();
    await tracePlan(page, main(page), [[0.02, 0.02], [0.98, 0.02], [0.98, 0.98], [0.02, 0.98]]);
    await page.locator('[data-role="draft-name"]').fill('Piano Terra');
    await page.locator('[data-role="draft-save"]').click();
    await page.locator('[data-role="traced-floors"]').getByText('Piano Terra').waitFor();
    await rail(page, 'zone-trace').click();
    await page.getByRole('button', { name: '+ Traccia nuova zona' }).click();
    await tracePlan(page, main(page), [[0.55, 0.1], [0.95, 0.1], [0.95, 0.9], [0.55, 0.9]]);
    await page.locator('[data-role="draft-name"]').fill('Palcoscenico');
    await page.getByRole('button', { name: '✓ Chiudi e salva zona' }).click();
    await page.locator('[data-role="traced-zones"]').getByText('Palcoscenico').waitFor();
    await rail(page, 'pan').click();

    // The first device dragged from the list onto the left of the plan, the other tapped in with 📍
    // inside the zone.
    const frame = (await main(page).boundingBox())!;
    const sheet = (await main(page).locator('.drawing-canvas__drawing').boundingBox())!;
    const [left, right] = labels;
    await page.locator(`[data-role="layout-device-row"][data-device-id="${ids[0]}"]`).dragTo(main(page), { targetPosition: { x: sheet.x - frame.x + sheet.width * 0.2, y: sheet.y - frame.y + sheet.height * 0.5 } });
    await planItems(page, 'device').first().waitFor();
    await page.locator(`[data-role="layout-device-row"][data-device-id="${ids[1]}"] [data-role="arm-device"]`).click();
    await clickPlan(page, main(page), 0.75, 0.5);
    await expect.poll(() => planItems(page, 'device').count()).toBe(2);

    // The cable between them: its straight estimate, then a bend drawn by hand lengthens it.
    await cableOnPlan(page).waitFor();
    const cableId = (await cableOnPlan(page).getAttribute('data-cable-id'))!;
    await selectLayoutCable(page, cableId);
    const straight = (await cableEstimate(page))!;
    expect(straight).toMatch(/^Lunghezza stimata: \d+\.\d m$/);
    await rail(page, 'route').click();
    const band = (await layoutCable(page, cableId).locator('polyline').first().boundingBox())!;
    await page.mouse.dblclick(band.x + band.width / 2, band.y + band.height / 2);
    const handle = layoutCable(page, cableId).locator('[data-role="route-handle"]');
    await handle.waitFor();
    const knob = (await handle.boundingBox())!;
    await page.mouse.move(knob.x + knob.width / 2, knob.y + knob.height / 2);
    await page.mouse.down();
    await page.mouse.move(knob.x + knob.width / 2, knob.y + knob.height / 2 - 150, { steps: 5 });
    await page.mouse.up();
    await expect.poll(() => cableEstimate(page)).not.toBe(straight);
    const routed = (await cableEstimate(page))!;
    const metres = (text: string) => Number(/(\d+\.\d) m/.exec(text)![1]);
    expect(metres(routed)).toBeGreaterThan(metres(straight));

    // The Cable Schedule shows the cable with the routed length.
    await page.locator('nav, aside').getByRole('button', { name: 'Cable Schedule' }).click();
    const detail = page.locator('[data-role="cable-detail"]');
    await detail.getByText(`Stima da planimetria: ${metres(routed).toFixed(1)} m`).waitFor();

    // The next revision of the plan, aligned on a corner and the middle of the far side of its frame
    // (the canvas's own controls sit in its bottom corners): everything moves onto it.
    await openDeviceLayout(page);
    await importPlanPng(page, 'pianta-rev-b.png', 800, 600);
    await page.locator('[data-role="drawing-row"]', { hasText: 'pianta.png' }).locator('.device-layout__drawing-name').click();
    await page.locator('[data-role="drawing-row"].is-active', { hasText: 'pianta.png' }).waitFor();
    await page.locator('[data-role="align-revision"]').click();
    const wizard = page.locator('[data-role="alignment-wizard"]');
    await wizard.locator('[data-role="alignment-target"]').selectOption({ label: 'pianta-rev-b.png' });
    await wizard.getByRole('button', { name: 'Avanti — scegli i punti di riferimento' }).click();
    const wizardCanvas = wizard.locator('[data-role="drawing-canvas"]');
    const side = () => wizard.locator('[data-role="alignment-canvas"]').getAttribute('data-side');
    await expect.poll(side).toBe('source');
    const source = await wizardCanvas.getAttribute('data-drawing-id');
    for (const p of [{ x: 4, y: 4 }, { x: 796, y: 300 }]) await clickDrawingPoint(page, wizardCanvas, p);
    await expect.poll(side).toBe('target');
    await expect.poll(() => wizardCanvas.getAttribute('data-drawing-id')).not.toBe(source);
    for (const p of [{ x: 4, y: 4 }, { x: 796, y: 300 }]) await clickDrawingPoint(page, wizardCanvas, p);
    await wizard.getByRole('button', { name: 'Calcola trasformazione →' }).click();
    await expect.poll(() => wizard.getAttribute('data-step')).toBe('scope');
    await wizard.getByRole('button', { name: 'Anteprima' }).click();
    expect(await wizard.locator('[data-role="alignment-counts"]').textContent()).toContain('2 dispositivi');
    await wizard.getByRole('button', { name: 'Applica allineamento' }).click();
    await wizard.waitFor({ state: 'detached' });
    await page.locator('[data-role="drawing-row"].is-active', { hasText: 'pianta-rev-b.png' }).waitFor();
    await expect.poll(() => planItems(page, 'device').count()).toBe(2);
    expect(await planItems(page, 'zone').count()).toBe(1);

    // "Piani e zone" as PDF, read back: the placed devices and the page headers are text.
    const download = page.waitForEvent('download', { timeout: WALK_CEILING_MS });
    await page.locator('[data-role="export-menu"]').click();
    await page.locator('[data-role="print-device-layout"]').getByRole('menuitem').filter({ hasText: '⬇ PDF' }).click();
    const written = await download;
    const file = (await written.path())!;
    expect(() => qpdfCheck(file)).not.toThrow();
    // Cover, index, the emptied first plan, the revision with both devices, the zone with the right one alone.
    expect(pdfPages(file)).toHaveLength(5);
    const text = (n: number) => pdfText(file, { first: n, last: n }).replace(/\s+/g, ' ');
    for (const entry of ['pianta.png', 'pianta-rev-b.png', 'Palcoscenico']) expect(text(2)).toContain(entry);
    expect(text(3)).not.toContain(left);
    for (const shown of ['pianta-rev-b.png', left, right, 'Foglio 4 di 5']) expect(text(4)).toContain(shown);
    for (const shown of ['Palcoscenico', right, 'Foglio 5 di 5']) expect(text(5)).toContain(shown);
    expect(text(5)).not.toContain(left);
    expect(pageErrors).toEqual([]);
    await context.close();
  }, WALK_CEILING_MS);
});

import { afterAll, beforeAll, describe, expect, inject, it } from 'vitest';
import type { Browser } from 'playwright-core';
import { launchBrowser } from './support/browser';
import { clickPlan, openDeviceLayout as openLayout, planItems as items, tracePlan as trace } from './support/deviceLayout';
import { freshPage, signUp, uniqueEmail } from './support/session';

// Tracing on a floor plan as a new user does in `./run web`: a project with its zones and floors
// imported, a plan imported, the guided setup tracing a floor and a zone and placing the zone's
// device, then a second zone traced with the tool (refused without a name), its shape edited, a
// junction point added, and a reload that keeps it all.

const base = { x: 0, y: 0, zoneId: null, extraZones: [], rotation: 0, onSchematic: true, rackId: null, rackPosition: null, rackColumn: 'full', containerId: null };

function projectFile(): string {
  const devices = [{ ...base, id: 'dev-cam', typeId: 'ptz-camera', label: 'Camera regia', zone: 'Sala Regia' }];
  const zones = [
    { id: 'zone-regia', name: 'Sala Regia', floor: 'Piano Terra', code: 'SR' },
    { id: 'zone-attico', name: 'Attico', floor: 'Piano Primo', code: 'AT' },
  ];
  const floors = [
    { id: 'floor-terra', name: 'Piano Terra', code: 'PT' },
    { id: 'floor-primo', name: 'Piano Primo', code: 'P1' },
  ];
  return JSON.stringify({ devices, connections: [], zones, floors, titleBlock: { projectName: 'Teatro Verdi', client: 'Comune' } });
}

const PLAN = `<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 400 200" width="400" height="200">
  <rect x="10" y="10" width="380" height="180" fill="none" stroke="black"/><path d="M200 10 L200 190"/>
</svg>`;

describe.skipIf(inject('backendUrl') === null)('tracing zones, floors and junctions on a plan, in Chromium', () => {
  let browser: Browser;
  beforeAll(async () => {
    browser = await launchBrowser();
  });
  afterAll(async () => {
    await browser?.close();
  });

  it('traces with the guided setup and the tools, edits a shape, adds a junction and keeps it all', async () => {
    const { context, page } = await freshPage(browser, { viewport: { width: 1600, height: 1000 } });
    const pageErrors: string[] = [];
    page.on('pageerror', (error) => pageErrors.push(error.message));
    await signUp(page, uniqueEmail('tracing'));
    await page.getByRole('heading', { name: 'Progetti' }).waitFor();
    const projectChooser = page.waitForEvent('filechooser');
    await page.getByRole('button', { name: 'Importa progetto' }).click();
    await (await projectChooser).setFiles({ name: 'Teatro.json', mimeType: 'application/json', buffer: Buffer.from(projectFile()) });
    await openLayout(page);

    // Without a plan the guided setup waits for one.
    const wizardOpen = page.locator('[data-role="layout-wizard-open"]');
    expect(await wizardOpen.isDisabled()).toBe(true);
    const planChooser = page.waitForEvent('filechooser');
    await page.locator('[data-role="import-drawing"]').click();
    await (await planChooser).setFiles({ name: 'teatro.svg', mimeType: 'image/svg+xml', buffer: Buffer.from(PLAN) });
    await page.locator('[data-role="drawing-row"].is-active', { hasText: 'teatro.svg' }).waitFor();

    // Guided setup, floors: nothing traced yet, so "Avanti →" waits.
    await wizardOpen.click();
    const wizard = page.locator('[data-role="layout-wizard"]');
    const wizardCanvas = wizard.locator('[data-role="wizard-canvas"]');
    expect(await wizard.locator('[data-role="wizard-step"][aria-current="step"]').textContent()).toBe('1. Piani');
    expect(await wizard.locator('[data-role="wizard-next"]').isDisabled()).toBe(true);
    await wizard.getByRole('button', { name: '+ Traccia nuovo piano' }).click();
    await trace(page, wizardCanvas, [[0.05, 0.05], [0.95, 0.05]]);
    expect(await wizard.locator('[data-role="draft-count"]').textContent()).toBe('2 punti — clicca sul disegno per continuare il contorno (minimo 3).');
    await trace(page, wizardCanvas, [[0.95, 0.95], [0.05, 0.95]]);
    expect(await wizard.locator('[data-role="draft-count"]').textContent()).toBe('4 punti tracciati — continua o chiudi qui sotto.');
    // Choosing the project floor fills the empty name.
    await wizard.locator('[data-role="catalogue-floor"]').selectOption({ label: 'Piano Terra' });
    expect(await wizard.locator('[data-role="draft-name"]').inputValue()).toBe('Piano Terra');
    await wizard.getByRole('button', { name: '✓ Salva piano' }).click();
    await wizard.getByText('Piani tracciati (1)').waitFor();
    await wizard.locator('[data-role="wizard-next"]').click();

    // Zones: only the project zone of this floor is offered; traced, it is saved on the floor.
    expect(await wizard.locator('[data-role="wizard-step"][aria-current="step"]').textContent()).toBe('2. Zone');
    await wizard.getByText('Zone da tracciare per "Piano Terra" (1)').waitFor();
    await wizard.locator('[data-role="zone-to-trace"]', { hasText: 'Sala Regia' }).click();
    await trace(page, wizardCanvas, [[0.2, 0.2], [0.45, 0.2], [0.45, 0.8], [0.2, 0.8]]);
    expect(await wizard.locator('[data-role="draft-name"]').inputValue()).toBe('Sala Regia');
    await wizard.getByRole('button', { name: '✓ Salva zona' }).click();
    await wizard.getByText('Già tracciate per questo piano (1)').waitFor();
    await wizard.getByText('Nessuna zona di progetto assegnata al piano "Piano Terra" resta da tracciare.').waitFor();
    await wizard.locator('[data-role="wizard-next"]').click();

    // Devices: the zone's device dragged onto the plan inside the zone.
    expect(await wizard.locator('[data-role="wizard-step"][aria-current="step"]').textContent()).toBe('3. Dispositivi');
    expect(await wizard.locator('[data-role="wizard-device-count"]').textContent()).toBe('0/1 posizionati');
    const row = wizard.locator('[data-role="layout-device-row"]', { hasText: 'Camera regia' });
    const plan = wizardCanvas.locator('.drawing-canvas__drawing');
    const planBox = (await plan.boundingBox())!;
    await row.dragTo(wizardCanvas, { targetPosition: { x: planBox.x - (await wizardCanvas.boundingBox())!.x + planBox.width * 0.5, y: planBox.y - (await wizardCanvas.boundingBox())!.y + planBox.height * 0.5 } });
    await expect.poll(() => wizard.locator('[data-role="wizard-device-count"]').textContent()).toBe('1/1 posizionato');
    await wizard.getByRole('button', { name: '✓ Fine' }).click();
    await wizard.waitFor({ state: 'detached' });
    await expect.poll(() => items(page, 'device').count()).toBe(1);
    await expect.poll(() => items(page, 'zone').count()).toBe(1);
    expect(await items(page, 'floor').count()).toBe(1);
    expect(await page.locator('[data-role="floor-label"]').textContent()).toBe('Piano Terra');

    // A second zone with the tool: three points, and no saving without a name.
    const main = page.locator('.device-layout__canvas [data-role="drawing-canvas"]');
    await page.locator('[data-role="tool-rail"] [data-tool="zone-trace"]').click();
    await page.locator('[data-role="zoom-readout"]').getByText('· Seleziona una zona tracciata per rinominarla, oppure traccia una nuova zona').waitFor();
    await page.getByRole('button', { name: '+ Traccia nuova zona' }).click();
    await page.locator('[data-role="zoom-readout"]').getByText('· Clicca per aggiungere punti al contorno della zona').waitFor();
    await trace(page, main, [[0.6, 0.2], [0.85, 0.2], [0.85, 0.7]]);
    expect(await page.locator('[data-role="draft-count"]').textContent()).toBe('3 punti tracciati — continua a cliccare o chiudi la zona qui sotto.');
    const save = page.getByRole('button', { name: '✓ Chiudi e salva zona' });
    expect(await save.isDisabled()).toBe(true);
    await page.locator('[data-role="draft-name"]').fill('   ');
    expect(await save.isDisabled()).toBe(true);
    await page.locator('[data-role="draft-name"]').fill('Magazzino');
    await page.locator('[data-role="zone-trace-section"] [data-role="project-zone"]').selectOption('Attico');
    await save.click();
    await expect.poll(() => items(page, 'zone').count()).toBe(2);
    await page.locator('[data-role="traced-zones"]').getByText('Magazzino · Attico').waitFor();
    await page.locator('[data-role="selected-zone"] [data-role="zone-name"]').waitFor();
    expect(await page.locator('[data-role="selected-zone"] [data-role="zone-name"]').inputValue()).toBe('Magazzino');

    // Its shape: a vertex inserted by a double click on the fill, then one dragged.
    await page.locator('[data-role="selected-zone"]').getByRole('button', { name: '✎ Modifica forma' }).click();
    const handles = page.locator('[data-role="vertex-handle"]');
    await expect.poll(() => handles.count()).toBe(3);
    const drawBox = (await main.locator('.drawing-canvas__drawing').boundingBox())!;
    await page.mouse.dblclick(drawBox.x + drawBox.width * 0.8, drawBox.y + drawBox.height * 0.3);
    await expect.poll(() => handles.count()).toBe(4);
    const zoneShape = page.locator('[data-role="cad-item"][data-traced="zone"]').nth(1).locator('polygon');
    const before = await zoneShape.getAttribute('points');
    const handle = (await handles.nth(0).boundingBox())!;
    await page.mouse.move(handle.x + handle.width / 2, handle.y + handle.height / 2);
    await page.mouse.down();
    await page.mouse.move(drawBox.x + drawBox.width * 0.55, drawBox.y + drawBox.height * 0.1, { steps: 5 });
    await page.mouse.up();
    await expect.poll(() => zoneShape.getAttribute('points')).not.toBe(before);
    await page.getByRole('button', { name: '✓ Fine modifica forma' }).click();
    const reshaped = await zoneShape.getAttribute('points');
    expect(reshaped!.split(' ')).toHaveLength(4);

    // A junction point inside the floor.
    await page.locator('[data-role="tool-rail"] [data-tool="junction"]').click();
    await page.locator('[data-role="junction-name"]').fill('Cavedio 1');
    await page.getByRole('button', { name: '+ Nuova' }).click();
    await page.locator('[data-role="junction-armed"]').getByText('Clicca sul disegno, dentro il contorno di un piano, per posizionare il punto di "Cavedio 1".').waitFor();
    await clickPlan(page, main, 0.5, 0.9);
    await expect.poll(() => items(page, 'junction').count()).toBe(1);
    await page.locator('[data-role="junction-row"]', { hasText: 'Cavedio 1 · 1 piano' }).waitFor();

    // A reload keeps the floor, both zones with the edited shape, the junction and the placed device.
    await page.getByTitle('Progetti').click();
    await page.getByRole('heading', { name: 'Progetti' }).waitFor();
    await page.reload();
    await page.getByRole('heading', { name: 'Progetti' }).waitFor();
    await page.locator('.project-row__name').first().click();
    await openLayout(page);
    await page.locator('[data-role="drawing-row"]', { hasText: 'teatro.svg' }).locator('.device-layout__drawing-name').click();
    await expect.poll(() => items(page, 'zone').count()).toBe(2);
    expect(await items(page, 'floor').count()).toBe(1);
    expect(await items(page, 'junction').count()).toBe(1);
    expect(await items(page, 'device').count()).toBe(1);
    expect(await page.locator('[data-role="cad-item"][data-traced="zone"]').nth(1).locator('polygon').getAttribute('points')).toBe(reshaped);

    // The drawings list jumps to a traced zone and selects it.
    await page.locator('[data-role="drawing-jump"]').click();
    await page.locator('[data-role="drawing-jump-menu"] [data-role="jump-zone"]', { hasText: 'Sala Regia' }).click();
    expect(await page.locator('[data-role="selected-zone"] [data-role="zone-name"]').inputValue()).toBe('Sala Regia');
    expect(pageErrors).toEqual([]);
    await context.close();
  }, 240_000);
});

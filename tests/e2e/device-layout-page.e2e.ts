import { afterAll, beforeAll, describe, expect, inject, it } from 'vitest';
import type { Browser, Page } from 'playwright-core';
import { launchBrowser } from './support/browser';
import { freshPage, signUp, uniqueEmail } from './support/session';
import { importPlanPng as importPng, openDeviceLayout } from './support/deviceLayout';

// The plan's own tools as a new user meets them in `./run web`: a plan imported into a new
// project, calibrated with two clicks and a distance, a distance measured and read, a crop drawn
// and removed, the plan turned and faded, renamed, a second plan deleted after its confirm, and a
// reload that keeps the calibration.

describe.skipIf(inject('backendUrl') === null)('the Device Layout page and its drawing tools, in Chromium', () => {
  let browser: Browser;
  beforeAll(async () => {
    browser = await launchBrowser();
  });
  afterAll(async () => {
    await browser?.close();
  });

  const canvas = (page: Page) => page.locator('[data-role="drawing-canvas"]');
  const rows = (page: Page) => page.locator('[data-role="drawing-row"]');
  const size = (page: Page) => page.locator('[data-role="drawing-size"]');

  async function canvasPoint(page: Page, fx: number, fy: number) {
    const box = (await canvas(page).boundingBox())!;
    return { x: box.x + box.width * fx, y: box.y + box.height * fy };
  }

  /** A click this many pixels right of the canvas's left edge, halfway down: distances between clicks stay exact. */
  async function clickAt(page: Page, dx: number) {
    const box = (await canvas(page).boundingBox())!;
    await page.mouse.move(Math.round(box.x) + dx, Math.round(box.y + box.height / 2));
    await page.mouse.down();
    await page.mouse.up();
  }

  it('calibrates, measures, crops, turns, fades, renames and deletes plans, and keeps the calibration across a reload', async () => {
    const { context, page } = await freshPage(browser, { viewport: { width: 1400, height: 900 } });
    const pageErrors: string[] = [];
    page.on('pageerror', (error) => pageErrors.push(error.message));
    await signUp(page, uniqueEmail('layout-page'));
    await page.getByRole('heading', { name: 'Progetti' }).waitFor();
    await page.getByRole('button', { name: '+ Nuovo progetto' }).click();
    await page.getByPlaceholder('Nome progetto...').fill('Magazzino');
    await page.getByRole('button', { name: 'Crea', exact: true }).click();
    await openDeviceLayout(page);
    await page.getByText('Seleziona un disegno per vederne gli strumenti.').waitFor();
    await importPng(page, 'magazzino.png', 800, 400);
    expect(await size(page).textContent()).toBe('800 × 400 px');

    // The rail: the hand is active, the drawing tools follow the view tools, then the cable routes
    // (the cable switches are on) and the tracing tools, the text button last.
    const rail = page.locator('[data-role="tool-rail"]');
    expect(await rail.locator('[data-rail-group]').evaluateAll((groups) => groups.map((g) => g.getAttribute('data-rail-group')))).toEqual(['view', 'drawing', 'cables', 'tracing', 'typography']);
    expect(await rail.locator('[data-rail-group="drawing"] [data-tool]').evaluateAll((tools) => tools.map((t) => t.getAttribute('data-tool')))).toEqual(['crop', 'calibrate', 'measure', 'dimension']);
    expect(await rail.locator('[data-tool="pan"]').getAttribute('aria-pressed')).toBe('true');

    // A tool's title shows as the page's own tooltip shortly after the mouse arrives.
    await rail.locator('[data-tool="calibrate"]').hover();
    await page.locator('[data-role="tooltip"]', { hasText: 'Calibra — imposta la scala reale del disegno' }).waitFor();
    await page.mouse.move(5, 5);
    await page.locator('[data-role="tooltip"]').waitFor({ state: 'detached' });

    // Calibration: two clicks, the real distance, "✓ Calibra".
    await rail.locator('[data-tool="calibrate"]').click();
    await page.getByText('· Clicca due punti a distanza nota').waitFor();
    const section = page.locator('[data-role="calibration-section"]');
    await section.getByText('Clicca il primo punto sul disegno.').waitFor();
    await clickAt(page, 200);
    await section.getByText('Clicca il secondo punto.').waitFor();
    await clickAt(page, 600);
    const distance = section.locator('[data-role="calibration-distance"]');
    await distance.fill('0');
    expect(await section.getByRole('button', { name: '✓ Calibra' }).isDisabled()).toBe(true);
    await distance.fill('10');
    await section.getByRole('button', { name: '✓ Calibra' }).click();
    await section.getByText('Clicca il primo punto sul disegno.').waitFor();
    await expect.poll(() => size(page).textContent()).toMatch(/^800 × 400 px · scala [\d.]+ m\/px$/);

    // Measure half of the calibrated distance and read it.
    await rail.locator('[data-tool="measure"]').click();
    const measure = page.locator('[data-role="measure-section"]');
    await measure.getByText('Clicca il primo punto.').waitFor();
    await clickAt(page, 200);
    await clickAt(page, 400);
    await expect.poll(() => measure.locator('[data-role="measure-result"]').textContent()).toBe('5 m');
    await measure.getByRole('button', { name: 'Nuova misura' }).click();
    await measure.getByText('Clicca il primo punto.').waitFor();

    // Crop: drag a rectangle, confirm it, then remove it.
    await rail.locator('[data-tool="crop"]').click();
    const crop = page.locator('[data-role="crop-section"]');
    await crop.getByText('Trascina sul disegno per selezionare l’area.').waitFor();
    const from = await canvasPoint(page, 0.35, 0.4);
    const to = await canvasPoint(page, 0.6, 0.6);
    await page.mouse.move(from.x, from.y);
    await page.mouse.down();
    await page.mouse.move(to.x, to.y, { steps: 5 });
    await page.mouse.up();
    await page.locator('[data-role="crop-draft"]').waitFor();
    await crop.getByRole('button', { name: '✓ Conferma' }).click();
    const content = page.locator('.drawing-canvas__content');
    await expect.poll(() => content.evaluate((el) => (el as HTMLElement).style.clipPath)).toMatch(/^polygon/);
    await crop.getByRole('button', { name: 'Rimuovi ritaglio corrente' }).click();
    await expect.poll(() => content.evaluate((el) => (el as HTMLElement).style.clipPath)).toBe('');

    // Rotation and opacity.
    await page.getByRole('button', { name: '⟳ Ruota 90°' }).click();
    expect(await page.locator('[data-role="drawing-rotation"]').textContent()).toBe('90°');
    const plan = page.locator('.drawing-canvas__drawing');
    await expect.poll(() => plan.evaluate((el) => (el as HTMLElement).style.transform)).toBe('rotate(90deg)');
    await page.locator('[data-role="drawing-opacity"]').evaluate((input) => {
      const setter = Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value')!.set!;
      setter.call(input, '0.5');
      input.dispatchEvent(new Event('input', { bubbles: true }));
    });
    await expect.poll(() => plan.evaluate((el) => (el as HTMLElement).style.opacity)).toBe('0.5');

    // Rename as it is typed, ended by Enter.
    await rows(page).first().getByRole('button', { name: 'Rinomina' }).click();
    const field = page.locator('[data-role="drawing-rename"]');
    await field.fill('Magazzino piano terra');
    await field.press('Enter');
    await field.waitFor({ state: 'detached' });
    await page.locator('[data-role="drawing-section"] .device-layout__name', { hasText: 'Magazzino piano terra' }).waitFor();

    // A second plan, deleted after its confirm: none is shown afterwards.
    await importPng(page, 'bozza.png', 300, 200);
    await rows(page).filter({ hasText: 'bozza.png' }).getByRole('button', { name: 'Elimina disegno' }).click();
    await page.getByText('Eliminare il disegno "bozza.png"?').waitFor();
    await page.getByRole('button', { name: 'Conferma', exact: true }).click();
    await expect.poll(() => rows(page).count()).toBe(1);
    await page.getByText('Seleziona un disegno per vederne gli strumenti.').waitFor();

    // The left column folds away on desktop and comes back.
    await page.getByRole('button', { name: 'Chiudi Planimetrie' }).click();
    await expect.poll(() => rows(page).count()).toBe(0);
    await page.getByRole('button', { name: 'Apri Planimetrie' }).click();
    await expect.poll(() => rows(page).count()).toBe(1);

    // A reload keeps the calibration: the plan still measures.
    await page.getByTitle('Progetti').click();
    await page.getByRole('heading', { name: 'Progetti' }).waitFor();
    await page.reload();
    await page.getByRole('heading', { name: 'Progetti' }).waitFor();
    await page.getByRole('button', { name: 'Magazzino', exact: true }).click();
    await openDeviceLayout(page);
    await rows(page).filter({ hasText: 'Magazzino piano terra' }).locator('.device-layout__drawing-name').click();
    await expect.poll(() => size(page).textContent()).toMatch(/^800 × 400 px · scala [\d.]+ m\/px$/);
    await page.locator('[data-role="tool-rail"] [data-tool="measure"]').click();
    await page.locator('[data-role="measure-section"]').getByText('Clicca il primo punto.').waitFor();
    expect(pageErrors).toEqual([]);
    await context.close();
  });
});

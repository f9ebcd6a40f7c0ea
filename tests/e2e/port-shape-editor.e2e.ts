import { afterAll, beforeAll, describe, expect, inject, it } from 'vitest';
import type { Browser, Page } from 'playwright-core';
import { launchBrowser } from './support/browser';
import { freshPage } from './support/session';
import { openSmallSchematic } from './support/smallSchematic';

// Redrawing a port type's symbol as a designer does in `./run web`: from the cable types tab of the
// System Schematic's sidebar into the port symbol editor and back, with the schematic following.
describe.skipIf(inject('backendUrl') === null)('the port symbol editor in Chromium', () => {
  let browser: Browser;
  beforeAll(async () => {
    browser = await launchBrowser();
  });
  afterAll(async () => {
    await browser?.close();
  });

  const editor = (page: Page) => page.locator('[data-role="port-shape-editor"]');
  const layers = (page: Page) => editor(page).locator('[data-role="shape-layer"]');
  /** What the schematic draws for the first LAN port: the shapes of its picture. */
  const lanPicture = (page: Page) =>
    page
      .locator('g.schematic-port', { has: page.locator('[data-role="port"][data-port-type="lan"]') })
      .first()
      .locator('g')
      .first()
      .innerHTML();

  async function showSchematic(page: Page) {
    await page.getByRole('button', { name: 'System Schematic' }).click();
    await page.locator('[data-role="zones-panel"]').getByRole('button', { name: 'Seleziona tutte', exact: true }).click();
    await expect.poll(() => page.locator('[data-role="schematic-canvas"]').getAttribute('data-layout-pending')).toBe('false');
    await page.locator('[data-role="port"][data-port-type="lan"]').first().waitFor();
  }

  async function openTeatro(page: Page) {
    await openSmallSchematic(page, 'port-shape');
    await page.locator('[data-role="port"][data-port-type="lan"]').first().waitFor();
  }

  async function openLanEditor(page: Page) {
    await page.getByRole('tab', { name: 'Tipi Cavo' }).click();
    await page.locator('[data-role="signal-type"][data-type-id="lan"]').getByRole('button', { name: '✎ Modifica forma porta' }).click();
    await editor(page).waitFor();
    expect(await editor(page).getAttribute('data-type-id')).toBe('lan');
  }

  async function dragBy(page: Page, target: ReturnType<Page['locator']>, dx: number, dy: number) {
    const box = (await target.boundingBox())!;
    const from = { x: box.x + box.width / 2, y: box.y + box.height / 2 };
    await page.mouse.move(from.x, from.y);
    await page.mouse.down();
    await page.mouse.move(from.x + dx / 2, from.y + dy / 2, { steps: 3 });
    await page.mouse.move(from.x + dx, from.y + dy, { steps: 3 });
    await page.mouse.up();
  }

  it('adds a green light to the LAN symbol and moves it; the schematic shows it, and so it stays after a reload', async () => {
    const { context, page } = await freshPage(browser, { viewport: { width: 1600, height: 950 } });
    await openTeatro(page);
    expect(await lanPicture(page)).not.toContain('#22c55e');
    await openLanEditor(page);
    const startCount = await layers(page).count();

    await editor(page).getByRole('combobox', { name: '+ Aggiungi forma' }).selectOption({ label: 'Spia verde' });
    await expect.poll(() => layers(page).count()).toBe(startCount + 1);
    // The new light sits on the port's point; 24 px to the right is 10 mm.
    const light = layers(page).last();
    await dragBy(page, light, 24, 0);
    await expect.poll(() => light.locator('circle').getAttribute('cx')).toBe('184');
    expect(await editor(page).locator('[data-role="shape-layer-fields"]').getByLabel('Scostamento X (mm)').inputValue()).toBe('10');

    await editor(page).getByRole('button', { name: '← Torna' }).click();
    await editor(page).waitFor({ state: 'detached' });
    await expect.poll(() => lanPicture(page)).toContain('#22c55e');

    await page.reload();
    const project = page.getByRole('button', { name: 'Teatro', exact: true });
    await Promise.race([project.waitFor(), page.getByRole('button', { name: 'System Schematic' }).waitFor()]);
    if (await project.isVisible()) await project.click();
    await showSchematic(page);
    await expect.poll(() => lanPicture(page)).toContain('#22c55e');
    await openLanEditor(page);
    expect(await layers(page).count()).toBe(startCount + 1);
    expect(await layers(page).last().locator('circle').getAttribute('cx')).toBe('184');
    await context.close();
  });

  it('a change undone before going back leaves the LAN symbol as it was', async () => {
    const { context, page } = await freshPage(browser, { viewport: { width: 1600, height: 950 } });
    await openTeatro(page);
    const before = await lanPicture(page);
    await openLanEditor(page);
    // Whatever layer lies on top at the port's point is dragged away, then the drag is undone.
    const drawn = () => editor(page).locator('[data-role="shape-layer"]').evaluateAll((els) => els.map((el) => el.innerHTML).join(''));
    const shapeBefore = await drawn();
    await dragBy(page, editor(page).locator('[data-role="port-shape-canvas"]'), 30, 30);
    await expect.poll(drawn).not.toBe(shapeBefore);
    await editor(page).getByRole('button', { name: 'Annulla' }).click();
    await expect.poll(drawn).toBe(shapeBefore);
    await editor(page).getByRole('button', { name: '← Torna' }).click();
    await editor(page).waitFor({ state: 'detached' });
    expect(await lanPicture(page)).toBe(before);
    // Going in and out without a change writes nothing either.
    await openLanEditor(page);
    await editor(page).getByRole('button', { name: '← Torna' }).click();
    await editor(page).waitFor({ state: 'detached' });
    expect(await lanPicture(page)).toBe(before);
    await context.close();
  });
});

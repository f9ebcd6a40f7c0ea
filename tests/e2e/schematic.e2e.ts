import { afterAll, beforeAll, describe, expect, inject, it } from 'vitest';
import type { Browser, Page } from 'playwright-core';
import { backupFileText, gridSchematicBundle, SMALL_PROJECT, smallSchematicBundle } from '../../src/components/Canvas/testing/schematicProjects';
import { launchBrowser } from './support/browser';
import { freshPage, signUp, uniqueEmail } from './support/session';

// The System Schematic as a new user meets it in `./run web`: a new project, then imported ones.
describe.skipIf(inject('backendUrl') === null)('the System Schematic in Chromium', () => {
  let browser: Browser;
  beforeAll(async () => {
    browser = await launchBrowser();
  });
  afterAll(async () => {
    await browser?.close();
  });

  const projectsHeading = (page: Page) => page.getByRole('heading', { name: 'Progetti' });
  const canvas = (page: Page) => page.locator('[data-role="schematic-canvas"]');
  const deviceBodies = (page: Page) => page.locator('[data-role="device-body"]');
  const scale = async (page: Page) => Number((await canvas(page).getAttribute('data-viewport'))!.split(',')[2]);

  async function importProject(page: Page, name: string, bundle: Record<string, unknown>) {
    const chooser = page.waitForEvent('filechooser');
    await page.getByRole('button', { name: 'Importa progetto' }).click();
    await (await chooser).setFiles({ name: `${name}.quorl`, mimeType: 'application/json', buffer: Buffer.from(await backupFileText(name, bundle)) });
    await page.getByRole('button', { name: 'System Schematic' }).waitFor();
  }

  async function openSchematicWithAllZones(page: Page) {
    await page.getByRole('button', { name: 'System Schematic' }).click();
    await page.getByRole('button', { name: 'Seleziona tutte le zone' }).click();
    await expect.poll(() => canvas(page).getAttribute('data-layout-pending')).toBe('false');
  }

  async function leaveProject(page: Page) {
    await page.getByRole('button', { name: 'Progetti', exact: true }).click();
    await projectsHeading(page).waitFor();
  }

  it('a new project shows why its schematic is empty; an imported one is drawn, and reopens intact', async () => {
    const { context, page } = await freshPage(browser, { viewport: { width: 1300, height: 860 } });
    await signUp(page, uniqueEmail('schematic'));
    await projectsHeading(page).waitFor();

    await page.getByRole('button', { name: '+ Nuovo progetto' }).click();
    await page.getByPlaceholder('Nome progetto...').fill('Impianto vuoto');
    await page.getByRole('button', { name: 'Crea', exact: true }).click();
    await page.getByRole('button', { name: 'System Schematic' }).click();
    await page.getByText(/^Nessuna zona selezionata — lo schema non mostra nulla\./).waitFor();
    await page.getByRole('button', { name: 'Seleziona tutte le zone' }).waitFor();
    await leaveProject(page);

    await importProject(page, 'Teatro', smallSchematicBundle());
    await openSchematicWithAllZones(page);
    const drawn = async () => ({
      devices: await deviceBodies(page).count(),
      cables: await page.locator('.schematic-cable[data-role="cable"]').evaluateAll((els) => els.map((el) => el.getAttribute('data-cable-id'))),
      branches: await page.locator('[data-role="cable-branch"]').evaluateAll((els) => els.map((el) => el.getAttribute('data-branch-id'))),
      codes: (await page.locator('.schematic-cable-label text').allTextContents()).sort(),
      missing: await page.locator('.schematic-missing-port').count(),
      toBeLaid: await page.locator('[data-cable-id="cbl-3-spk01"] path[stroke-dasharray="2 2"]').count(),
    });
    const expected = {
      devices: SMALL_PROJECT.deviceCount,
      cables: SMALL_PROJECT.shownCableIds,
      branches: ['branch-r'],
      codes: [...SMALL_PROJECT.codes].sort(),
      missing: 1,
      toBeLaid: 1,
    };
    expect(await drawn()).toEqual(expected);
    // Routes come from the layout, not the curved preview, and every route is orthogonal.
    const routes = await page.locator('.schematic-cable[data-role="cable"] > path[stroke="transparent"]').evaluateAll((els) => els.map((el) => el.getAttribute('d') ?? ''));
    expect(routes.every((d) => !/[C]/.test(d))).toBe(true);

    // The text sizes are the project's: larger labels come back with it.
    const nameSize = () => page.locator('.schematic-device-name').first().getAttribute('font-size');
    expect(await nameSize()).toBe('13');
    await page.getByRole('button', { name: 'Dimensione testi (etichette dispositivi, codici cavo)' }).click();
    await page.getByTitle('Testi più grandi (nome, codice, porte dei dispositivi — non i cavi)').click();
    await page.locator('[data-field="schematicLabelScale"]').getByText('110%').waitFor();
    await page.keyboard.press('Escape');
    await expect.poll(nameSize).toBe(String(13 * 1.1));

    // Fit frames everything; the wheel zooms.
    await page.getByRole('button', { name: 'Adatta — inquadra i dispositivi e i cavi del progetto' }).click();
    await expect.poll(() => scale(page)).not.toBe(1);
    const fitted = await scale(page);
    await canvas(page).hover({ position: { x: 400, y: 300 } });
    await page.mouse.wheel(0, -100);
    await expect.poll(() => scale(page)).toBeCloseTo(fitted * 1.07, 5);

    // Left (which saves it) and the page reloaded, the project comes back as it was.
    await leaveProject(page);
    await page.reload();
    await projectsHeading(page).waitFor();
    await page.getByRole('button', { name: 'Teatro', exact: true }).click();
    await openSchematicWithAllZones(page);
    expect(await drawn()).toEqual(expected);
    expect(await nameSize()).toBe(String(13 * 1.1));
    await context.close();
  });

  it('culls far devices from 60 on, and offers the navigator only on canvases 480 pixels wide', async () => {
    const { context, page } = await freshPage(browser, { viewport: { width: 1300, height: 860 } });
    await signUp(page, uniqueEmail('culling'));
    await projectsHeading(page).waitFor();

    await importProject(page, 'Griglia 59', gridSchematicBundle(59));
    await openSchematicWithAllZones(page);
    expect(await deviceBodies(page).count()).toBe(59);
    await page.getByText('Navigatore', { exact: true }).waitFor();
    await leaveProject(page);

    await importProject(page, 'Griglia 60', gridSchematicBundle(60));
    await openSchematicWithAllZones(page);
    const drawnAtOne = await deviceBodies(page).count();
    expect(drawnAtOne).toBeGreaterThan(0);
    expect(drawnAtOne).toBeLessThan(60);
    // Framed to fit, every device is near the view again.
    await page.getByRole('button', { name: 'Adatta — inquadra i dispositivi e i cavi del progetto' }).click();
    await expect.poll(() => deviceBodies(page).count()).toBe(60);

    // The canvas is the window less the navigation: size the window so that it is 479, then 480 wide.
    const canvasWidth = async () => (await canvas(page).boundingBox())!.width;
    // The navigation may collapse as the window narrows, so the window is corrected until it fits.
    const resizeCanvasTo = async (target: number) => {
      for (let i = 0; i < 5 && (await canvasWidth()) !== target; i += 1) {
        const size = page.viewportSize()!;
        await page.setViewportSize({ width: Math.round(size.width + target - (await canvasWidth())), height: size.height });
        await page.waitForTimeout(100);
      }
      expect(await canvasWidth()).toBe(target);
    };
    const navigatorOffered = async () => {
      // With the side panels folded into strips, a canvas this narrow sits in a phone-sized window,
      // whose view tools are the compact stack.
      const rail = page.getByRole('button', { name: 'Vista: qualità, filtri, livelli, viste salvate, navigatore' });
      const phone = (await rail.count()) === 0;
      await (phone ? page.getByRole('button', { name: 'Vista ▾' }) : rail).click();
      const offered = (await page.getByText('Navigatore (mini-mappa)').count()) > 0;
      if (phone) await page.getByRole('button', { name: 'Vista ▴' }).click();
      else await page.keyboard.press('Escape');
      return offered;
    };
    await resizeCanvasTo(479);
    expect(await page.getByText('Navigatore', { exact: true }).count()).toBe(0);
    expect(await navigatorOffered()).toBe(false);
    await resizeCanvasTo(480);
    await page.getByText('Navigatore', { exact: true }).waitFor();
    expect(await navigatorOffered()).toBe(true);
    await context.close();
  });

  it('a screen quality chosen in one window applies in another', async () => {
    const { context, page } = await freshPage(browser, { viewport: { width: 1300, height: 860 } });
    await signUp(page, uniqueEmail('quality'));
    await projectsHeading(page).waitFor();
    await importProject(page, 'Teatro', smallSchematicBundle());
    await openSchematicWithAllZones(page);

    const second = await context.newPage();
    await second.setViewportSize({ width: 1300, height: 860 });
    await second.goto(page.url());
    await projectsHeading(second).waitFor();
    await second.getByRole('button', { name: 'Teatro', exact: true }).click();
    await openSchematicWithAllZones(second);
    // One step out: 83% reads as near in automatic quality, as medium for performance.
    await second.getByRole('button', { name: /^Zoom \d+% — ingrandisci, riduci$/ }).click();
    await second.getByRole('button', { name: 'Riduci', exact: true }).click();
    await second.keyboard.press('Escape');
    await expect.poll(() => canvas(second).getAttribute('data-lod')).toBe('near');
    expect(await second.locator('.schematic-port-number').count()).toBeGreaterThan(0);

    await page.getByRole('button', { name: 'Vista: qualità, filtri, livelli, viste salvate, navigatore' }).click();
    await page.getByRole('button', { name: 'Prestazioni' }).click();
    await expect.poll(() => canvas(second).getAttribute('data-quality')).toBe('performance');
    await expect.poll(() => canvas(second).getAttribute('data-lod')).toBe('medium');
    expect(await second.locator('.schematic-port-number').count()).toBe(0);
    await context.close();
  });
});

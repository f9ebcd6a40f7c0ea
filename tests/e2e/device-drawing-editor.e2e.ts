import { afterAll, beforeAll, describe, expect, inject, it } from 'vitest';
import type { Browser, Page } from 'playwright-core';
import { smallSchematicBundle } from '../../src/components/Canvas/testing/schematicProjects';
import { launchBrowser } from './support/browser';
import { freshPage } from './support/session';
import { openSmallSchematic } from './support/smallSchematic';

// A designer opens the drawing editor from a device's properties beside the System Schematic,
// moves a port to where it really is, saves and goes back, as in `./run web`.
describe.skipIf(inject('backendUrl') === null)('the device drawing editor, in Chromium', () => {
  let browser: Browser;
  beforeAll(async () => {
    browser = await launchBrowser();
  });
  afterAll(async () => {
    await browser?.close();
  });

  const panel = (page: Page) => page.locator('[data-role="properties-panel"] [data-role="device-properties"]');
  const body = (page: Page, deviceId: string) => page.locator(`[data-role="device-body"][data-device-id="${deviceId}"]`);

  function stageWithDrawnSwitch() {
    const bundle = smallSchematicBundle() as { devices: Array<Record<string, unknown>> };
    const customDrawing = { elements: [{ id: 'drawel-p3', kind: 'port', portId: 'lan-3', x: 0.3, y: 0.5 }] };
    bundle.devices = bundle.devices.map((d) => (d.id === 'dev-1-switc' ? { ...d, customDrawing } : d));
    return bundle;
  }

  const previewPortX = async (page: Page) => {
    const preview = panel(page).locator('[data-role="front-face"] [data-role="face-preview"]');
    const face = (await preview.boundingBox())!;
    const port = (await preview.locator('[data-port-id="lan-3"]').boundingBox())!;
    return (port.x + port.width / 2 - face.x) / face.width;
  };

  it('moves a placed port, saves it into the device and returns to the schematic with the device selected', async () => {
    const { context, page } = await freshPage(browser, { viewport: { width: 1700, height: 950 } });
    await openSmallSchematic(page, 'drawing', stageWithDrawnSwitch());
    await body(page, 'dev-1-switc').click();
    const before = await previewPortX(page);

    await panel(page).getByRole('button', { name: '✎ Apri editor disegno — porte, spie, scritte, linee' }).click();
    const editor = page.locator('[data-role="drawing-editor"]');
    await editor.waitFor();
    const port = editor.locator('[data-role="drawing-surface"] [data-element-id="drawel-p3"]');
    const box = (await port.boundingBox())!;
    await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
    await page.mouse.down();
    await page.mouse.move(box.x + box.width / 2 + 60, box.y + box.height / 2, { steps: 6 });
    await page.mouse.move(box.x + box.width / 2 + 120, box.y + box.height / 2, { steps: 6 });
    await page.mouse.up();

    await editor.getByRole('button', { name: 'Salva disegno' }).click();
    // The switch has more ports than the one on its drawing: saving asks first.
    await page.getByRole('button', { name: 'Conferma' }).click();
    await editor.getByRole('status').filter({ hasText: 'Salvato' }).waitFor();
    await editor.getByRole('button', { name: '← Torna' }).click();
    await editor.waitFor({ state: 'detached' });

    // Back beside the schematic, the same device selected and its preview showing the moved port.
    await expect.poll(() => panel(page).locator('input').first().inputValue()).toBe('Switch regia');
    await expect.poll(() => previewPortX(page)).toBeGreaterThan(before + 0.1);
    await context.close();
  });
});

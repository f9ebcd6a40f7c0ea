import { afterAll, beforeAll, describe, expect, inject, it } from 'vitest';
import type { Browser, Page } from 'playwright-core';
import { backupFileText, smallSchematicBundle } from '../../src/components/Canvas/testing/schematicProjects';
import { launchBrowser } from './support/browser';
import { freshPage, signUp, uniqueEmail } from './support/session';
import { canvasPoint, clickCanvasAt, framedPng } from './support/plans';

// Placing a project's devices on a floor plan as a new user does in `./run web`: the small stage
// project (nothing placed, one device mounted in a rack) imported, a plan imported with a floor
// traced on it, one device dragged from the list (Ctrl+Z takes the drop back in one step) and one
// placed with 📍, one moved and turned, the rack placed, selected on the canvas, moved and taken off
// with its device (each one Ctrl+Z), the jump from the schematic landing on the device, and
// everything kept by a reload.

function stageWithRack() {
  const bundle = smallSchematicBundle() as { devices: Array<Record<string, unknown>> } & Record<string, unknown>;
  const devices = bundle.devices.map((d) => (d.id === 'dev-1-switc' ? { ...d, rackId: 'rack-1', rackPosition: 40 } : d));
  return { ...bundle, devices, racks: [{ id: 'rack-1', name: 'Rack Regia', totalU: 42, zone: 'Sala Regia' }] };
}

describe.skipIf(inject('backendUrl') === null)('placing devices on a floor plan, in Chromium', () => {
  let browser: Browser;
  beforeAll(async () => {
    browser = await launchBrowser();
  });
  afterAll(async () => {
    await browser?.close();
  });

  const canvas = (page: Page) => page.locator('[data-role="drawing-canvas"]');
  const item = (page: Page, key: string) => page.locator(`[data-role="cad-item"][data-key="${key}"]`);
  const row = (page: Page, deviceId: string) => page.locator(`[data-role="layout-device-row"][data-device-id="${deviceId}"]`);

  const undo = (page: Page) => page.keyboard.press('Control+z');
  const redo = (page: Page) => page.keyboard.press('Control+y');

  it('drags and taps devices onto a plan, moves and turns one, places a rack, jumps from the schematic and keeps all', async () => {
    const { context, page } = await freshPage(browser, { viewport: { width: 1500, height: 950 } });
    const pageErrors: string[] = [];
    page.on('pageerror', (error) => pageErrors.push(error.message));
    await signUp(page, uniqueEmail('placement'));
    await page.getByRole('heading', { name: 'Progetti' }).waitFor();
    const project = page.waitForEvent('filechooser');
    await page.getByRole('button', { name: 'Importa progetto' }).click();
    await (await project).setFiles({ name: 'Teatro.quorl', mimeType: 'application/json', buffer: Buffer.from(await backupFileText('Teatro', stageWithRack() as never)) });
    await page.locator('nav, aside').getByRole('button', { name: 'Device Layout' }).click();

    // Nothing placed: every device is listed, grouped by zone.
    const column = page.locator('[data-role="layout-devices"]');
    await column.getByText('Non posizionati (7)').waitFor();

    const plan = page.waitForEvent('filechooser');
    await page.locator('[data-role="import-drawing"]').click();
    await (await plan).setFiles({ name: 'pianta.png', mimeType: 'image/png', buffer: await framedPng(page, 800, 600) });
    await page.locator('[data-role="drawing-row"].is-active', { hasText: 'pianta.png' }).waitFor();
    await page.locator('[data-role="drawing-raster"]').waitFor();

    // A floor traced over the whole plan: what is dropped on it stands on it. The navigator covers
    // the plan's bottom right corner, where the floor's outline goes, so it is hidden first.
    await canvas(page).locator('[data-role="drawing-navigator"]').getByRole('button', { name: 'Nascondi navigatore' }).click();
    const sheet = (await canvas(page).locator('.drawing-canvas__drawing').boundingBox())!;
    await page.locator('[data-role="tool-rail"] [data-tool="floor-trace"]').click();
    await page.locator('[data-role="floor-trace-section"] [data-role="draft-start"]').click();
    for (const [fx, fy] of [[0.02, 0.02], [0.98, 0.02], [0.98, 0.98], [0.02, 0.98]]) await page.mouse.click(sheet.x + sheet.width * fx, sheet.y + sheet.height * fy);
    await page.locator('[data-role="draft-name"]').fill('Piano Terra');
    await page.locator('[data-role="draft-save"]').click();
    await page.locator('[data-role="traced-floors"]').getByText('Piano Terra').waitFor();
    await page.locator('[data-role="tool-rail"] [data-tool="pan"]').click();

    // A row dragged onto the plan places the device there; the page's file drop stays closed.
    const frame = (await canvas(page).boundingBox())!;
    const onPlan = { x: sheet.x - frame.x + sheet.width * 0.3, y: sheet.y - frame.y + sheet.height * 0.5 };
    await row(page, 'dev-2-mixer').dragTo(canvas(page), { targetPosition: onPlan });
    await item(page, 'device:dev-2-mixer').waitFor();
    expect(await page.locator('[data-role="drop-overlay"]').count()).toBe(0);
    await column.getByText('Non posizionati (6)').waitFor();
    // One Ctrl+Z takes the whole drop back, its floor with it; Ctrl+Y puts it back.
    await undo(page);
    await item(page, 'device:dev-2-mixer').waitFor({ state: 'detached' });
    await column.getByText('Non posizionati (7)').waitFor();
    await redo(page);
    await item(page, 'device:dev-2-mixer').waitFor();
    await column.getByText('Non posizionati (6)').waitFor();

    // 📍 arms the device; the next tap on the plan places it and the banner goes.
    await row(page, 'dev-3-camer').locator('[data-role="arm-device"]').click();
    const banner = page.locator('[data-role="placement-banner"]');
    await banner.getByText('📍 tocca il disegno per posizionare').waitFor();
    await clickCanvasAt(page, 0.7, 0.3);
    await item(page, 'device:dev-3-camer').waitFor();
    await banner.waitFor({ state: 'detached' });
    await column.getByText('Non posizionati (5)').waitFor();

    // The tapped device is selected: dragged with the hand it moves; then it is turned.
    const section = page.locator('[data-role="selected-device-section"][data-device-id="dev-3-camer"]');
    await section.waitFor();
    const x = page.locator('[data-role="cad-properties"] [data-role="cad-x"]');
    const before = Number((await x.inputValue()).replace(',', '.'));
    const from = (await item(page, 'device:dev-3-camer').boundingBox())!;
    await page.mouse.move(from.x + from.width / 2, from.y + from.height / 2);
    await page.mouse.down();
    await page.mouse.move(from.x + from.width / 2 + 60, from.y + from.height / 2 + 40, { steps: 5 });
    await page.mouse.up();
    await expect.poll(async () => Number((await x.inputValue()).replace(',', '.'))).toBeGreaterThan(before + 10);
    await section.getByRole('button', { name: '⟳ Ruota dispositivo 90°' }).click();
    await expect.poll(() => section.locator('[data-role="device-rotation"]').textContent()).toBe(' 90°');
    const moved = await x.inputValue();

    // The rack tool places the rack; its mounted switch goes with it and is not drawn on its own.
    await page.locator('[data-role="tool-rail"] [data-tool="rack"]').click();
    const racks = page.locator('[data-role="rack-panel"]');
    await racks.locator('[data-role="layout-rack-row"][data-rack-id="rack-1"]', { hasText: 'non posizionato' }).getByRole('button').click();
    await racks.getByText('Clicca sul disegno per posizionare il rack.').waitFor();
    await clickCanvasAt(page, 0.3, 0.7);
    const rack = item(page, 'rack:rack-1');
    const rackHere = racks.locator('[data-role="layout-rack-row"][data-rack-id="rack-1"][data-state="here"]');
    await rack.waitFor();
    await rackHere.waitFor();
    expect(await item(page, 'device:dev-1-switc').count()).toBe(0);
    await column.getByText('Non posizionati (4)').waitFor();
    // The placed rack is selected on the canvas and in the panel.
    const unplaceRack = racks.locator('[data-role="unplace-rack"]');
    await unplaceRack.waitFor();
    expect(await rack.getAttribute('data-selected')).toBe('true');
    // Placing it with its switch is one step.
    await undo(page);
    await rack.waitFor({ state: 'detached' });
    await racks.locator('[data-role="layout-rack-row"][data-rack-id="rack-1"][data-state="none"]').waitFor();
    await column.getByText('Non posizionati (5)').waitFor();
    await redo(page);
    await rackHere.waitFor();
    await column.getByText('Non posizionati (4)').waitFor();

    // Escape clears the canvas selection and the panel follows; a click on the rack selects it in both.
    await page.keyboard.press('Escape');
    await unplaceRack.waitFor({ state: 'detached' });
    const placedAt = (await rack.boundingBox())!;
    await page.mouse.click(placedAt.x + placedAt.width / 2, placedAt.y + placedAt.height / 2);
    await unplaceRack.waitFor();
    expect(await rack.getAttribute('data-selected')).toBe('true');

    // Dragged, the rack moves with its switch; one Ctrl+Z puts it back.
    await page.mouse.move(placedAt.x + placedAt.width / 2, placedAt.y + placedAt.height / 2);
    await page.mouse.down();
    await page.mouse.move(placedAt.x + placedAt.width / 2 + 90, placedAt.y + placedAt.height / 2 + 30, { steps: 6 });
    await page.mouse.up();
    await expect.poll(async () => (await rack.boundingBox())!.x).toBeGreaterThan(placedAt.x + 40);
    await undo(page);
    await expect.poll(async () => Math.abs((await rack.boundingBox())!.x - placedAt.x)).toBeLessThan(2);

    // Taken off the plan, its switch goes too; one Ctrl+Z brings both back.
    await unplaceRack.click();
    await rack.waitFor({ state: 'detached' });
    await racks.locator('[data-role="layout-rack-row"][data-rack-id="rack-1"][data-state="none"]').waitFor();
    await column.getByText('Non posizionati (5)').waitFor();
    await undo(page);
    await rackHere.waitFor();
    await column.getByText('Non posizionati (4)').waitFor();
    await page.locator('[data-role="tool-rail"] [data-tool="pan"]').click();

    // "Vai a" from the schematic lands on the device: its plan shown, selected and framed.
    await page.locator('nav, aside').getByRole('button', { name: 'System Schematic' }).click();
    await page.locator('[data-role="zones-panel"]').getByRole('button', { name: 'Seleziona tutte', exact: true }).click();
    await page.locator('[data-role="device-body"][data-device-id="dev-2-mixer"]').click();
    await page.locator('[data-role="goto-actions"] [data-goto="deviceLayout"]').click();
    await page.locator('[data-role="selected-device-section"][data-device-id="dev-2-mixer"]').waitFor();
    await page.locator('[data-role="drawing-row"].is-active', { hasText: 'pianta.png' }).waitFor();
    expect(await item(page, 'device:dev-2-mixer').getAttribute('data-selected')).toBe('true');
    // Framed: the device sits in the middle of the canvas.
    const shown = (await item(page, 'device:dev-2-mixer').boundingBox())!;
    const area = (await canvas(page).boundingBox())!;
    expect(Math.abs(shown.x + shown.width / 2 - (area.x + area.width / 2))).toBeLessThan(area.width * 0.1);
    expect(Math.abs(shown.y + shown.height / 2 - (area.y + area.height / 2))).toBeLessThan(area.height * 0.1);

    // A reload keeps every placement, the move and the turn.
    await page.getByTitle('Progetti').click();
    await page.getByRole('heading', { name: 'Progetti' }).waitFor();
    await page.reload();
    await page.getByRole('heading', { name: 'Progetti' }).waitFor();
    await page.getByRole('button', { name: 'Teatro', exact: true }).click();
    await page.locator('nav, aside').getByRole('button', { name: 'Device Layout' }).click();
    await page.locator('[data-role="drawing-row"]', { hasText: 'pianta.png' }).locator('.device-layout__drawing-name').click();
    for (const key of ['device:dev-2-mixer', 'device:dev-3-camer', 'rack:rack-1']) await item(page, key).waitFor();
    await column.getByText('Non posizionati (4)').waitFor();
    await page.locator('[data-role="cad-item"][data-key="device:dev-3-camer"]').dispatchEvent('pointerdown', { button: 0, pointerId: 1, isPrimary: true });
    await page.locator('[data-role="selected-device-section"][data-device-id="dev-3-camer"] [data-role="device-rotation"]').getByText('90°').waitFor();
    expect(await x.inputValue()).toBe(moved);
    expect(pageErrors).toEqual([]);
    await context.close();
  });
});

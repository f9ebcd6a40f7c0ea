import { afterAll, beforeAll, describe, expect, inject, it } from 'vitest';
import type { Browser, Page } from 'playwright-core';
import { launchBrowser } from './support/browser';
import { shownOnTop } from './support/onTop';
import { freshPage, signUp, uniqueEmail } from './support/session';

// A rack accessory's own face, reached as a new user reaches it in `./run web`: a drawer placed
// from the Rack Layout palette, its drawing opened from the details panel, a rectangle drawn, the
// question on leaving unsaved answered above the editor, the drawing saved and seen on the rack.

const project = JSON.stringify({ devices: [], connections: [], zones: [], floors: [], titleBlock: { projectName: 'Rack Disegno', client: 'Comune' } });

describe.skipIf(inject('backendUrl') === null)("a rack accessory's drawing in Chromium", () => {
  let browser: Browser;
  beforeAll(async () => {
    browser = await launchBrowser();
  });
  afterAll(async () => {
    await browser?.close();
  });

  const unit = (page: Page, n: number) => page.locator(`[data-role="rack-unit"][data-unit="${n}"][data-column="full"]`);

  it('is drawn in the editor opened from Rack Layout, saved, and shown on the rack drawing', async () => {
    const { context, page } = await freshPage(browser, { viewport: { width: 1600, height: 1000 } });
    await signUp(page, uniqueEmail('rack-face'));
    await page.getByRole('heading', { name: 'Progetti' }).waitFor();
    const chooser = page.waitForEvent('filechooser');
    await page.getByRole('button', { name: 'Importa progetto' }).click();
    await (await chooser).setFiles({ name: 'Rack.json', mimeType: 'application/json', buffer: Buffer.from(project) });

    await page.locator('nav, aside').getByRole('button', { name: 'Rack Layout' }).click();
    await page.getByLabel('Nome nuovo rack').fill('Rack A');
    await page.getByLabel('Nome nuovo rack').press('Enter');
    await page.locator('[data-role="rack-drawing"]').waitFor();
    await page.getByRole('tab', { name: 'Accessori' }).click();
    await page.locator('[data-role="rack-palette-type"][data-type-id="drawer"]').getByRole('button', { name: '1U', exact: true }).dragTo(unit(page, 5));
    const drawer = page.locator('[data-role="rack-occupant"][data-kind="accessory"][data-unit="5"]');
    await drawer.waitFor();
    const drawerId = (await drawer.getAttribute('data-id'))!;
    const onRack = page.locator(`[data-role="rack-drawing"] [data-role="rack-drawing-accessory"][data-id="${drawerId}"] [data-role="face-content"] rect`);
    expect(await onRack.count()).toBe(0);

    await drawer.click();
    await page.getByRole('button', { name: '✎ Apri editor disegno' }).click();
    const editor = page.getByRole('dialog', { name: 'Editor disegno' });
    await editor.getByRole('heading', { name: 'Cassetto 1U' }).waitFor();
    const face = (await editor.locator('[data-role="face-body"]').boundingBox())!;
    await editor.getByRole('button', { name: '▭ Disegna rettangolo' }).click();
    await page.mouse.move(face.x + face.width * 0.2, face.y + face.height * 0.2);
    await page.mouse.down();
    await page.mouse.move(face.x + face.width * 0.6, face.y + face.height * 0.8, { steps: 4 });
    await page.mouse.up();
    await editor.locator('[data-role="drawing-surface"] rect[data-kind="rect"]').waitFor();

    // Leaving unsaved asks, and the question shows above the editor, not under it.
    await editor.getByRole('button', { name: '← Torna' }).click();
    const question = page.getByRole('alertdialog');
    await question.getByText('Scartare le modifiche non salvate al disegno?').waitFor();
    const keepEditing = question.getByRole('button', { name: 'Continua a modificare' });
    expect(await shownOnTop(keepEditing)).toBe(true);
    await keepEditing.click();
    await question.waitFor({ state: 'detached' });

    // An accessory has no ports to place: the save asks nothing, and the rack draws the rectangle.
    await editor.getByRole('button', { name: 'Salva disegno' }).click();
    await editor.getByRole('status').filter({ hasText: 'Salvato' }).waitFor();
    await editor.getByRole('button', { name: '← Torna' }).click();
    await editor.waitFor({ state: 'detached' });
    await expect.poll(() => onRack.count()).toBe(1);
    await context.close();
  }, 180_000);
});

import { afterAll, beforeAll, describe, expect, inject, it } from 'vitest';
import type { Browser, Page } from 'playwright-core';
import { launchBrowser } from './support/browser';
import { shownOnTop } from './support/onTop';
import { freshPage, signUp, uniqueEmail } from './support/session';
import { openSmallSchematic } from './support/smallSchematic';

// The device type editor as a new user meets it in `./run web`: the library page opens a type on
// its own page, whose draft is saved, merged with what another window saved meanwhile, versioned
// and restored; inside a project the sidebar's library card edits the type in place.
describe.skipIf(inject('backendUrl') === null)('the device type editor in Chromium', () => {
  let browser: Browser;
  beforeAll(async () => {
    browser = await launchBrowser();
  });
  afterAll(async () => {
    await browser?.close();
  });

  const typePage = (page: Page) => page.locator('[data-role="device-type-page"]');
  const marker = (page: Page) => typePage(page).locator('[data-role="unsaved-marker"]');
  const portRows = (page: Page) => typePage(page).locator('[data-role="port-row"]');
  const section = (page: Page, role: string) => typePage(page).locator(`[data-section="${role}"]`);

  async function openSwitch(page: Page) {
    await page.getByRole('button', { name: 'Libreria dispositivi' }).click();
    await page.getByPlaceholder('Cerca dispositivo...').fill('switch 24');
    await page.locator('[data-role="library-card"][data-type-id="switch-24p"]').click();
    await typePage(page).getByRole('heading', { name: 'Switch 24 porte PoE', level: 1 }).waitFor();
  }

  async function rename(page: Page, name: string) {
    const input = typePage(page).getByRole('textbox', { name: 'Nome' });
    await input.fill(name);
    await input.press('Enter');
  }

  const save = async (page: Page) => {
    await typePage(page).getByRole('button', { name: 'Salva', exact: true }).click();
  };

  it('a type page renames and back, asks before leaving a draft, merges two windows and restores a version', async () => {
    const { context, page } = await freshPage(browser, { viewport: { width: 1400, height: 900 } });
    await signUp(page, uniqueEmail('type-page'));
    await page.getByRole('heading', { name: 'Progetti' }).waitFor();
    await openSwitch(page);
    const ports = await portRows(page).count();
    expect(ports).toBeGreaterThan(1);

    // Changing the name and changing it back leaves the page clean.
    await rename(page, 'Switch di prova');
    await marker(page).waitFor();
    expect(await marker(page).textContent()).toContain('● Modifiche non salvate');
    await rename(page, 'Switch 24 porte PoE');
    await marker(page).waitFor({ state: 'detached' });

    // Leaving a dirty page asks first; going on editing keeps the draft.
    await rename(page, 'Switch di prova');
    await typePage(page).getByRole('button', { name: '← Libreria dispositivi' }).click();
    await page.getByText('Ci sono modifiche non salvate a questo tipo dispositivo. Uscire senza salvarle?').waitFor();
    await page.getByRole('button', { name: 'Continua a modificare' }).click();
    await marker(page).waitFor();
    await rename(page, 'Switch 24 porte PoE');
    await marker(page).waitFor({ state: 'detached' });

    // A second window opens the same type; each adds a port; both are kept.
    const other = await context.newPage();
    await other.goto(page.url());
    await other.getByRole('heading', { name: 'Progetti' }).waitFor();
    await openSwitch(other);
    await typePage(page).getByRole('button', { name: '+ Aggiungi porta' }).click();
    await typePage(other).getByRole('button', { name: '+ Aggiungi porta' }).click();
    await save(other);
    await typePage(other).waitFor({ state: 'detached' });
    await save(page);
    await typePage(page).waitFor({ state: 'detached' });
    await page.locator('[data-role="library-card"][data-type-id="switch-24p"]').click();
    await expect.poll(() => portRows(page).count()).toBe(ports + 2);

    // Both windows relabel the same port differently: the later save is refused with its id.
    await openSwitch(other);
    const firstPortId = await portRows(page).first().getAttribute('data-port-id');
    const label = (p: Page) => typePage(p).locator(`[data-role="port-row"][data-port-id="${firstPortId}"]`).getByRole('textbox', { name: 'Identificativo della porta' });
    await label(page).fill('IN');
    await label(page).press('Tab');
    await label(other).fill('INPUT');
    await label(other).press('Tab');
    await save(other);
    await typePage(other).waitFor({ state: 'detached' });
    await save(page);
    await page.getByText(`Le porte di questo prodotto sono state modificate altrove in modo incompatibile con la bozza (porta ${firstPortId}): annulla le modifiche e riprova.`).waitFor();
    await other.close();

    // Dropping the draft; the history restores the catalogue version, version 1.
    await typePage(page).getByRole('button', { name: 'Annulla', exact: true }).click();
    await page.getByRole('button', { name: 'Scarta modifiche' }).click();
    await typePage(page).waitFor({ state: 'detached' });
    await page.locator('[data-role="library-card"][data-type-id="switch-24p"]').click();
    await section(page, 'history').locator('summary').click();
    const first = section(page, 'history').locator('[data-version="1"]');
    await first.getByRole('button', { name: 'Visualizza' }).click();
    await first.getByRole('button', { name: '↺ Ripristina questa versione' }).click();
    await page.getByText('Ripristinare la versione 1?').waitFor();
    await page.getByRole('button', { name: 'Ripristina', exact: true }).click();
    await expect.poll(() => portRows(page).count()).toBe(ports);
    await context.close();
  }, 180_000);

  it('a type page adds a photo, prepares a copy from another product, and draws a rectangle on its face that stops at the edge, drawn and resized by its handle', async () => {
    const { context, page } = await freshPage(browser, { viewport: { width: 1400, height: 900 } });
    await signUp(page, uniqueEmail('type-page-copy'));
    await page.getByRole('heading', { name: 'Progetti' }).waitFor();
    await openSwitch(page);
    const ports = await portRows(page).count();

    // A front photo, drawn by the browser.
    const png = await page.evaluate(async () => {
      const canvas = new OffscreenCanvas(96, 72);
      const context2d = canvas.getContext('2d')!;
      context2d.fillStyle = '#0f766e';
      context2d.fillRect(0, 0, 96, 72);
      return Array.from(new Uint8Array(await (await canvas.convertToBlob({ type: 'image/png' })).arrayBuffer()));
    });
    await section(page, 'images').locator('summary').click();
    const chooser = page.waitForEvent('filechooser');
    await section(page, 'images').locator('[data-slot="front"]').getByRole('button', { name: 'Carica…' }).click();
    await (await chooser).setFiles({ name: 'fronte.png', mimeType: 'image/png', buffer: Buffer.from(png) });
    await section(page, 'images').locator('[data-slot="front"] img').waitFor();

    // A copy of the 48-port switch's ports, prepared into the draft and confirmed by "Salva".
    await section(page, 'copy').locator('summary').click();
    await section(page, 'copy').getByRole('textbox', { name: 'Cerca per nome, marca, modello o codice' }).fill('switch 48');
    await section(page, 'copy').locator('[data-role="copy-results"] button').first().click();
    await section(page, 'copy').getByText(/Porte aggiunte: /).waitFor();
    await section(page, 'copy').getByRole('button', { name: 'Applica copia' }).click();
    await section(page, 'copy').getByText('Copia preparata nella bozza: premi Salva per confermarla.').waitFor();
    await marker(page).waitFor();
    const copied = await portRows(page).count();
    expect(copied).toBeGreaterThan(ports);
    await save(page);
    await typePage(page).waitFor({ state: 'detached' });
    await page.locator('[data-role="library-card"][data-type-id="switch-24p"]').click();
    await expect.poll(() => portRows(page).count()).toBe(copied);

    // The face drawing opens full screen for this type and comes back to its page.
    await typePage(page).getByRole('button', { name: '✎ Apri editor disegno — porte, spie, scritte, linee' }).click();
    const editor = page.getByRole('dialog', { name: 'Editor disegno' });
    await editor.waitFor();
    // A rectangle dragged from the middle of the face past its corner stops at the face's edge.
    const face = (await editor.locator('[data-role="face-body"]').boundingBox())!;
    await editor.getByRole('button', { name: '▭ Disegna rettangolo' }).click();
    await page.mouse.move(face.x + face.width / 2, face.y + face.height / 2);
    await page.mouse.down();
    await page.mouse.move(face.x + face.width + 60, face.y + face.height + 60, { steps: 4 });
    await page.mouse.up();
    const drawn = editor.locator('[data-role="drawing-surface"] rect[data-kind="rect"]');
    await drawn.waitFor();
    const box = (await drawn.boundingBox())!;
    expect(Math.abs(box.x + box.width - (face.x + face.width))).toBeLessThan(2);
    expect(Math.abs(box.y + box.height - (face.y + face.height))).toBeLessThan(2);
    // Its corner handle makes it smaller, and dragged out again past the corner it stops at the edge.
    const handle = editor.locator('[data-role="drawing-surface"] [data-role="element-handle"][data-handle="size"]');
    const dragHandle = async (x: number, y: number) => {
      const at = (await handle.boundingBox())!;
      await page.mouse.move(at.x + at.width / 2, at.y + at.height / 2);
      await page.mouse.down();
      await page.mouse.move(x, y, { steps: 5 });
      await page.mouse.up();
    };
    await dragHandle(face.x + face.width * 0.75, face.y + face.height * 0.8);
    await expect.poll(async () => (await drawn.boundingBox())!.width).toBeLessThan(box.width * 0.6);
    await dragHandle(face.x + face.width + 80, face.y + face.height + 80);
    await expect.poll(async () => Math.abs((await drawn.boundingBox())!.width - box.width)).toBeLessThan(2);
    const resized = (await drawn.boundingBox())!;
    expect(Math.abs(resized.x - box.x)).toBeLessThan(2);
    expect(Math.abs(resized.y + resized.height - (face.y + face.height))).toBeLessThan(2);
    // Unsaved, the drawing asks before going back.
    await editor.getByRole('button', { name: '← Torna' }).click();
    await page.getByText('Scartare le modifiche non salvate al disegno?').waitFor();
    await page.getByRole('button', { name: 'Scarta modifiche' }).click();
    await typePage(page).getByRole('heading', { name: 'Switch 24 porte PoE', level: 1 }).waitFor();
    await context.close();
  }, 180_000);

  it("a type's face gets a closed polyline, its RJ45 symbol opens from a port, and another type copies the drawing", async () => {
    const { context, page } = await freshPage(browser, { viewport: { width: 1400, height: 900 } });
    await signUp(page, uniqueEmail('type-face'));
    await page.getByRole('heading', { name: 'Progetti' }).waitFor();
    await openSwitch(page);
    await typePage(page).getByRole('button', { name: '✎ Apri editor disegno — porte, spie, scritte, linee' }).click();
    const editor = page.getByRole('dialog', { name: 'Editor disegno' });
    await editor.waitFor();

    // Three clicks on the face, then a click next to the first point closes the shape.
    const face = (await editor.locator('[data-role="face-body"]').boundingBox())!;
    const at = (fx: number, fy: number) => ({ x: face.x + fx * face.width, y: face.y + fy * face.height });
    await editor.getByRole('button', { name: '✏️ Disegna polilinea' }).click();
    for (const [fx, fy] of [[0.1, 0.4], [0.3, 0.4], [0.2, 0.9]]) await page.mouse.click(at(fx, fy).x, at(fx, fy).y);
    await page.mouse.move(at(0.1, 0.4).x + 3, at(0.1, 0.4).y);
    await editor.locator('[data-role="polyline-closing-ring"]').waitFor();
    await page.mouse.click(at(0.1, 0.4).x + 3, at(0.1, 0.4).y);
    const polyline = editor.locator('[data-role="drawing-surface"] [data-kind="polyline"]');
    await expect.poll(async () => (await polyline.getAttribute('d'))?.endsWith('Z')).toBe(true);
    await editor.getByRole('heading', { name: 'Punti (3)' }).waitFor();
    await editor.getByRole('button', { name: 'Salva disegno' }).click();
    // The power inlet is not on the drawing: saving asks first, above the editor.
    expect(await shownOnTop(page.getByRole('alertdialog').getByRole('button', { name: 'Conferma' }))).toBe(true);
    await page.getByRole('button', { name: 'Conferma' }).click();
    await editor.getByRole('status').filter({ hasText: 'Salvato' }).waitFor();

    // A port's symbol editor opens over the drawing for its port type and comes back.
    await editor.locator('[data-role="drawing-surface"] [data-kind="port"]').first().click();
    await editor.getByText('La forma è condivisa da tutte le porte RJ45 del progetto, non solo questa.').waitFor();
    await editor.getByRole('button', { name: '✎ Modifica forma porta (RJ45)' }).click();
    const shapeEditor = page.locator('[data-role="port-shape-editor"][data-type-id="lan"]');
    await shapeEditor.waitFor();
    await shapeEditor.getByRole('button', { name: '← Torna' }).click();
    await shapeEditor.waitFor({ state: 'detached' });
    await editor.getByRole('button', { name: '← Torna' }).click();
    await typePage(page).getByRole('heading', { name: 'Switch 24 porte PoE', level: 1 }).waitFor();
    await typePage(page).getByRole('button', { name: '← Libreria dispositivi' }).click();

    // The 48-port switch copies that drawing with the positions of the ports it shares.
    await page.getByPlaceholder('Cerca dispositivo...').fill('switch 48');
    await page.locator('[data-role="library-card"][data-type-id="switch-48p"]').click();
    await typePage(page).getByRole('heading', { name: 'Switch 48 porte PoE', level: 1 }).waitFor();
    await typePage(page).getByRole('button', { name: '✎ Apri editor disegno — porte, spie, scritte, linee' }).click();
    await editor.waitFor();
    await editor.getByRole('button', { name: '⧉ Copia disegno da un altro tipo…' }).click();
    const dialog = page.getByRole('dialog', { name: 'Copia disegno da un altro tipo di dispositivo' });
    await dialog.getByRole('searchbox').fill('switch 24');
    await dialog.getByRole('button', { name: /Switch 24 porte PoE/ }).click();
    await dialog.getByRole('checkbox', { name: /Copia anche la posizione delle porte/ }).check();
    // The question shows above the copy window, which waits beneath it, and holds the focus;
    // declined with Escape, the window is still there with its button focused for another try.
    const copyButton = dialog.getByRole('button', { name: 'Copia disegno' });
    await copyButton.click();
    const replace = page.getByRole('alertdialog').getByRole('button', { name: 'Sostituisci disegno' });
    await replace.waitFor();
    expect(await shownOnTop(replace)).toBe(true);
    expect(await replace.evaluate((el) => el === document.activeElement)).toBe(true);
    expect(await page.locator('[data-role="drawing-copy-dialog"]').isVisible()).toBe(true);
    await page.keyboard.press('Escape');
    await page.getByRole('alertdialog').waitFor({ state: 'detached' });
    await expect.poll(() => copyButton.evaluate((el) => el === document.activeElement)).toBe(true);
    await page.keyboard.press('Enter');
    expect(await shownOnTop(replace)).toBe(true);
    await replace.click();
    await dialog.waitFor({ state: 'detached' });
    await editor.locator('[data-role="drawing-copied"]').filter({ hasText: 'Copiato 1 elemento da "Switch 24 porte PoE" · 26 porte posizionate' }).waitFor();
    await expect.poll(async () => (await polyline.getAttribute('d'))?.endsWith('Z')).toBe(true);
    await editor.getByRole('button', { name: 'Salva disegno' }).click();
    await page.getByRole('button', { name: 'Conferma' }).click();
    await editor.getByRole('status').filter({ hasText: 'Salvato' }).waitFor();
    await context.close();
  }, 180_000);

  it('in a project the sidebar card edits the type at once, and a port cabled in the project cannot be removed from the library page', async () => {
    const { context, page } = await freshPage(browser, { viewport: { width: 1700, height: 950 } });
    await openSmallSchematic(page, 'type-panel');
    await page.getByRole('tab', { name: 'Libreria' }).click();
    await page.getByPlaceholder('Cerca dispositivo...').fill('switch 24');
    await page.locator('[data-role="library-card"][data-type-id="switch-24p"]').click();
    const panel = page.locator('[data-role="library-item-panel"]');
    await panel.waitFor();
    const name = panel.getByRole('textbox', { name: 'Nome' });
    await name.fill('Switch di regia');
    await name.press('Enter');
    // Written to the library at once: the panel reads the type back from it.
    await panel.getByRole('heading', { name: 'Switch di regia' }).waitFor();
    await page.getByPlaceholder('Cerca dispositivo...').fill('regia');
    await page.locator('[data-role="library-card"][data-type-id="switch-24p"]').waitFor();
    const bodies = () => page.locator('[data-role="device-body"]').count();
    const before = await bodies();
    await panel.getByRole('button', { name: '+ Aggiungi al progetto' }).click();
    await expect.poll(bodies).toBe(before + 1);

    // Back on the start screen, the port the project cables cannot be removed from the type.
    await page.getByRole('button', { name: 'Progetti', exact: true }).click();
    await page.getByRole('heading', { name: 'Progetti' }).waitFor();
    await page.getByRole('button', { name: 'Libreria dispositivi' }).click();
    await page.getByPlaceholder('Cerca dispositivo...').fill('switch');
    await page.locator('[data-role="library-card"][data-type-id="switch-24p"]').click();
    await typePage(page).getByRole('heading', { name: 'Switch di regia', level: 1 }).waitFor();
    const cabled = typePage(page).locator('[data-role="port-row"][data-port-id="lan-3"]');
    await cabled.getByRole('button', { name: 'Rimuovi porta' }).click();
    await page.getByText(/Progetti interessati: Teatro \(1\)/).waitFor();
    await page.getByRole('button', { name: 'Ho capito' }).click();
    expect(await cabled.count()).toBe(1);
    await context.close();
  }, 180_000);
});

import { afterAll, beforeAll, describe, expect, inject, it } from 'vitest';
import type { Browser, Page } from 'playwright-core';
import { backupFileText, smallSchematicBundle } from '../../src/components/Canvas/testing/schematicProjects';
import { launchBrowser } from './support/browser';
import { freshPage, signUp, uniqueEmail } from './support/session';
import { openSmallSchematic } from './support/smallSchematic';

// Editing the System Schematic by hand, as a designer does in `./run web`: select, move, connect,
// delete and undo on the canvas; the properties panel beside it; the zones in the sidebar.
describe.skipIf(inject('backendUrl') === null)('editing the System Schematic in Chromium', () => {
  let browser: Browser;
  beforeAll(async () => {
    browser = await launchBrowser();
  });
  afterAll(async () => {
    await browser?.close();
  });

  const canvas = (page: Page) => page.locator('[data-role="schematic-canvas"]');
  const panel = (page: Page) => page.locator('[data-role="properties-panel"]');
  const notice = (page: Page) => page.locator('[data-role="canvas-notice"]');
  const body = (page: Page, deviceId: string) => page.locator(`[data-role="device-body"][data-device-id="${deviceId}"]`);
  const cableIds = (page: Page) => page.locator('.schematic-cable[data-role="cable"]').evaluateAll((els) => els.map((el) => el.getAttribute('data-cable-id')));
  const devicePosition = (page: Page, deviceId: string) => page.locator(`g.schematic-device[data-device-id="${deviceId}"]`).getAttribute('transform');

  async function centre(page: Page, selector: string) {
    const box = (await page.locator(selector).first().boundingBox())!;
    return { x: box.x + box.width / 2, y: box.y + box.height / 2 };
  }

  const clickAt = (page: Page, point: { x: number; y: number }) => page.mouse.click(point.x, point.y);

  async function drag(page: Page, from: { x: number; y: number }, to: { x: number; y: number }) {
    await page.mouse.move(from.x, from.y);
    await page.mouse.down();
    await page.mouse.move((from.x + to.x) / 2, (from.y + to.y) / 2, { steps: 4 });
    await page.mouse.move(to.x, to.y, { steps: 4 });
    await page.mouse.up();
  }

  /** The free port of a type on a device, from what the canvas draws. */
  async function freePort(page: Page, deviceId: string, type: string, skip: string[] = []) {
    const ports = await page.locator(`[data-role="port"][data-device-id="${deviceId}"]`).evaluateAll((els) =>
      els.map((el) => ({ id: el.getAttribute('data-port-id')!, type: el.getAttribute('data-port-type'), occupied: el.getAttribute('data-occupied') === 'true' })),
    );
    const port = ports.find((p) => p.type === type && !p.occupied && !skip.includes(p.id));
    if (!port) throw new Error(`no free ${type} port on ${deviceId}`);
    return port.id;
  }
  const portSelector = (deviceId: string, portId: string) => `[data-role="port"][data-device-id="${deviceId}"][data-port-id="${portId}"]`;

  /** A point on the middle of a cable's drawn route, in page coordinates. */
  const pointOnCable = (page: Page, cableId: string) =>
    page.locator(`.schematic-cable[data-cable-id="${cableId}"] > path[stroke="transparent"]`).evaluate((path: SVGPathElement) => {
      const p = path.getPointAtLength(path.getTotalLength() / 2);
      const m = path.getScreenCTM()!;
      return { x: p.x * m.a + p.y * m.c + m.e, y: p.x * m.b + p.y * m.d + m.f };
    });

  const openTeatro = (page: Page) => openSmallSchematic(page, 'editing');

  it('selects, moves, connects and deletes on the canvas, with undo; the properties panel follows the selection', async () => {
    const { context, page } = await freshPage(browser, { viewport: { width: 1700, height: 950 } });
    await openTeatro(page);

    // A click selects a device without moving it; the properties panel shows it.
    const before = await devicePosition(page, 'dev-1-switc');
    await body(page, 'dev-1-switc').click();
    await expect.poll(() => panel(page).locator('[data-role="device-properties"] input').first().inputValue()).toBe('Switch regia');
    expect(await devicePosition(page, 'dev-1-switc')).toBe(before);

    // A drag moves it; undo puts it back.
    const start = await centre(page, '[data-role="device-body"][data-device-id="dev-1-switc"]');
    await drag(page, start, { x: start.x + 60, y: start.y + 40 });
    await expect.poll(() => devicePosition(page, 'dev-1-switc')).not.toBe(before);
    await page.keyboard.press('Control+z');
    await expect.poll(() => devicePosition(page, 'dev-1-switc')).toBe(before);

    // Clicking a cable opens the cable properties; Delete removes it and undo brings it back.
    await clickAt(page, await pointOnCable(page, 'cbl-1-lan01'));
    await panel(page).locator('[data-role="connection-properties"]').waitFor();
    expect(await panel(page).getByRole('textbox').first().inputValue()).toBe('LAN-001');
    await page.keyboard.press('Delete');
    await expect.poll(() => cableIds(page)).not.toContain('cbl-1-lan01');
    await page.keyboard.press('Control+z');
    await expect.poll(() => cableIds(page)).toContain('cbl-1-lan01');

    // Dragging from a port to a compatible free port makes a cable.
    const count = (await cableIds(page)).length;
    await drag(page, await centre(page, portSelector('dev-3-camer', 'rs232')), await centre(page, portSelector('dev-2-mixer', 'rs232')));
    await expect.poll(async () => (await cableIds(page)).length).toBe(count + 1);

    // An incompatible target is refused with the reason.
    await drag(page, await centre(page, portSelector('dev-3-camer', 'hdmi')), await centre(page, portSelector('dev-4-ampli', 'spk-r')));
    await expect.poll(() => notice(page).textContent()).toMatch(/^Connessione non valida: .+ non può collegarsi a .+/);
    expect((await cableIds(page)).length).toBe(count + 1);

    // From a used source port, the target can become a second destination of the same cable.
    const freeAudio = await freePort(page, 'dev-2-mixer', 'audio', ['out-1']);
    await drag(page, await centre(page, portSelector('dev-2-mixer', 'out-1')), await centre(page, portSelector('dev-2-mixer', freeAudio)));
    await page.getByText('La porta di origine ha già il cavo "AUD-001". Aggiungere questa come seconda destinazione dello stesso cavo (split)?').waitFor();
    await page.getByRole('button', { name: 'Conferma' }).click();
    await expect.poll(() => page.locator('[data-role="cable-branch"][data-cable-id="cbl-2-aud01"]').count()).toBe(2);

    // Backspace while typing in the properties panel edits the text and deletes nothing.
    await body(page, 'dev-7-ignot').click();
    const name = panel(page).locator('[data-role="device-properties"] input').first();
    await name.click();
    await name.press('End');
    await name.press('Backspace');
    await expect.poll(() => name.inputValue()).toBe('Apparato sconosciut');
    expect(await body(page, 'dev-7-ignot').count()).toBe(1);
    await context.close();
  });

  it('click-to-connect keeps its source after a refusal; both marquees select', async () => {
    const { context, page } = await freshPage(browser, { viewport: { width: 1700, height: 950 } });
    await openTeatro(page);

    await page.getByRole('button', { name: 'Clic per collegare — tocca una porta poi un’altra per creare un cavo' }).click();
    await clickAt(page, await centre(page, portSelector('dev-3-camer', 'hdmi')));
    await page.locator('[data-role="click-connect-banner"]').getByText(/^Sorgente: Camera palco sinistra · /).waitFor();
    await clickAt(page, await centre(page, portSelector('dev-5-spka1', 'spk')));
    await expect.poll(() => notice(page).textContent()).toMatch(/^Connessione non valida/);
    expect(await page.locator('[data-role="click-connect-banner"]').count()).toBe(1);
    await page.keyboard.press('Escape');
    await expect.poll(() => page.locator('[data-role="click-connect-banner"]').count()).toBe(0);
    await page.getByRole('button', { name: 'Disattiva clic per collegare' }).click();

    // Window (rightwards): only devices wholly inside. Crossing (leftwards): every device touched.
    // One step out first, so that the speakers on the right stand clear of the rails.
    await page.getByRole('button', { name: /^Zoom \d+% — ingrandisci, riduci$/ }).click();
    await page.getByRole('button', { name: 'Riduci', exact: true }).click();
    await page.keyboard.press('Escape');
    const selectedCount = () => page.locator('[data-role="selection-count"]').textContent();
    const speaker1 = (await body(page, 'dev-5-spka1').boundingBox())!;
    const speaker2 = (await body(page, 'dev-6-spka2').boundingBox())!;
    const left = Math.min(speaker1.x, speaker2.x) - 15;
    const right = Math.max(speaker1.x + speaker1.width, speaker2.x + speaker2.width) + 15;
    const top = speaker1.y - 15;
    const bottom = speaker2.y + speaker2.height + 15;
    await drag(page, { x: left, y: top }, { x: right, y: bottom });
    await expect.poll(selectedCount).toBe('2 dispositivi selezionati');
    // A window through the upper part of both selects neither (pressed clear of the cables that reach them).
    const upper = (box: { y: number }) => box.y + 8;
    await drag(page, { x: left, y: upper(speaker1) }, { x: right, y: upper(speaker2) });
    await expect.poll(() => page.locator('[data-role="selection-count"]').count()).toBe(0);
    // The same rectangle dragged leftwards crosses both.
    await drag(page, { x: right, y: upper(speaker1) }, { x: left, y: upper(speaker2) });
    await expect.poll(selectedCount).toBe('2 dispositivi selezionati');
    await context.close();
  });

  it('a finger on the background pans the view', async () => {
    const { context, page } = await freshPage(browser, { viewport: { width: 1700, height: 950 }, hasTouch: true });
    await openTeatro(page);
    // A finger on the background pans the view.
    const viewportBefore = await canvas(page).getAttribute('data-viewport');
    const cdp = await context.newCDPSession(page);
    const area = (await canvas(page).boundingBox())!;
    // Top left: clear of the devices (fitted with a margin) and of the navigator below.
    const at = { x: area.x + 20, y: area.y + 20 };
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: at.x, y: at.y }] });
    for (let i = 1; i <= 5; i += 1) await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [{ x: at.x + i * 20, y: at.y + i * 10 }] });
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await expect.poll(() => canvas(page).getAttribute('data-viewport')).not.toBe(viewportBefore);
    await context.close();
  });

  it('adds a zone in the sidebar and moves a device into it by dropping it on its row', async () => {
    const { context, page } = await freshPage(browser, { viewport: { width: 1700, height: 950 } });
    await openTeatro(page);
    const zones = page.locator('[data-role="zones-panel"]');
    await zones.getByPlaceholder('Nome nuova zona (es. Sala Regia)').fill('Foyer');
    await zones.getByRole('button', { name: '+ Aggiungi' }).click();
    const foyer = zones.locator('[data-role="zone-row"]').filter({ hasText: 'Foyer' });
    await foyer.waitFor();
    expect(await zones.getByPlaceholder('Nome nuova zona (es. Sala Regia)').inputValue()).toBe('');
    expect(await foyer.locator('.zones-panel__count').textContent()).toBe('0');

    // Show the new zone too, then drag the mixer from the canvas onto its row.
    await foyer.getByRole('checkbox').check();
    const before = await devicePosition(page, 'dev-2-mixer');
    await drag(page, await centre(page, '[data-role="device-body"][data-device-id="dev-2-mixer"]'), await centre(page, '[data-role="zone-row"]:has-text("Foyer") .zones-panel__label'));
    await expect.poll(() => foyer.locator('.zones-panel__count').textContent()).toBe('1');
    // It went back where it was: only its zone changed.
    expect(await devicePosition(page, 'dev-2-mixer')).toBe(before);
    await foyer.getByRole('button', { name: 'Espandi zona' }).click();
    await foyer.getByText('Mixer FOH').waitFor();
    await context.close();
  });

  it('the cable types tab creates, edits and deletes a custom signal type; built-in ones stay', async () => {
    const { context, page } = await freshPage(browser, { viewport: { width: 1700, height: 950 } });
    await openTeatro(page);
    await page.getByRole('tab', { name: 'Tipi Cavo' }).click();
    const editor = page.locator('[data-role="signal-types-editor"]');
    const row = (id: string) => editor.locator(`[data-role="signal-type"][data-type-id="${id}"]`);
    expect(await row('lan').getByRole('button', { name: 'Tipo predefinito, non eliminabile' }).isDisabled()).toBe(true);
    await editor.getByPlaceholder('Nome nuovo tipo (es. HDBaseT)').fill('HDBaseT');
    await editor.getByPlaceholder('Nome nuovo tipo (es. HDBaseT)').press('Enter');
    await row('hdbaset').waitFor();
    expect(await row('hdbaset').getByLabel('Sigla').inputValue()).toBe('HDBASET');
    await row('hdbaset').getByLabel('Connettore fisico').fill('RJ45');
    await row('hdbaset').getByRole('combobox', { name: '+ aggiungi' }).selectOption('lan');
    await row('hdbaset').locator('[data-type-id="lan"]').waitFor();
    expect(await row('hdbaset').getByLabel('Connettore fisico').inputValue()).toBe('RJ45');
    await row('hdbaset').getByRole('button', { name: 'Elimina tipo' }).click();
    await row('hdbaset').waitFor({ state: 'detached' });
    await context.close();
  });

  it('drops a library card from the sidebar on the canvas and adds another with its "+", into the zone shown', async () => {
    const { context, page } = await freshPage(browser, { viewport: { width: 1700, height: 950 } });
    await openTeatro(page);
    const zones = page.locator('[data-role="zones-panel"]');
    await zones.locator('[data-role="zone-row"]').filter({ hasText: 'Sala Regia' }).getByRole('checkbox').uncheck();
    await expect.poll(() => page.locator('[data-role="device-body"]').count()).toBe(4);
    const palcoCount = () => zones.locator('[data-role="zone-row"]').filter({ hasText: 'Palco' }).locator('.zones-panel__count').textContent();
    expect(await palcoCount()).toBe('4');

    await page.getByRole('tab', { name: 'Libreria' }).click();
    await page.getByPlaceholder('Cerca dispositivo...').fill('ptz');
    const ptzCard = page.locator('[data-role="library-card"][data-type-id="ptz-camera"]');
    const area = (await canvas(page).boundingBox())!;
    // Where the control room was drawn: empty now that only the stage is shown.
    const dropAt = { x: 150, y: 150 };
    await ptzCard.dragTo(canvas(page), { targetPosition: dropAt });
    await expect.poll(() => page.locator('[data-role="device-body"]').count()).toBe(5);
    // The new camera is centred where it was dropped.
    const ids = await page.locator('[data-role="device-body"]').evaluateAll((els) => els.map((el) => el.getAttribute('data-device-id')!));
    const dropped = ids.find((id) => !['dev-3-camer', 'dev-4-ampli', 'dev-5-spka1', 'dev-6-spka2'].includes(id))!;
    const box = (await body(page, dropped).boundingBox())!;
    expect(Math.abs(box.x + box.width / 2 - (area.x + dropAt.x))).toBeLessThan(3);
    expect(Math.abs(box.y + box.height / 2 - (area.y + dropAt.y))).toBeLessThan(3);

    await ptzCard.getByRole('button', { name: 'Aggiungi al progetto' }).click();
    await expect.poll(() => page.locator('[data-role="device-body"]').count()).toBe(6);
    await page.getByRole('tab', { name: 'Progetto · Zone' }).click();
    expect(await palcoCount()).toBe('6');
    await context.close();
  });

  it('a card dropped with every zone shown, a new one included, stays where it was dropped and is fitted', async () => {
    const { context, page } = await freshPage(browser, { viewport: { width: 1700, height: 950 } });
    await openTeatro(page);
    const zones = page.locator('[data-role="zones-panel"]');
    await zones.getByPlaceholder('Nome nuova zona (es. Sala Regia)').fill('Foyer');
    await zones.getByRole('button', { name: '+ Aggiungi' }).click();
    await zones.locator('[data-role="zone-row"]').filter({ hasText: 'Foyer' }).waitFor();
    await zones.getByRole('button', { name: 'Seleziona tutte', exact: true }).click();
    const deviceIds = () => page.locator('[data-role="device-body"]').evaluateAll((els) => els.map((el) => el.getAttribute('data-device-id')!));
    const before = await deviceIds();

    await page.getByRole('tab', { name: 'Libreria' }).click();
    await page.getByPlaceholder('Cerca dispositivo...').fill('ptz');
    const area = (await canvas(page).boundingBox())!;
    const dropAt = { x: area.width - 120, y: area.height - 120 };
    await page.locator('[data-role="library-card"][data-type-id="ptz-camera"]').dragTo(canvas(page), { targetPosition: dropAt });
    await expect.poll(async () => (await deviceIds()).length).toBe(before.length + 1);
    const dropped = (await deviceIds()).find((id) => !before.includes(id))!;
    const box = (await body(page, dropped).boundingBox())!;
    expect(Math.abs(box.x + box.width / 2 - (area.x + dropAt.x))).toBeLessThan(3);
    expect(Math.abs(box.y + box.height / 2 - (area.y + dropAt.y))).toBeLessThan(3);
    // It went to no zone, and that zone is shown now.
    await page.getByRole('tab', { name: 'Progetto · Zone' }).click();
    expect(await zones.locator('[data-role="zone-row"]').filter({ hasText: 'Senza zona' }).getByRole('checkbox').isChecked()).toBe(true);

    // "Adatta" frames it with the others.
    await page.getByRole('button', { name: 'Adatta — inquadra i dispositivi e i cavi del progetto' }).click();
    const fitted = (await body(page, dropped).boundingBox())!;
    const frame = (await canvas(page).boundingBox())!;
    expect(fitted.x >= frame.x && fitted.y >= frame.y && fitted.x + fitted.width <= frame.x + frame.width && fitted.y + fitted.height <= frame.y + frame.height).toBe(true);
    await context.close();
  });

  it('the view rail keeps one popover open; the part-number layer hides the part numbers the devices show', async () => {
    const { context, page } = await freshPage(browser, { viewport: { width: 1700, height: 950 } });
    await openTeatro(page);
    const panels = () => page.locator('[data-role="popover"]').evaluateAll((els) => els.map((el) => el.getAttribute('aria-label')));
    // The view rail sits in the slot at the bottom of the command rail, one column with it.
    expect(await page.locator('[data-role="command-rail"] > [data-role="rail-host"]:last-child > [data-role="view-tools"]').count()).toBe(1);

    await page.getByRole('button', { name: 'Aree di stampa — rettangoli con nome da esportare come fogli PDF' }).click();
    expect(await panels()).toEqual(['Aree di stampa']);
    // The print-area panel stays while the canvas is used, and gives way to a rail popover.
    await clickAt(page, { x: (await canvas(page).boundingBox())!.x + 20, y: (await canvas(page).boundingBox())!.y + 20 });
    expect(await panels()).toEqual(['Aree di stampa']);
    await page.getByRole('button', { name: /^Zoom \d+% — ingrandisci, riduci$/ }).click();
    await expect.poll(panels).toEqual(['Zoom']);
    const zoomBefore = await canvas(page).getAttribute('data-viewport');
    await page.getByRole('button', { name: 'Ingrandisci', exact: true }).click();
    await expect.poll(() => canvas(page).getAttribute('data-viewport')).not.toBe(zoomBefore);
    await page.getByRole('button', { name: 'Dimensione testi (etichette dispositivi, codici cavo)' }).click();
    await expect.poll(panels).toEqual(['Dimensione testi']);
    await page.getByRole('button', { name: 'Dimensione testi (etichette dispositivi, codici cavo)' }).click();
    await expect.poll(panels).toEqual([]);

    // Devices without a unique code show their type's part number, until the layer is hidden.
    await page.getByRole('button', { name: 'Adatta — inquadra i dispositivi e i cavi del progetto' }).click();
    const partNumbers = () => page.locator('.schematic-device-part-number').count();
    await expect.poll(partNumbers).toBeGreaterThan(0);
    await page.getByRole('button', { name: 'Vista: qualità, filtri, livelli, viste salvate, navigatore' }).click();
    await page.getByLabel('Modello / part number').uncheck();
    await expect.poll(partNumbers).toBe(0);
    expect(await page.locator('.schematic-device-name').count()).toBeGreaterThan(0);
    // The view panel now opens with the filters' notice, whose "Mostra tutto" brings them back.
    const active = page.locator('[data-role="popover"] [data-role="filters-active"]');
    await active.getByText('Filtri attivi').waitFor();
    await active.getByRole('button', { name: 'Mostra tutto' }).click();
    await expect.poll(partNumbers).toBeGreaterThan(0);
    await context.close();
  });

  it('on a phone the view tools are a compact stack whose view panel opens in place', async () => {
    const { context, page } = await freshPage(browser, { viewport: { width: 390, height: 844 }, hasTouch: true });
    await signUp(page, uniqueEmail('editing-phone'));
    await page.getByRole('heading', { name: 'Progetti' }).waitFor();
    const chooser = page.waitForEvent('filechooser');
    await page.getByRole('button', { name: 'Importa progetto' }).click();
    await (await chooser).setFiles({ name: 'Teatro.quorl', mimeType: 'application/json', buffer: Buffer.from(await backupFileText('Teatro', smallSchematicBundle())) });
    await page.locator('.phone-bar').getByRole('button', { name: 'Altro' }).click();
    await page.getByRole('dialog', { name: 'Altre viste' }).getByRole('button', { name: 'System Schematic' }).click();
    await page.getByRole('button', { name: 'Seleziona tutte le zone' }).click();
    const tools = page.locator('[data-role="view-tools"]');
    expect(await page.locator('[data-role="command-rail"]').count()).toBe(0);
    expect(await page.locator('[data-role="schematic-sidebar"]').count()).toBe(0);

    const percent = () => tools.locator('[data-role="zoom-percent"]').textContent();
    expect(await percent()).toBe('100%');
    await tools.getByRole('button', { name: 'Ingrandisci' }).click();
    await expect.poll(percent).toBe('120%');

    await tools.getByRole('button', { name: 'Vista ▾' }).click();
    const panel = page.locator('[data-role="view-tools-panel"]');
    await panel.getByText('Qualità schermo').waitFor();
    await panel.getByLabel('Cavi', { exact: true }).uncheck();
    await expect.poll(() => page.locator('.schematic-cable[data-role="cable"]').count()).toBe(0);
    await panel.getByText('Filtri attivi').waitFor();
    await panel.getByRole('button', { name: 'Mostra tutto' }).click();
    await expect.poll(() => page.locator('.schematic-cable[data-role="cable"]').count()).toBeGreaterThan(0);
    expect(await panel.getByText('Filtri attivi').count()).toBe(0);
    await tools.getByRole('button', { name: 'Vista ▴' }).click();
    expect(await panel.getByText('Qualità schermo').count()).toBe(0);
    await context.close();
  });

  it('a print area drawn on the canvas is named and listed; a saved view appears in a second window', async () => {
    const { context, page } = await freshPage(browser, { viewport: { width: 1700, height: 950 } });
    await openTeatro(page);

    await page.getByRole('button', { name: 'Aree di stampa — rettangoli con nome da esportare come fogli PDF' }).click();
    await page.getByRole('button', { name: '▭ Disegna un rettangolo…' }).click();
    await page.locator('[data-role="print-area-drawing-banner"]').waitFor();
    const area = (await canvas(page).boundingBox())!;
    await drag(page, { x: area.x + 40, y: area.y + 40 }, { x: area.x + 300, y: area.y + 220 });
    await page.getByPlaceholder('es. Rack sala regia').fill('Regia');
    await page.getByRole('button', { name: 'Salva', exact: true }).click();
    await page.locator('[data-role="print-area-row"]').getByText('Regia').click();
    await page.locator('[data-role="print-area"] text').getByText('📐 Regia').waitFor();
    // Choosing devices starts from those inside; the area view shows only them.
    await page.getByLabel('Dispositivi scelti').check();
    const chosen = Number((await page.locator('[data-role="print-area-device-count"]').textContent())!.split(' ')[0]);
    await page.getByRole('button', { name: 'Mostra solo questa vista' }).click();
    await expect.poll(() => page.locator('[data-role="device-body"]').count()).toBe(chosen);
    await page.getByRole('button', { name: 'Esci dalla vista' }).first().click();
    await expect.poll(() => page.locator('[data-role="device-body"]').count()).toBe(7);
    await page.keyboard.press('Escape');

    // A saved view, kept on this computer, is offered at once in another window of the project.
    const second = await context.newPage();
    await second.setViewportSize({ width: 1700, height: 950 });
    await second.goto(page.url());
    await second.getByRole('heading', { name: 'Progetti' }).waitFor();
    await second.getByRole('button', { name: 'Teatro', exact: true }).click();
    await second.getByRole('button', { name: 'System Schematic' }).click();
    await second.locator('[data-role="zones-panel"]').getByRole('button', { name: 'Seleziona tutte', exact: true }).click();
    await second.getByRole('button', { name: 'Vista: qualità, filtri, livelli, viste salvate, navigatore' }).click();
    await second.getByText('Nessuna vista salvata: inquadra, scegli zone e filtri, poi salvala con un nome.').waitFor();

    // The first window shows only the stage, and saves that.
    await page.locator('[data-role="zone-row"]').filter({ hasText: 'Sala Regia' }).getByRole('checkbox').uncheck();
    await expect.poll(() => page.locator('[data-role="device-body"]').count()).toBe(4);
    await page.getByRole('button', { name: 'Vista: qualità, filtri, livelli, viste salvate, navigatore' }).click();
    await page.locator('[data-role="saved-views"]').getByRole('button', { name: '+ Salva vista corrente' }).click();
    await page.getByPlaceholder('es. Tech Space Overview').fill('Solo palco');
    await page.getByPlaceholder('es. Tech Space Overview').press('Enter');
    await second.locator('[data-role="saved-view"]').getByRole('button', { name: 'Solo palco' }).waitFor();
    // Opened there, it brings its zones along.
    expect(await second.locator('[data-role="device-body"]').count()).toBe(7);
    await second.locator('[data-role="saved-view"]').getByRole('button', { name: 'Solo palco' }).click();
    await expect.poll(() => second.locator('[data-role="device-body"]').count()).toBe(4);
    await context.close();
  });
});

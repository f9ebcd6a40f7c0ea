import { afterAll, beforeAll, describe, expect, inject, it } from 'vitest';
import type { Browser, Page } from 'playwright-core';
import { must } from './support/api';
import { launchBrowser } from './support/browser';
import { clickDrawingPoint } from './support/deviceLayout';
import { ownerAndColleagueWithCloudProject } from './support/organizationProject';
import { freshPage, signUp, uniqueEmail } from './support/session';

// A designer receives the architect's next revision of a plan, turned by a quarter and drawn at
// twice the size: it is imported beside the first one, the devices and the zone placed on the
// first are moved onto it with the alignment wizard, one undo takes the whole move back, redo
// brings it again, and a reload keeps it.

const OLD_LINES = [
  [0, 0, 1000, 0],
  [1000, 0, 1000, 600],
  [1000, 600, 0, 600],
  [0, 600, 0, 0],
  [0, 0, 400, 600],
];
const base = { zoneId: null, extraZones: [], rotation: 0, onSchematic: true, rackId: null, rackPosition: null, layoutDrawingId: 'drw-rev-a', layoutRotation: 0, layoutFloorId: null };
const PROJECT = JSON.stringify({
  devices: [
    { ...base, id: 'dev-cam', typeId: 'ptz-camera', label: 'Camera ingresso', zone: 'Atrio', x: 0, y: 0, layoutX: 200, layoutY: 150 },
    { ...base, id: 'dev-spk', typeId: 'speaker-mono', label: 'Diffusore sala', zone: 'Sala', x: 400, y: 0, layoutX: 700, layoutY: 350 },
  ],
  connections: [],
  zones: [],
  floors: [],
  drawings: [
    {
      id: 'drw-rev-a',
      name: 'Piano terra Rev A',
      sourceType: 'svg',
      width: 1000,
      height: 600,
      units: 'mm',
      scale: null,
      layers: [{ name: 'MURI', visible: true, color: '#0f172a' }],
      vectorEntities: OLD_LINES.map(([x1, y1, x2, y2]) => ({ kind: 'line', layer: 'MURI', x1, y1, x2, y2 })),
    },
  ],
  deviceLayoutZones: [
    { id: 'lz-sala', drawingId: 'drw-rev-a', name: 'Sala', points: [{ x: 500, y: 100 }, { x: 950, y: 100 }, { x: 950, y: 550 }, { x: 500, y: 550 }], color: '#22c55e', zone: '', floorId: null },
  ],
});

// The same walls turned by a quarter (x, y) → (−y, x), shifted, and drawn at twice the size by the
// viewBox. The import moves the content to a small margin, so on the new plan a point of the old
// one lands at (1224 − 2y, 24 + 2x).
const NEW_SVG = `<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 700 1100" width="1400" height="2200">
  <g id="MURI">${OLD_LINES.map(([x1, y1, x2, y2]) => `<line x1="${650 - y1}" y1="${50 + x1}" x2="${650 - y2}" y2="${50 + x2}" stroke="black"/>`).join('')}</g>
</svg>`;
const onNew = (p: { x: number; y: number }) => ({ x: 1224 - 2 * p.y, y: 24 + 2 * p.x });

/** The same project with the new revision already among its plans, both bare frames. */
const TWO_PLANS = (() => {
  const project = JSON.parse(PROJECT);
  const { vectorEntities: _entities, ...frame } = project.drawings[0];
  project.drawings = [frame, { ...frame, id: 'drw-rev-b', name: 'Piano terra Rev B' }];
  return JSON.stringify(project);
})();

describe.skipIf(inject('backendUrl') === null)('aligning a plan onto its new revision, in Chromium', () => {
  let browser: Browser;
  beforeAll(async () => {
    browser = await launchBrowser();
  });
  afterAll(async () => {
    await browser?.close();
  });

  const wizard = (page: Page) => page.locator('[data-role="alignment-wizard"]');
  const mainCanvas = (page: Page) => page.locator('section.device-layout__canvas [data-role="drawing-canvas"]');
  const item = (page: Page, key: string) => mainCanvas(page).locator(`[data-role="cad-item"][data-key="${key}"]`);

  /** Clicks a point given in drawing units on the wizard's canvas. */
  const pickAt = (page: Page, p: { x: number; y: number }) => clickDrawingPoint(page, wizard(page).locator('[data-role="drawing-canvas"]'), p);

  /** The centre of a device on the shown plan, as its properties box gives it. */
  async function centreOf(page: Page, deviceId: string) {
    await item(page, `device:${deviceId}`).dispatchEvent('pointerdown', { button: 0, pointerId: 1, isPrimary: true });
    const box = page.locator('[data-role="cad-properties"]');
    await box.locator('select').first().selectOption('center');
    const read = async (role: string) => Number((await box.locator(`[data-role="${role}"]`).inputValue()).replace(',', '.'));
    const centre = { x: await read('cad-x'), y: await read('cad-y'), rotation: await read('cad-rotation') };
    await page.keyboard.press('Escape');
    return centre;
  }

  async function openDrawing(page: Page, name: string) {
    await page.locator('[data-role="drawing-row"]', { hasText: name }).locator('.device-layout__drawing-name').click();
    await mainCanvas(page).and(page.locator(`[data-drawing-id]`)).waitFor();
  }

  it('moves the devices and the zone onto the new revision in one undo step that survives a reload', async () => {
    const { context, page } = await freshPage(browser, { viewport: { width: 1500, height: 950 } });
    const pageErrors: string[] = [];
    page.on('pageerror', (error) => pageErrors.push(error.message));
    await signUp(page, uniqueEmail('align'));
    await page.getByRole('heading', { name: 'Progetti' }).waitFor();
    const chooser = page.waitForEvent('filechooser');
    await page.getByRole('button', { name: 'Importa progetto' }).click();
    await (await chooser).setFiles({ name: 'Sede.json', mimeType: 'application/json', buffer: Buffer.from(PROJECT) });
    await page.locator('[data-role="project-toolbar"]').waitFor();
    await page.locator('nav, aside').getByRole('button', { name: 'Device Layout' }).click();

    // With one plan there is nothing to align onto.
    await openDrawing(page, 'Piano terra Rev A');
    await item(page, 'device:dev-cam').waitFor();
    expect(await page.locator('[data-role="align-revision"]').count()).toBe(0);
    const before = { cam: await centreOf(page, 'dev-cam'), spk: await centreOf(page, 'dev-spk') };

    const fileChooser = page.waitForEvent('filechooser');
    await page.locator('[data-role="import-drawing"]').click();
    await (await fileChooser).setFiles({ name: 'piano-terra-rev-b.svg', mimeType: 'image/svg+xml', buffer: Buffer.from(NEW_SVG) });
    await page.locator('[data-role="drawing-row"].is-active', { hasText: 'piano-terra-rev-b.svg' }).waitFor();

    // The wizard starts from the old plan.
    await openDrawing(page, 'Piano terra Rev A');
    await page.locator('[data-role="align-revision"]').click();
    await wizard(page).getByText('Origine: Piano terra Rev A').waitFor();
    await wizard(page).locator('[data-role="alignment-target"]').selectOption({ label: 'piano-terra-rev-b.svg' });
    await wizard(page).getByText('· Destinazione: piano-terra-rev-b.svg').waitFor();
    await wizard(page).getByRole('button', { name: 'Avanti — scegli i punti di riferimento' }).click();

    const side = () => wizard(page).locator('[data-role="alignment-canvas"]').getAttribute('data-side');
    const A = { x: 0, y: 0 };
    // A corner and the middle of the far wall, apart as a user picks them; the canvas's own
    // controls sit in its bottom corners. Clicks land on whole pixels, hence the tolerances below.
    const B = { x: 1000, y: 300 };
    await expect.poll(side).toBe('source');
    await pickAt(page, A);
    await pickAt(page, { x: 990, y: 10 });
    // A wrong B is taken back and picked again.
    await wizard(page).getByRole('button', { name: 'Ripeti ultimo punto' }).click();
    await pickAt(page, B);
    await expect.poll(side).toBe('target');
    await expect.poll(() => wizard(page).locator('[data-role="drawing-canvas"]').getAttribute('data-entity-count')).toBe('5');
    await pickAt(page, onNew(A));
    await pickAt(page, onNew(B));
    await expect.poll(() => wizard(page).getAttribute('data-step')).toBe('optional-c');
    expect(await wizard(page).locator('[data-role="alignment-ticks-new"]').textContent()).toBe('A′ ✓ · B′ ✓');
    await wizard(page).getByRole('button', { name: 'Calcola trasformazione →' }).click();

    await expect.poll(() => wizard(page).getAttribute('data-step')).toBe('scope');
    const shown = async (role: string, unit: string) => Number((await wizard(page).locator(`[data-role="${role}"]`).textContent())!.replace(unit, ''));
    expect(Math.abs((await shown('alignment-scale', ' ×')) - 2)).toBeLessThan(0.01);
    expect(Math.abs((await shown('alignment-rotation', '°')) - 90)).toBeLessThan(0.5);
    await wizard(page).getByRole('button', { name: 'Anteprima' }).click();
    await expect.poll(() => wizard(page).locator('[data-ghost="device"]').count()).toBe(2);
    expect(await wizard(page).locator('[data-ghost="zone"]').count()).toBe(1);
    expect(await wizard(page).locator('[data-role="alignment-counts"]').textContent()).toContain('2 dispositivi1 zona');
    await wizard(page).getByRole('button', { name: 'Applica allineamento' }).click();
    await wizard(page).waitFor({ state: 'detached' });

    // The new revision is open with everything on it, each device where its centre maps to.
    await page.locator('[data-role="drawing-row"].is-active', { hasText: 'piano-terra-rev-b.svg' }).waitFor();
    await item(page, 'zone:lz-sala').waitFor();
    const expectMoved = async () => {
      for (const [id, old] of [['dev-cam', before.cam], ['dev-spk', before.spk]] as const) {
        const now = await centreOf(page, id);
        const expected = onNew(old);
        expect(Math.hypot(now.x - expected.x, now.y - expected.y)).toBeLessThan(6);
        expect(Math.abs(now.rotation - 90)).toBeLessThan(0.5);
      }
    };
    await expectMoved();

    // One undo takes all of it back to the old plan; redo brings it again.
    const toolbar = page.locator('[data-role="project-toolbar"]');
    await toolbar.getByRole('button', { name: 'Annulla', exact: true }).click();
    await expect.poll(() => item(page, 'zone:lz-sala').count()).toBe(0);
    expect(await item(page, 'device:dev-cam').count()).toBe(0);
    await openDrawing(page, 'Piano terra Rev A');
    await item(page, 'zone:lz-sala').waitFor();
    expect(await centreOf(page, 'dev-spk')).toEqual(before.spk);
    await toolbar.getByRole('button', { name: 'Ripeti', exact: true }).click();
    await expect.poll(() => item(page, 'zone:lz-sala').count()).toBe(0);
    expect(await item(page, 'device:dev-spk').count()).toBe(0);

    // A reload keeps the aligned state.
    await page.locator('nav, aside').getByRole('button', { name: 'Progetti', exact: true }).click();
    await page.getByRole('heading', { name: 'Progetti' }).waitFor();
    await page.reload();
    await page.getByRole('heading', { name: 'Progetti' }).waitFor();
    await page.getByRole('button', { name: 'Sede', exact: true }).click();
    await page.locator('nav, aside').getByRole('button', { name: 'Device Layout' }).click();
    await openDrawing(page, 'piano-terra-rev-b.svg');
    await item(page, 'zone:lz-sala').waitFor();
    await expectMoved();
    expect(pageErrors).toEqual([]);
    await context.close();
  }, 240_000);

  it('stops with its message and changes nothing when a collaborator deletes the target meanwhile', async () => {
    const { owner, colleague, api, other, row, saved } = await ownerAndColleagueWithCloudProject(browser, {
      organization: 'Studio Revisioni',
      emailPrefix: 'align',
      project: TWO_PLANS,
      projectName: 'Sede revisioni',
    });
    must(await api.client.from('project_members').insert({ project_id: saved.id, user_id: other.userId, role: 'editor' }).select('project_id'));
    const pageErrors: string[] = [];
    owner.page.on('pageerror', (error) => pageErrors.push(error.message));

    // The colleague opens the cloud project on the plans; the owner opens the wizard onto Rev B.
    await colleague.page.reload();
    await colleague.page.locator(`[data-cloud-project-id="${saved.id}"]`).getByRole('button', { name: 'Apri' }).click();
    await colleague.page.locator('nav, aside').getByRole('button', { name: 'Device Layout' }).click();
    await row.getByRole('button', { name: 'Sede revisioni', exact: true }).click();
    const page = owner.page;
    await page.locator('nav, aside').getByRole('button', { name: 'Device Layout' }).click();
    await openDrawing(page, 'Piano terra Rev A');
    await item(page, 'device:dev-cam').waitFor();
    await page.locator('[data-role="align-revision"]').click();
    await wizard(page).locator('[data-role="alignment-target"]').selectOption({ label: 'Piano terra Rev B' });
    await wizard(page).getByRole('button', { name: 'Avanti — scegli i punti di riferimento' }).click();
    await pickAt(page, { x: 0, y: 0 });
    for (const p of [page, colleague.page]) {
      await expect.poll(() => p.locator('[data-role="presence-list"]').getAttribute('data-count'), { timeout: 30_000 }).toBe('2');
      await expect.poll(() => p.locator('[data-role="sync-status-text"]').textContent(), { timeout: 30_000 }).toBe('Sincronizzato');
    }

    const target = colleague.page.locator('[data-role="drawing-row"]', { hasText: 'Piano terra Rev B' });
    await target.getByRole('button', { name: 'Elimina disegno' }).click();
    await colleague.page.getByRole('button', { name: 'Conferma', exact: true }).click();
    await target.waitFor({ state: 'detached' });

    await expect
      .poll(() => wizard(page).locator('[data-role="alignment-stopped"]').textContent(), { timeout: 45_000 })
      .toBe('Disegno di origine o di destinazione non più disponibile. Operazione annullata.');
    expect(await wizard(page).locator('[data-role="alignment-apply"], [data-role="alignment-canvas"]').count()).toBe(0);
    await wizard(page).getByRole('button', { name: '✕ Chiudi' }).click();
    await wizard(page).waitFor({ state: 'detached' });
    // Everything is still on the first plan.
    await item(page, 'device:dev-cam').waitFor();
    await item(page, 'device:dev-spk').waitFor();
    await item(page, 'zone:lz-sala').waitFor();
    expect(pageErrors).toEqual([]);
    await owner.context.close();
    await colleague.context.close();
  }, 240_000);
});

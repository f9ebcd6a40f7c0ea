import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { afterAll, beforeAll, describe, expect, inject, it } from 'vitest';
import type { Browser, Page } from 'playwright-core';
import { launchBrowser } from './support/browser';
import { freshPage, signUp, uniqueEmail } from './support/session';
import { pdfText } from '../support/pdfReadBack';

// Site issues of a project as a new user meets them in `./run web`: a project file that carries
// them is imported from the dashboard, and the project search lists each with its status.
const SITE_PROJECT = {
  devices: [],
  connections: [],
  issues: [
    { id: 'issue-e2e-1', number: 1, title: 'Cavo HDMI danneggiato', status: 'open', priority: 'normal', links: [], comments: [], history: [] },
    { id: 'issue-e2e-2', number: 2, title: 'Rack senza alimentazione', status: 'blocked', priority: 'critical', links: [], comments: [], history: [] },
  ],
  attachments: [],
};

describe.skipIf(inject('backendUrl') === null)('site issues in the project search', () => {
  let browser: Browser;
  beforeAll(async () => {
    browser = await launchBrowser();
  });
  afterAll(async () => {
    await browser?.close();
  });

  const projectsHeading = (page: Page) => page.getByRole('heading', { name: 'Progetti' });

  async function searchIssue(page: Page, query: string, id: string): Promise<string> {
    await page.keyboard.press('Control+K');
    await page.getByRole('searchbox', { name: 'Cerca' }).fill(query);
    const row = page.locator(`[data-result="issue:${id}"]`);
    await row.waitFor();
    const text = (await row.locator('.palette__main').innerText()).replace(/\s+/g, ' ').trim();
    await page.keyboard.press('Escape');
    return text;
  }

  it('an imported project lists its issues with their status, and still does after leaving and reopening it', async () => {
    const { context, page } = await freshPage(browser, { viewport: { width: 1300, height: 860 } });
    await signUp(page, uniqueEmail('issues'));
    await projectsHeading(page).waitFor();

    const chooser = page.waitForEvent('filechooser');
    await page.getByRole('button', { name: 'Importa progetto' }).click();
    await (await chooser).setFiles({ name: 'Cantiere.json', mimeType: 'application/json', buffer: Buffer.from(JSON.stringify(SITE_PROJECT)) });
    await page.getByTitle('Cronologia', { exact: true }).waitFor();

    expect(await searchIssue(page, '#2', 'issue-e2e-2')).toBe('#2 Rack senza alimentazione Bloccata');
    expect(await searchIssue(page, 'hdmi', 'issue-e2e-1')).toBe('#1 Cavo HDMI danneggiato Aperta');

    await page.getByTitle('Progetti').click();
    await projectsHeading(page).waitFor();
    await page.getByRole('button', { name: 'Cantiere', exact: true }).click();
    await page.getByTitle('Cronologia', { exact: true }).waitFor();
    expect(await searchIssue(page, '#2', 'issue-e2e-2')).toBe('#2 Rack senza alimentazione Bloccata');
    await context.close();
  });
});

// The Commissioning view as a new user reaches it in `./run web`: a site project imported from the
// dashboard (a cable whose test failed, a blocking issue on a camera, a photo whose bytes stayed on
// another device), then "Commissioning" in the navigation, its chips and lists, a zone, new issues
// with and without a photo, the project's JSON, the report as PDF and a phone-sized window.
const base = { x: 0, y: 0, zoneId: null, extraZones: [], rotation: 0, onSchematic: true, rackId: null, rackPosition: null };
const TINY_PNG = Buffer.from('iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==', 'base64');

function siteFile(): string {
  return JSON.stringify({
    devices: [
      { ...base, id: 'dev-sw', typeId: 'switch-48p', label: 'Switch regia', zone: 'Regia' },
      { ...base, id: 'dev-cam', typeId: 'ptz-camera', label: 'Camera sala', zone: 'Sala' },
    ],
    connections: [
      {
        id: 'c1', code: 'LAN-001', type: 'lan', fromDeviceId: 'dev-cam', fromPortId: 'lan', toDeviceId: 'dev-sw', toPortId: 'lan-1',
        testRecords: [{ id: 't1', target: null, result: 'fail', method: 'continuity', methodLabel: '', measurements: [], note: '', testedAt: '2026-01-10T09:00:00.000Z', testedBy: { id: 'x', name: 'Luca' } }],
        testStatus: 'fail',
      },
    ],
    issues: [
      { id: 'issue-1', number: 1, title: 'Staffa piegata', status: 'open', priority: 'critical', links: [{ type: 'device', id: 'dev-cam' }], comments: [], history: [] },
    ],
    attachments: [
      { id: 'att-1', parent: { type: 'issue', id: 'issue-1' }, blobId: 'blob-not-here', name: 'staffa.jpg', mimeType: 'image/jpeg', size: 1200, caption: '' },
    ],
    zones: [],
    floors: [],
    titleBlock: { projectName: 'Auditorium', client: 'Comune' },
  });
}

describe.skipIf(inject('backendUrl') === null)('the Commissioning view in Chromium', () => {
  let browser: Browser;
  beforeAll(async () => {
    browser = await launchBrowser();
  });
  afterAll(async () => {
    await browser?.close();
  });

  const figure = (page: Page, card: string) => page.locator(`[data-card="${card}"] [data-role="progress-figure"]`).innerText();
  const sheet = (page: Page) => page.locator('[data-role="bottom-sheet"]');
  const openCommissioning = (page: Page) => page.locator('nav, aside').getByRole('button', { name: 'Commissioning', exact: true }).click();

  async function download(page: Page, item: string): Promise<string> {
    await page.locator('[data-role="export-menu"]').click();
    const waiting = page.waitForEvent('download', { timeout: 60_000 });
    await page.getByRole('menuitem', { name: item, exact: true }).click();
    const done = await waiting;
    const file = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'quorl-commissioning-e2e-')), done.suggestedFilename());
    await done.saveAs(file);
    return file;
  }

  it('follows progress, raises issues with a photo and their author, prints the report and reads on a phone', async () => {
    const email = uniqueEmail('commissioning');
    const { context, page } = await freshPage(browser, { viewport: { width: 1400, height: 900 }, acceptDownloads: true });
    await signUp(page, email);
    await page.getByRole('heading', { name: 'Progetti' }).waitFor();
    const chooser = page.waitForEvent('filechooser');
    await page.getByRole('button', { name: 'Importa progetto' }).click();
    await (await chooser).setFiles({ name: 'Auditorium.json', mimeType: 'application/json', buffer: Buffer.from(siteFile()) });

    await openCommissioning(page);
    await page.locator('[data-role="commissioning-page"]').waitFor();
    expect([await figure(page, 'devices'), await figure(page, 'cables'), await figure(page, 'issues')]).toEqual(['0/2 commissionati', '0/1 completi (5 fasi)', '0/1 risolte/chiuse']);
    // The failed cable leads the work, then the camera its blocking issue holds up.
    expect(await page.locator('[data-role="todo-row"]').evaluateAll((rows) => rows.map((r) => r.getAttribute('data-id')))).toEqual(['c1', 'dev-cam', 'dev-sw']);

    await page.locator('[data-card="cables"]').getByRole('button', { name: /^Test FAIL/ }).click();
    expect(await page.locator('[data-role="cable-row"]').allInnerTexts()).toEqual([expect.stringContaining('LAN-001')]);
    expect(await page.locator('[data-role="cable-row"]').innerText()).toContain('Camera sala → Switch regia · ultimo test FAIL');

    // The overall status set by hand raises the device card at once.
    await page.getByRole('tab', { name: 'Dispositivi' }).click();
    await page.getByLabel('Stato commissioning di Switch regia').selectOption('passed');
    await expect.poll(() => figure(page, 'devices')).toBe('1/2 commissionato');

    // One zone: its camera, the cable that reaches it and the issue linked to it.
    await page.getByLabel('Filtra per zona').selectOption('Sala');
    await expect.poll(() => figure(page, 'devices')).toBe('0/1 commissionati');
    expect(await figure(page, 'issues')).toBe('0/1 risolte/chiuse');

    // A blank title is refused; a new issue with a PNG is created with its photo.
    await page.getByRole('tab', { name: /^Issue/ }).click();
    await page.getByRole('button', { name: '+ Nuova issue' }).click();
    await sheet(page).getByRole('button', { name: 'Crea issue' }).click();
    await sheet(page).getByText('Il titolo è obbligatorio.').waitFor();
    await sheet(page).getByLabel('Titolo *').fill('Etichetta mancante');
    const photoChooser = page.waitForEvent('filechooser');
    await sheet(page).getByRole('button', { name: 'Scegli file' }).click();
    await (await photoChooser).setFiles({ name: 'etichetta.png', mimeType: 'image/png', buffer: TINY_PNG });
    await sheet(page).getByText('etichetta.png').waitFor();
    await sheet(page).getByRole('button', { name: 'Crea issue' }).click();
    await sheet(page).waitFor({ state: 'detached' });

    // A photo over the limit: the issue stays, the sheet says why, a second press makes no copy.
    // Back from the new issue's screen, the view starts again over all zones.
    await openCommissioning(page);
    await page.getByRole('tab', { name: /^Issue/ }).click();
    await page.getByRole('button', { name: '+ Nuova issue' }).click();
    await sheet(page).getByLabel('Titolo *').fill('Cavo schiacciato');
    const bigChooser = page.waitForEvent('filechooser');
    await sheet(page).getByRole('button', { name: /Scatta foto/ }).click();
    const big = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'quorl-commissioning-e2e-')), 'grande.jpg');
    fs.writeFileSync(big, Buffer.alloc(26_214_401));
    await (await bigChooser).setFiles(big);
    await sheet(page).getByRole('button', { name: 'Crea issue' }).click();
    await sheet(page).getByText(/^Issue creata, ma la foto non è stata salvata: File troppo grande/).waitFor();
    await sheet(page).getByRole('button', { name: 'Crea issue' }).click();
    await sheet(page).getByText(/^Issue creata, ma la foto non è stata salvata/).waitFor();
    await sheet(page).getByRole('button', { name: 'Annulla' }).click();
    await page.getByLabel('Stato', { exact: true }).selectOption('all');
    expect(await page.locator('[data-role="issue-row"]').allInnerTexts()).toEqual([
      expect.stringContaining('Staffa piegata'),
      expect.stringContaining('Cavo schiacciato'),
      expect.stringContaining('Etichetta mancante'),
    ]);

    // The project's JSON names the signed-in user as the author of both issues and of the photo.
    const project = JSON.parse(fs.readFileSync(await download(page, '⬇ Esporta progetto (.json)'), 'utf8'));
    const created = project.issues.filter((i: { id: string }) => i.id !== 'issue-1');
    expect(created.map((i: { title: string; createdBy: unknown; links: unknown }) => [i.title, i.createdBy, i.links])).toEqual([
      ['Etichetta mancante', { id: expect.any(String), name: email }, [{ type: 'zone', id: 'Sala' }]],
      ['Cavo schiacciato', { id: expect.any(String), name: email }, []],
    ]);
    const photo = project.attachments.find((a: { name: string }) => a.name === 'etichetta.png');
    expect(photo).toMatchObject({ parent: { type: 'issue', id: created[0].id }, mimeType: 'image/png', createdBy: { name: email } });
    expect(project.attachments.filter((a: { name: string }) => a.name === 'grande.jpg')).toEqual([]);

    // The report covers the whole project, whatever zone the view shows.
    const text = pdfText(await download(page, 'Esporta PDF: vista corrente'));
    expect(text).toContain('Commissioning');
    expect(text).toContain('Auditorium — Comune');
    expect(text).toContain('2 dispositivi · 1 cavo');
    expect(text).toContain('STATO POSA');
    expect(text).toMatch(/Switch regia\s+.*Superato/);

    // A phone-sized window lists the devices instead of the table.
    await page.setViewportSize({ width: 390, height: 800 });
    await page.getByRole('tab', { name: 'Dispositivi' }).click();
    await page.locator('[data-role="device-list"]').waitFor();
    expect(await page.locator('[data-role="device-table"]').count()).toBe(0);
    expect(await page.locator('[data-role="device-list"] [data-role="device-row"]').count()).toBe(2);
    await context.close();
  });
});

import { afterAll, beforeAll, describe, expect, inject, it } from 'vitest';
import type { Browser, Page } from 'playwright-core';
import { must } from './support/api';
import { launchBrowser } from './support/browser';
import { ownerAndColleagueWithCloudProject } from './support/organizationProject';

// A project whose plan carries its lines inside the project data, saved to the cloud and opened by
// two people at once: opening moves the lines into a geometry file on both sides, and that must
// not read as an edit that collides. Real edits afterwards merge when they touch different records
// and still ask for a choice when both change the same one.

const LINES = [
  [0, 0, 1000, 0],
  [1000, 0, 1000, 600],
  [1000, 600, 0, 600],
  [0, 600, 0, 0],
];
const base = { x: 0, y: 0, zoneId: null, extraZones: [], rotation: 0, onSchematic: true, rackId: null, rackPosition: null, layoutDrawingId: null, layoutRotation: 0, layoutFloorId: null, layoutX: null, layoutY: null };
const cable = { type: 'lan', physicalCableTypeId: null, manualPoints: null, layoutRoute: null, locked: false };
const PROJECT = JSON.stringify({
  devices: [
    { ...base, id: 'dev-sw', typeId: 'switch-48p', label: 'Switch core', zone: 'Regia' },
    { ...base, id: 'dev-cam1', typeId: 'ptz-camera', label: 'Camera palco', zone: 'Palco' },
    { ...base, id: 'dev-cam2', typeId: 'ptz-camera', label: 'Camera sala', zone: 'Sala' },
  ],
  connections: [
    { ...cable, id: 'cbl-1', code: 'PA-01', fromDeviceId: 'dev-sw', fromPortId: 'lan-1', toDeviceId: 'dev-cam1', toPortId: 'lan', lengthMeters: 10 },
    { ...cable, id: 'cbl-2', code: 'SA-02', fromDeviceId: 'dev-sw', fromPortId: 'lan-2', toDeviceId: 'dev-cam2', toPortId: 'lan', lengthMeters: 10 },
  ],
  zones: [],
  floors: [],
  drawings: [
    {
      id: 'drw-piano',
      name: 'Piano terra',
      sourceType: 'dxf',
      width: 1000,
      height: 600,
      units: 'mm',
      scale: null,
      layers: [{ name: 'MURI', visible: true, color: '#0f172a' }],
      vectorEntities: LINES.map(([x1, y1, x2, y2]) => ({ kind: 'line', layer: 'MURI', x1, y1, x2, y2 })),
    },
  ],
});

const status = (page: Page) => page.locator('[data-role="sync-status-text"]').textContent();
const presence = (page: Page) => page.locator('[data-role="presence-list"]').getAttribute('data-count');
const dialog = (page: Page) => page.locator('[data-role="sync-conflict-dialog"], [data-role="sync-changed-dialog"]');
const length = (page: Page, id: string) => page.locator(`[data-role="cable-table"] [data-row-id="${id}"]`).getByRole('textbox', { name: 'Lunghezza (m)' });

async function setLength(page: Page, id: string, value: string) {
  await length(page, id).fill(value);
  await length(page, id).blur();
}

describe.skipIf(inject('backendUrl') === null)('a plan with inline lines opened in two cloud sessions, in Chromium', () => {
  let browser: Browser;
  beforeAll(async () => {
    browser = await launchBrowser();
  });
  afterAll(async () => {
    await browser?.close();
  });

  it('opens without a conflict on either side, keeps the lines, and still merges or asks on real edits', async () => {
    const { owner, colleague, api, other, row, saved } = await ownerAndColleagueWithCloudProject(browser, {
      organization: 'Studio Piante',
      emailPrefix: 'planlines',
      project: PROJECT,
      projectName: 'Sede piante',
    });
    must(await api.client.from('project_members').insert({ project_id: saved.id, user_id: other.userId, role: 'editor' }).select('project_id'));
    const pages = [owner.page, colleague.page];
    const pageErrors: string[] = [];
    for (const page of pages) page.on('pageerror', (error) => pageErrors.push(error.message));

    // Both open the project at about the same time, straight onto the plan.
    await colleague.page.reload();
    await Promise.all([
      colleague.page.locator(`[data-cloud-project-id="${saved.id}"]`).getByRole('button', { name: 'Apri' }).click(),
      row.getByRole('button', { name: 'Sede piante', exact: true }).click(),
    ]);
    for (const page of pages) {
      await page.locator('nav, aside').getByRole('button', { name: 'Device Layout' }).click();
      await page.locator('[data-role="drawing-row"]', { hasText: 'Piano terra' }).locator('.device-layout__drawing-name').click();
    }
    for (const page of pages) {
      await expect.poll(() => presence(page), { timeout: 30_000 }).toBe('2');
      await expect.poll(() => status(page), { timeout: 45_000 }).toBe('Sincronizzato');
    }
    // The lines went into a geometry file in the cloud, and both still draw them.
    const cloudDrawing = async () => {
      const bundle = must(await api.client.from('projects').select('project_bundle').eq('id', saved.id).single()) as {
        project_bundle: { drawings: Array<{ vectorEntities?: unknown[]; geometryFileId?: string | null }> };
      };
      return bundle.project_bundle.drawings[0];
    };
    await expect.poll(async () => (await cloudDrawing()).geometryFileId ?? null, { timeout: 30_000 }).not.toBeNull();
    expect((await cloudDrawing()).vectorEntities ?? []).toEqual([]);
    for (const page of pages) {
      await expect
        .poll(() => page.locator('section.device-layout__canvas [data-role="drawing-canvas"]').getAttribute('data-entity-count'), { timeout: 30_000 })
        .toBe(String(LINES.length));
      await expect.poll(() => status(page), { timeout: 30_000 }).toBe('Sincronizzato');
      expect(await dialog(page).count()).toBe(0);
    }

    // Disjoint edits still merge without a dialog; the same cable changed on both sides still asks.
    for (const page of pages) {
      await page.locator('nav, aside').getByRole('button', { name: 'Cable Schedule' }).click();
      await page.locator('[data-role="cable-list"]').waitFor();
    }
    await Promise.all([setLength(owner.page, 'cbl-1', '21'), setLength(colleague.page, 'cbl-2', '22')]);
    for (const page of pages) {
      await expect.poll(async () => [await length(page, 'cbl-1').inputValue(), await length(page, 'cbl-2').inputValue()], { timeout: 30_000 }).toEqual(['21', '22']);
      await expect.poll(() => status(page), { timeout: 30_000 }).toBe('Sincronizzato');
    }
    await Promise.all([setLength(owner.page, 'cbl-1', '31'), setLength(colleague.page, 'cbl-1', '32')]);
    await expect.poll(async () => (await dialog(owner.page).count()) + (await dialog(colleague.page).count()), { timeout: 30_000 }).toBeGreaterThan(0);
    expect(pageErrors).toEqual([]);
    await owner.context.close();
    await colleague.context.close();
  }, 300_000);
});

import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { jsPDF } from 'jspdf';
import { describe, expect, it } from 'vitest';
import { pdfPages, pdfText } from '../../../../tests/support/pdfReadBack';
import type { LayoutFloor, LayoutZone } from '../../../project/catalogue/stores';
import type { Device } from '../../../project/records';
import type { PrintPageDescriptor } from '../../../print/descriptors';
import { DEFAULT_LAYOUT_PLAN_SETTINGS } from '../../../print/deviceLayout/planDeviceLayoutSheets';
import { embedInterFont } from '../../../print/engine/interFont';
import { serveInterFonts } from '../../../print/testing/serveInterFonts';
import { createDrawing, type Drawing } from '../drawing/model';
import { deviceLayoutPrintPages, singlePageLayout, type DeviceLayoutPrintInput } from './deviceLayoutPrintPages';

const square = (x: number, y: number, size: number) => [
  { x, y },
  { x: x + size, y },
  { x: x + size, y: y + size },
  { x, y: y + size },
];

function drawing(id: string, name: string, extra: Partial<Drawing> = {}): Drawing {
  return { ...createDrawing('dxf', 20000, 10000, null), id, name, ...extra };
}

const zone = (id: string, drawingId: string | null, points = square(100, 100, 500), extra: Partial<LayoutZone> = {}): LayoutZone => ({
  id,
  drawingId,
  name: `Area ${id}`,
  points,
  color: '#22c55e',
  zone: '',
  floorId: null,
  ...extra,
});

const placed = (id: string, zoneId: string): Device => ({ id, label: `Camera ${id}`, typeId: 'unknown-type', zone: 'Sala', zoneId, layoutDrawingId: null, layoutX: null, layoutY: null }) as unknown as Device;

function input(extra: Partial<DeviceLayoutPrintInput> & { zones?: LayoutZone[]; floors?: LayoutFloor[]; devices?: Device[] } = {}): DeviceLayoutPrintInput {
  return {
    drawings: extra.drawings ?? [drawing('d1', 'Piano terra')],
    sources: { devices: extra.devices ?? [], connections: [], racks: [], zones: extra.zones ?? [], floors: extra.floors ?? [], routes: [], junctions: [] },
    projectZones: extra.projectZones ?? [{ id: 'pz1', name: 'Sala', floor: 'Terra' }],
    projectFloors: extra.projectFloors ?? [{ id: 'f1', name: 'Terra', code: 'PT' }],
    titleBlock: extra.titleBlock ?? { projectName: 'Teatro', client: 'Comune', revision: 'A', date: '2026-12-16' },
    plan: extra.plan ?? null,
  };
}

/** Writes the pages drawn as vectors, and over every captured page its overlay, as the export would. */
async function writeVectorPages(pages: ReadonlyArray<PrintPageDescriptor>): Promise<string> {
  serveInterFonts();
  const pdf = new jsPDF({ unit: 'mm', compress: true, putOnlyUsedFonts: true, orientation: 'landscape', format: 'a3' });
  await embedInterFont(pdf);
  for (const [i, page] of pages.entries()) {
    if (i > 0) pdf.addPage((page.paper ?? 'A3').toLowerCase(), page.orientation ?? 'landscape');
    const info = { current: i + 1, total: pages.length };
    if (page.drawVector) await page.drawVector(pdf, info);
    else await page.drawOverlay?.(pdf, info, undefined as unknown as HTMLElement);
  }
  const file = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'quorl-layout-')), 'layout.pdf');
  fs.writeFileSync(file, Buffer.from(pdf.output('arraybuffer')));
  return file;
}

describe('floor-plan pages without a plan', () => {
  const cases: Array<{ name: string; given: Partial<DeviceLayoutPrintInput> & { zones?: LayoutZone[] }; ids: string[] }> = [
    { name: 'a project with neither drawings nor zones prints nothing', given: { drawings: [] }, ids: [] },
    { name: 'one drawing prints one page without cover or index', given: {}, ids: ['drawing-d1'] },
    {
      name: 'one drawing with two zones prints a cover, an index and three pages',
      given: { zones: [zone('z1', 'd1'), zone('z2', 'd1')] },
      ids: ['deviceLayout-cover', 'deviceLayout-index-0', 'drawing-d1', 'zone-z1', 'zone-z2'],
    },
    {
      name: 'zones on a missing drawing or with fewer than three points print no page',
      given: { zones: [zone('z1', 'gone'), zone('z2', 'd1', square(0, 0, 10).slice(0, 2)), zone('z3', null)] },
      ids: ['drawing-d1'],
    },
  ];
  it.each(cases)('$name', ({ given, ids }) => {
    const pages = deviceLayoutPrintPages(input(given)).descriptors;
    expect(pages.map((p) => p.id)).toEqual(ids);
    expect(pages.every((p) => p.paper === 'A3' && p.orientation === 'landscape')).toBe(true);
  });

  it('follows a linked zone with tables of 40, 40 and 5 rows, the index listing only drawing and zone pages', async () => {
    const devices = Array.from({ length: 85 }, (_, i) => placed(`${i + 1}`, 'pz1'));
    const pages = deviceLayoutPrintPages(
      input({ zones: [zone('z1', 'd1', undefined, { zone: 'pz1', name: 'Platea' })], devices, titleBlock: { projectName: 'Teatro', deviceLayoutPrintShowEquipmentTable: true } }),
    ).descriptors;
    expect(pages.map((p) => p.id)).toEqual(['deviceLayout-cover', 'deviceLayout-index-0', 'drawing-d1', 'zone-z1', 'zone-table-z1-0', 'zone-table-z1-1', 'zone-table-z1-2']);
    const file = await writeVectorPages(pages.filter((p) => p.drawVector));
    expect(pdfPages(file)).toHaveLength(5);
    const text = (n: number) => pdfText(file, { first: n, last: n });
    expect([3, 4, 5].map((n) => (text(n).match(/Camera \d+/g) ?? []).length)).toEqual([40, 40, 5]);
    expect(text(3)).toContain('Platea — Dispositivi');
    // Quantity and rack are empty on every row.
    expect((text(5).match(/—/g) ?? []).length).toBeGreaterThanOrEqual(10);
    expect(text(5)).toContain('PT - Sala');
    const index = text(2);
    expect(index).toContain('Piano terra');
    expect(index).toContain('Platea — PT - Sala');
    expect(index).not.toContain('Dispositivi');
  });

  it('prints no table without the option or for a zone not linked to a project zone', () => {
    const devices = [placed('1', 'pz1')];
    const off = deviceLayoutPrintPages(input({ zones: [zone('z1', 'd1', undefined, { zone: 'pz1' })], devices })).descriptors;
    const unlinked = deviceLayoutPrintPages(input({ zones: [zone('z1', 'd1')], devices, titleBlock: { deviceLayoutPrintShowEquipmentTable: true } })).descriptors;
    expect(off.some((p) => p.kind === 'table')).toBe(false);
    expect(unlinked.some((p) => p.kind === 'table')).toBe(false);
  });
});

describe('size of a single floor-plan page', () => {
  const safe = { x1: 25, y1: 15, x2: 405, y2: 282 };
  it.each([
    { name: 'calibrated content that fits prints at its real size', bounds: { minX: 0, minY: 0, maxX: 10000, maxY: 5000 }, m: 0.02, expected: { widthMm: 200, heightMm: 100, rotation: 0 } },
    { name: 'tall calibrated content turns a quarter and keeps its real size', bounds: { minX: 0, minY: 0, maxX: 100, maxY: 300 }, m: 1, expected: { widthMm: 300, heightMm: 100, rotation: 90 } },
    { name: 'calibrated content larger than the sheet is reduced to fit', bounds: { minX: 0, minY: 0, maxX: 760, maxY: 267 }, m: 1, expected: { widthMm: 380, heightMm: 133.5, rotation: 0 } },
    { name: 'uncalibrated content fills the sheet', bounds: { minX: 0, minY: 0, maxX: 10, maxY: 5 }, m: null, expected: { widthMm: 380, heightMm: 190, rotation: 0 } },
  ])('$name', ({ bounds, m, expected }) => {
    const size = singlePageLayout(bounds, m, safe);
    expect(size.rotation).toBe(expected.rotation);
    expect(size.widthMm).toBeCloseTo(expected.widthMm);
    expect(size.heightMm).toBeCloseTo(expected.heightMm);
  });
});

describe('floor-plan pages with a multi-sheet plan', () => {
  const calibrated = drawing('d1', 'Piano terra', { units: 'mm', scale: 1, width: 60000, height: 40000 });

  it('prints cover and index, then every planned sheet with its footer band', async () => {
    const result = deviceLayoutPrintPages(input({ drawings: [calibrated], plan: { ...DEFAULT_LAYOUT_PLAN_SETTINGS, mode: 'grid' }, titleBlock: { projectName: 'Teatro Nuovo', client: 'Comune', revision: 'B' } }));
    const sheets = result.plan!.sheets;
    expect(sheets.length).toBeGreaterThan(1);
    const pages = result.descriptors;
    expect(pages[0].id).toBe('dl-plan-cover');
    const planned = pages.filter((p) => p.kind === 'planSheet');
    expect(planned.map((p) => p.id)).toEqual(sheets.map((s) => `dl-plan-${s.id}`));
    expect(planned.every((p) => p.drawOverlay && p.render && !p.drawVector)).toBe(true);
    const file = await writeVectorPages(pages);
    const leading = pages.length - planned.length;
    for (const [i, sheet] of sheets.entries()) {
      const text = pdfText(file, { first: leading + i + 1, last: leading + i + 1 });
      expect(text).toContain(`${sheet.id} · Foglio ${leading + i + 1} di ${pages.length}`);
      expect(text).toContain('Teatro Nuovo');
    }
  });

  it('prints a single sheet without cover or index, and none with cover and index switched off', () => {
    const single = deviceLayoutPrintPages(input({ plan: { ...DEFAULT_LAYOUT_PLAN_SETTINGS, mode: 'onePage' } })).descriptors;
    expect(single.map((p) => p.kind)).toEqual(['planSheet']);
    const noCover = deviceLayoutPrintPages(input({ drawings: [calibrated], plan: { ...DEFAULT_LAYOUT_PLAN_SETTINGS, mode: 'grid', coverIndex: false } })).descriptors;
    expect(noCover.every((p) => p.kind === 'planSheet')).toBe(true);
  });
});

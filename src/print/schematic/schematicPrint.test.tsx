// Schematic print plans end to end below the browser: zones laid out, checked for readability,
// planned and written into a real PDF that poppler reads back.
import { beforeAll, describe, expect, it } from 'vitest';
import { pdfPages, pdfPixels, pdfText, pdfWordBoxes, qpdfCheck } from '../../../tests/support/pdfReadBack';
import type { Connection } from '../../project/records';
import { serveInterFonts } from '../testing/serveInterFonts';
import { installSvgTextMeasure, writePagesPdf } from '../testing/writePagesPdf';
import type { PrintPageDescriptor } from '../descriptors';
import { planPrintSheets } from '../tiling/planPrintSheets';
import { boxContainsPoint, growBox, type PrintSheet } from '../tiling/types';
import { laidOutDrawing, offPageReferences, planDrawings, printRegionsFromLayout } from './drawings';
import { DEFAULT_PLAN_SETTINGS, routeDrawings, schematicPlanContext, schematicPlanOptions, schematicPlanSheetPage } from './schematicPages';
import { drawSheetFooterBand, pagePoint } from './planSheetPdf';
import { cable, denseProject, device, inputs, installPlanTypes, smallProject } from './testing/printFixtures';
import { buildSchematicPlan, estimateSchematicPlan } from './schematicPlan';
import { buildZonePrintPlan, checkZoneReadability, defaultZoneChoice } from './zoneReadability';

// These write PDFs and raster them back; the limit only catches a hang, so it is generous for a
// loaded machine.
const HANG_GUARD_MS = 600_000;

const writePdf = (pages: ReadonlyArray<PrintPageDescriptor>) => writePagesPdf(pages, 'plan');

beforeAll(() => {
  installPlanTypes();
  serveInterFonts();
  installSvgTextMeasure();
});

describe('drawings and references', () => {
  it('plans the whole drawing for a single zone and one drawing per zone for two', () => {
    const one = smallProject();
    const single = one.devices.map((d) => ({ ...d, zone: 'Regia' }));
    expect(planDrawings({ mode: 'automatic', devices: single, connections: one.connections, zonesCatalog: [], projectTitle: 'T' }).map((d) => d.key)).toEqual(['full']);
    expect(planDrawings({ mode: 'automatic', devices: one.devices, connections: one.connections, zonesCatalog: [], projectTitle: 'T' }).map((d) => d.key)).toEqual(['zone:Palco', 'zone:Regia']);
  });

  it('gives a zone page a reference at its own port, pointing away from the device, for a cable to another zone', () => {
    const p = smallProject();
    const refs = offPageReferences({ pages: [{ key: 'Regia', filter: ['Regia'] }], devices: p.devices, connections: p.connections }).get('Regia')!;
    expect(refs).toHaveLength(1);
    // The switch's lan-2 port sits on its bottom side: the stub goes down.
    expect(refs[0]).toMatchObject({ connectionId: 'c3', code: 'RP-01', deviceId: 'sw', direction: 'out', outward: { x: 0, y: 1 }, otherDeviceIds: ['b2'] });
    const gone = offPageReferences({ pages: [{ key: 'Regia', filter: ['Regia'] }], devices: p.devices, connections: [{ ...p.connections[2], fromPortId: 'removed' } as Connection] }).get('Regia')!;
    // Without its port the reference starts at the device centre and faces the far device (to the right).
    expect(gone[0].outward).toEqual({ x: 1, y: 0 });
  });

  it('gives a plan of one sheet no cover and no index', async () => {
    const pages = await buildSchematicPlan(smallProject(), { mode: 'onePage' });
    expect(pages.map((p) => p.kind)).toEqual(['planSheet']);
  });

  it('estimates a drawing of 81 cables without routes, and routes one of 80', () => {
    expect(estimateSchematicPlan(denseProject(81), { mode: 'onePage' }).estimated).toBe(true);
    expect(estimateSchematicPlan(denseProject(80), { mode: 'onePage' }).estimated).toBe(false);
  });
});

describe('zone readability', () => {
  it('checks a zone that only just fits one page again with its routed cables', async () => {
    // Two devices that fit one page at about 2.2 mm text (below 1.25 × 2 mm), joined by a cable
    // whose code label is wider than both: only once routed does the label widen the zone.
    const devices = [device('a', 'plan-side', 'Sinistra', 'Sala', 0, 0), device('b', 'plan-side', 'Destra', 'Sala', 1300, 0)];
    const wide = cable('c', 'X'.repeat(300), 'lan', ['a', 'r'], ['b', 'l']);
    expect((await checkZoneReadability(inputs(devices, [wide])))!.map((f) => f.rowKey)).toEqual(['Sala']);
    expect(await checkZoneReadability(inputs(devices, [cable('c', 'SA-01', 'lan', ['a', 'r'], ['b', 'l'])]))).toEqual([]);
  });

  it('flags a zone of 40 cables in two groups as dense, and 39 not', async () => {
    const [flag] = (await checkZoneReadability(denseProject(40)))!;
    expect(flag).toMatchObject({ rowKey: 'Sala', connectionCount: 40, dense: true, groups: [{ id: 'data', count: 20 }, { id: 'power', count: 20 }] });
    expect(flag.tiles).toBeGreaterThan(1);
    expect(flag.textMm).toBeLessThan(2);
    expect(defaultZoneChoice(flag)).toEqual({ kind: 'boxes', groups: ['data', 'power'] });
    const [fewer] = (await checkZoneReadability(denseProject(39)))!;
    expect(fewer.dense).toBe(false);
  }, HANG_GUARD_MS);

  it('flags nothing when every zone fits one page, and stops when cancelled', async () => {
    expect(await checkZoneReadability(smallProject())).toEqual([]);
    expect(await checkZoneReadability(denseProject(), { shouldCancel: () => true })).toBeNull();
  });

  it('prints two small zones with a cover, an index and one page each', async () => {
    const pages = await buildZonePrintPlan(smallProject());
    expect(pages.map((p) => p.id)).toEqual(['schematic-cover', 'schematic-index-1', 'schematic-zone-Palco', 'schematic-zone-Regia']);
    const file = await writePdf(pages);
    expect(() => qpdfCheck(file)).not.toThrow();
    expect(pdfText(file, { first: 2, last: 2 })).toMatch(/Pag 3 Palco\s+Pag 4 Regia/);
    const regia = pdfText(file, { first: 4, last: 4 });
    for (const text of ['RG-01', 'RP-01', 'Zona: Regia', 'Foglio 4 di 4']) expect(regia).toContain(text);
    // Device labels wrap inside their boxes.
    expect(regia).toMatch(/Switch\s+regia/);
    expect(regia).toMatch(/Camera\s+regia/);
  }, HANG_GUARD_MS);

  it('draws the key plan in the drawing corner when the title block leaves no strip beside it', async () => {
    const project = { ...denseProject(), titleBlock: { projectName: 'Teatro Nuovo', cartiglioVariant: 'wide' as const } };
    const pages = await buildZonePrintPlan(project, { choices: { Sala: { kind: 'boxes', groups: null } } });
    const detail = pages.findIndex((p) => p.kind === 'planSheet') + 2;
    const text = pdfText(await writePdf(pages), { first: detail, last: detail });
    expect(text).toContain('PIANTA CHIAVE');
    expect(text).toMatch(/S-002 · Foglio \d+ di \d+ · Non in scala/);
  }, HANG_GUARD_MS);

  it('prints missing references as they are: a device of an unknown type, a cable to a device that is gone', async () => {
    const p = smallProject();
    const devices = [...p.devices, device('ghost', 'type-that-is-gone', 'Senza tipo', 'Regia', 200, 400)];
    const connections = [...p.connections, cable('c9', 'RG-09', 'lan', ['sw', 'lan-9'], ['missing-device', 'lan']), cable('c10', null, 'lan', ['ghost', 'x'], ['b1', 'pwr'])];
    const pages = await buildZonePrintPlan(inputs(devices, connections));
    const text = pdfText(await writePdf(pages));
    expect(text).toMatch(/Senza\s+tipo/);
    expect(text).toContain('RG-09');
  }, HANG_GUARD_MS);

  it('splits a dense zone into tiles per cable group: sheets with cover and index, continuation lines, key plan and footer', async () => {
    const project = denseProject();
    const [flag] = (await checkZoneReadability(project))!;
    const pages = await buildZonePrintPlan(project, { choices: { Sala: defaultZoneChoice(flag) } });
    expect(pages[0].id).toBe('schematic-cover');
    const sheets = pages.filter((p) => p.kind === 'planSheet');
    expect(sheets.length).toBeGreaterThan(2);
    const file = await writePdf(pages);
    expect(pdfPages(file)).toHaveLength(pages.length);
    const all = pdfText(file);
    expect(all).toContain('Sala — Rete/Dati');
    expect(all).toContain('Sala — Alimentazione');
    expect(all).toMatch(/LINEA DI CONTINUAZIONE — VEDI S-0\d\d/);
    expect(all).toContain('PIANTA CHIAVE');
    expect(all).toMatch(/\bS3\b/);
    const firstSheet = pages.findIndex((p) => p.kind === 'planSheet') + 1;
    expect(pdfText(file, { first: firstSheet, last: firstSheet })).toMatch(new RegExp(`S-001 · Foglio ${firstSheet} di ${pages.length} · Non in scala — testo di riferimento \\d,?\\.?\\d mm · A3`));
  }, HANG_GUARD_MS);
});

describe('printed sheets draw the schematic as the canvas does', () => {
  it('shows the ports of a zone sheet: glyph captions by type and the port names', async () => {
    const pages = await buildZonePrintPlan(smallProject());
    const regia = pdfText(await writePdf(pages), { first: 4, last: 4 });
    // The switch's 40 network ports under one caption, each port named, and its power inlet.
    for (const text of ['RJ45 ×40', 'lan-1', 'lan-40', 'PWR', 'pwr']) expect(regia).toContain(text);
  }, HANG_GUARD_MS);

  it('draws on a tile only the cables inside it or at its own devices, not those of its neighbours in the overlap', async () => {
    const project = denseProject();
    const drawing = laidOutDrawing({ key: 'full', title: 'Teatro Nuovo', zoneLabel: null, filter: null, printArea: null }, project.devices, project.connections, project.zones);
    await routeDrawings([drawing]);
    const plan = planPrintSheets(printRegionsFromLayout({ mode: 'zones', laidOut: [drawing] }), schematicPlanOptions(project, DEFAULT_PLAN_SETTINGS, [drawing]));
    const context = schematicPlanContext(project, [drawing], plan.sheets);
    const details = plan.sheets.filter((s) => s.kind === 'detail');
    expect(details.length).toBeGreaterThan(1);
    const file = await writePdf(plan.sheets.map((sheet, i) => schematicPlanSheetPage(context, sheet, { pageNumber: i + 1, pageTotal: plan.sheets.length })));

    // Points along every power cable (red, unlike the blue continuation marks), one drawing unit
    // apart, away from any device and any label.
    const keepOff = [...drawing.devices.map((d) => growBox(d.rect, 40)), ...(drawing.routes ?? []).filter((r) => r.labelPos).map((r) => growBox({ minX: r.labelPos!.x, minY: r.labelPos!.y, maxX: r.labelPos!.x, maxY: r.labelPos!.y }, 60))];
    const samples = (drawing.routes ?? []).filter((r) => r.connection.type === 'power').flatMap((r) =>
      r.points.slice(1).flatMap((b, i) => {
        const a = r.points[i];
        const n = Math.ceil(Math.hypot(b.x - a.x, b.y - a.y));
        return Array.from({ length: n }, (_, k) => ({ x: a.x + ((b.x - a.x) * k) / n, y: a.y + ((b.y - a.y) * k) / n }));
      }),
    ).filter((p) => !keepOff.some((box) => boxContainsPoint(box, p.x, p.y)));
    const red = ([r, g, b]: [number, number, number]) => r - g > 60 && r - b > 60;
    let outside = 0;
    for (const sheet of details) {
      const owned = sheet.owned!;
      const mine = drawing.devices.filter((d) => boxContainsPoint(owned, (d.rect.minX + d.rect.maxX) / 2, (d.rect.minY + d.rect.maxY) / 2)).map((d) => growBox(d.rect, 30));
      // Kept 2 mm clear of the tile's edges, where continuation lines and markers are drawn.
      const margin = 2 / sheet.scale;
      const inner = samples.filter((p) => boxContainsPoint(growBox(owned, -margin), p.x, p.y));
      const overlap = samples.filter((p) => boxContainsPoint(growBox(sheet.viewport, -margin), p.x, p.y) && !boxContainsPoint(growBox(owned, margin + 40), p.x, p.y) && !mine.some((b) => boxContainsPoint(b, p.x, p.y)));
      const page = plan.sheets.indexOf(sheet) + 1;
      const colours = pdfPixels(file, page, [...inner, ...overlap].map((p) => pagePoint({ viewport: sheet.viewport, rect: sheet.drawingRect, scale: sheet.scale } as Pick<PrintSheet, 'viewport' | 'scale'> & { rect: PrintSheet['drawingRect'] }, p)), 300);
      // Cables not yet laid print dashed: at least half their length is ink.
      expect(colours.slice(0, inner.length).filter(red).length).toBeGreaterThanOrEqual(inner.length * 0.5);
      expect(colours.slice(inner.length).filter(red)).toEqual([]);
      outside += overlap.length;
    }
    expect(outside).toBeGreaterThan(20);
  }, HANG_GUARD_MS);
});

describe('the footer band of a sheet without a title block', () => {
  it('carries the key plan, the sheet information and the project, client and revision at the right, and the footer text', async () => {
    const plan = estimateSchematicPlan(denseProject(), { mode: 'grid', paper: 'A3', orientation: 'landscape' });
    const sheet = plan.sheets.find((s) => s.kind === 'detail')!;
    const file = await writePdf([{ id: 'band', kind: 'planSheet', paper: 'A3', orientation: 'landscape', drawVector: (pdf) => drawSheetFooterBand(pdf, sheet, { page: 3, total: 9, titleBlock: { projectName: 'Teatro Nuovo', client: 'Comune', revision: '' }, date: '16/12/2026' }) }]);
    const text = pdfText(file);
    for (const expected of ['PIANTA CHIAVE', sheet.id, sheet.title, 'A3 orizzontale · Foglio 3 di 9', 'Cliente: Comune', 'REV 00 · 16/12/2026']) expect(text).toContain(expected);
    expect(text).toMatch(new RegExp(`${sheet.id} · Foglio 3 di 9 · .* · A3`));
    // The right-hand block ends 1 mm inside the frame, within the band below the title block's top.
    const { innerDrawingFrame: inner, cartiglio } = sheet.geometry;
    const words = pdfWordBoxes(file);
    const rightmost = (word: string) => words.filter((w) => w.word === word).sort((a, b) => b.xMax - a.xMax)[0];
    const project = rightmost('Nuovo');
    const client = rightmost('Comune');
    for (const word of [project, client]) {
      expect(word.xMax).toBeCloseTo(inner.x2 - 1, 0);
      expect(word.yMin).toBeGreaterThan(cartiglio.y1);
      expect(word.yMax).toBeLessThan(inner.y2);
    }
    const key = words.find((w) => w.word === 'PIANTA')!;
    expect(key.xMin).toBeCloseTo(inner.x1 + 1, 0);
  });
});

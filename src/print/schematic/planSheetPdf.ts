// The vector drawing of a plan sheet: the part of the drawing it shows, the tile outlines of an
// overview, the continuation lines and markers of a tile, the key plan and the sheet information.
import { translate } from '../../i18n';
import { rectHeight, rectWidth, type Rect as MmRect } from '../sheet/geometry';
import { drawText, fillRect, INK, mmToPt, setTextStyle, SLATE_600, strokeStyle, type PdfDoc, type Rgb } from '../pdf/pdfDoc';
import type { TitleBlock } from '../../project/records';
import { titleBlockData } from '../sheet/titleBlockData';
import { boxHeight, boxWidth, type Box, type PrintSheet } from '../tiling/types';
import type { ContinuationMarker } from '../tiling/continuationMarkers';
import type { Point } from '../../routing/types';

/** Where a drawing point lands on a sheet's page, in mm. */
export function pagePoint(view: { viewport: Box; rect: MmRect; scale: number }, p: Point): Point {
  return { x: view.rect.x1 + (p.x - view.viewport.minX) * view.scale, y: view.rect.y1 + (p.y - view.viewport.minY) * view.scale };
}

export const PLAN_BLUE: Rgb = [29, 78, 216];
const KEY_GREY: Rgb = [100, 116, 139];
const WHITE: Rgb = [255, 255, 255];
const LIGHT: Rgb = [148, 163, 184];

export function sheetScaleText(sheet: Pick<PrintSheet, 'denominator' | 'textMm'>): string {
  if (sheet.denominator !== null) return translate('Scala {0}', [`1:${sheet.denominator}`]);
  if (sheet.textMm === null) return translate('Non in scala');
  return translate('Non in scala — testo di riferimento {0} mm', [sheet.textMm.toFixed(1)]);
}

export function sheetFooterText(sheet: PrintSheet, page: number, total: number): string {
  return translate('{0} · Foglio {1} di {2} · {3} · {4}', [sheet.id, page, total, sheetScaleText(sheet), sheet.paper]);
}

/** "S-012" as the key plan shows it: "S12". */
export const shortSheetId = (id: string) => id.replace(/^([^-]+)-0*(\d+)$/, '$1$2');

export function drawKeyPlan(pdf: PdfDoc, sheet: PrintSheet, box: MmRect): void {
  const keyPlan = sheet.keyPlan;
  drawText(pdf, translate('PIANTA CHIAVE'), box.x1, box.y1 + 1.9, { sizePt: mmToPt(1.9), bold: true, color: KEY_GREY });
  if (!keyPlan) return;
  const area = { x1: box.x1, y1: box.y1 + 3, x2: box.x2, y2: box.y2 };
  const extent = keyPlan.extent;
  const k = Math.min(rectWidth(area) / boxWidth(extent), rectHeight(area) / boxHeight(extent));
  const ox = area.x1 + (rectWidth(area) - boxWidth(extent) * k) / 2;
  const oy = area.y1 + (rectHeight(area) - boxHeight(extent) * k) / 2;
  const map = (b: Box) => ({ x: ox + (b.minX - extent.minX) * k, y: oy + (b.minY - extent.minY) * k, w: boxWidth(b) * k, h: boxHeight(b) * k });
  for (const tile of keyPlan.tiles) {
    const r = map(tile.rect);
    const current = tile.id === sheet.id;
    if (current) fillRect(pdf, r.x, r.y, r.w, r.h, PLAN_BLUE);
    strokeStyle(pdf, 0.15, LIGHT);
    pdf.rect(r.x, r.y, r.w, r.h, 'S');
    const size = Math.min(1.8, 0.45 * r.h, r.w / 4.5);
    if (size >= 0.9) drawText(pdf, shortSheetId(tile.id), r.x + r.w / 2, r.y + r.h / 2, { sizePt: mmToPt(size), bold: true, color: current ? WHITE : INK, align: 'center', baseline: 'middle' });
  }
  const e = map(extent);
  strokeStyle(pdf, 0.3, INK);
  pdf.rect(e.x, e.y, e.w, e.h, 'S');
}

export function drawSheetInfo(pdf: PdfDoc, sheet: PrintSheet, box: MmRect, page: number, total: number): void {
  const orientation = sheet.orientation === 'portrait' ? translate('verticale') : translate('orizzontale');
  const lines: Array<[string, number, boolean, Rgb]> = [
    [sheet.id, 3.2, true, INK],
    [sheet.title, 2.3, false, INK],
    [sheetScaleText(sheet), 2.1, false, KEY_GREY],
    [translate('{0} {1} · Foglio {2} di {3}', [sheet.paper, orientation, page, total]), 2.1, false, KEY_GREY],
  ];
  let y = box.y1 + 2.4;
  for (const [text, size, bold, color] of lines) {
    drawText(pdf, text, box.x1, y + size * 0.8, { sizePt: mmToPt(size), bold, color, maxWidth: rectWidth(box) });
    y += size + 1.1;
  }
}

/**
 * Key plan and information in the strip beside a compact title block, else the key plan in the
 * drawing's corner; returns that corner box, which the drawing's markers keep clear of.
 */
export function drawSheetInfoStrip(pdf: PdfDoc, sheet: PrintSheet, page: number, total: number): MmRect | null {
  const strip = sheet.geometry.infoStrip;
  if (strip) {
    const keyWidth = Math.min(48, 0.4 * rectWidth(strip));
    const keyBox = { x1: strip.x1 + 1, y1: strip.y1 + 1, x2: strip.x1 + keyWidth, y2: strip.y2 - 1 };
    drawKeyPlan(pdf, sheet, keyBox);
    drawSheetInfo(pdf, sheet, { x1: keyBox.x2 + 4, y1: strip.y1, x2: strip.x2 - 1, y2: strip.y2 }, page, total);
    return null;
  }
  const area = sheet.geometry.drawingArea;
  const box = { x1: area.x1 + 1, y1: area.y2 - 26, x2: area.x1 + 45, y2: area.y2 - 1 };
  fillRect(pdf, box.x1, box.y1, rectWidth(box), rectHeight(box), WHITE);
  strokeStyle(pdf, 0.2, KEY_GREY);
  pdf.rect(box.x1, box.y1, rectWidth(box), rectHeight(box), 'S');
  drawKeyPlan(pdf, sheet, { x1: box.x1 + 1, y1: box.y1 + 1, x2: box.x2 - 1, y2: box.y2 - 1 });
  return box;
}

const FOOTER_KEY_PLAN_MM = 44;
const FOOTER_INFO_END_MM = 95;
const FOOTER_TEXT_PT = 7.1;

/**
 * The footer band of a sheet drawn without a title block (floor plans): across the inner frame
 * from the title block's top down, a rule, the key plan, the sheet information and, at the right,
 * the project name, the client and the revision with the date; the footer text under the frame.
 */
export function drawSheetFooterBand(pdf: PdfDoc, sheet: PrintSheet, { page, total, titleBlock, date }: { page: number; total: number; titleBlock: Partial<TitleBlock> | null | undefined; date?: string | null }): void {
  const { innerDrawingFrame: inner, cartiglio, pageHeight } = sheet.geometry;
  const band = { x1: inner.x1, y1: cartiglio.y1, x2: inner.x2, y2: inner.y2 };
  strokeStyle(pdf, 0.3, INK);
  pdf.line(band.x1, band.y1, band.x2, band.y1);
  const keyBox = { x1: band.x1 + 1, y1: band.y1 + 1, x2: band.x1 + FOOTER_KEY_PLAN_MM, y2: band.y2 - 1 };
  drawKeyPlan(pdf, sheet, keyBox);
  drawSheetInfo(pdf, sheet, { x1: keyBox.x2 + 4, y1: band.y1, x2: band.x2 - FOOTER_INFO_END_MM, y2: band.y2 }, page, total);
  const data = titleBlockData(titleBlock, { date });
  const right = band.x2 - 1;
  const maxWidth = FOOTER_INFO_END_MM - 6;
  drawText(pdf, data.projectName, right, band.y1 + 2.4 + 3.2 * 0.8, { sizePt: mmToPt(3.2), bold: true, color: INK, align: 'right', maxWidth });
  drawText(pdf, translate('Cliente: {0}', [data.client || '—']), right, band.y1 + 2.4 + 4.3 + 2.3 * 0.8, { sizePt: mmToPt(2.3), color: INK, align: 'right', maxWidth });
  const revision = [data.revision, data.date].filter((part) => part !== '').join(' · ');
  drawText(pdf, revision, right, band.y1 + 2.4 + 4.3 + 3.4 + 2.1 * 0.8, { sizePt: mmToPt(2.1), color: KEY_GREY, align: 'right', maxWidth });
  drawText(pdf, sheetFooterText(sheet, page, total), inner.x2, pageHeight - 5, { sizePt: FOOTER_TEXT_PT, color: SLATE_600, align: 'right' });
}

/** Every tile of the key plan outlined on an overview, with its sheet id and name. */
export function drawOverviewTiles(pdf: PdfDoc, sheet: PrintSheet): void {
  for (const tile of sheet.keyPlan?.tiles ?? []) {
    const a = pagePoint({ viewport: sheet.viewport, rect: sheet.drawingRect, scale: sheet.scale }, { x: tile.rect.minX, y: tile.rect.minY });
    const w = boxWidth(tile.rect) * sheet.scale;
    const h = boxHeight(tile.rect) * sheet.scale;
    strokeStyle(pdf, 0.35, PLAN_BLUE);
    pdf.setLineDashPattern([2, 1.2], 0);
    pdf.rect(a.x, a.y, w, h, 'S');
    pdf.setLineDashPattern([], 0);
    const label = `${tile.id} · ${tile.name}`;
    setTextStyle(pdf, { sizePt: mmToPt(3), bold: true, color: PLAN_BLUE });
    const tw = pdf.getTextWidth(label) + 1.6;
    fillRect(pdf, a.x + 0.8, a.y + 0.8, tw, 4.2, WHITE);
    drawText(pdf, label, a.x + 1.6, a.y + 0.8 + 2.1, { sizePt: mmToPt(3), bold: true, color: PLAN_BLUE, baseline: 'middle' });
  }
}

interface Obstacle {
  x1: number;
  y1: number;
  x2: number;
  y2: number;
}

const overlapArea = (a: Obstacle, b: Obstacle) => Math.max(0, Math.min(a.x2, b.x2) - Math.max(a.x1, b.x1)) * Math.max(0, Math.min(a.y2, b.y2) - Math.max(a.y1, b.y1));

/** Continuation lines at every owned edge with a neighbour; returns the boxes of their texts. */
export function drawContinuationLines(pdf: PdfDoc, sheet: PrintSheet, keyPlanBox: Obstacle | null): Obstacle[] {
  const owned = sheet.owned;
  const n = sheet.neighbors;
  if (!owned || !n) return [];
  const view = { viewport: sheet.viewport, rect: sheet.drawingRect, scale: sheet.scale };
  const tl = pagePoint(view, { x: owned.minX, y: owned.minY });
  const br = pagePoint(view, { x: owned.maxX, y: owned.maxY });
  const d = sheet.drawingRect;
  const texts: Obstacle[] = [];
  const edges: Array<{ id: string | null; vertical: boolean; at: number; inside: number }> = [
    { id: n.left, vertical: true, at: tl.x, inside: 1 },
    { id: n.right, vertical: true, at: br.x, inside: -1 },
    { id: n.up, vertical: false, at: tl.y, inside: 1 },
    { id: n.down, vertical: false, at: br.y, inside: -1 },
  ];
  for (const edge of edges) {
    if (!edge.id) continue;
    strokeStyle(pdf, 0.3, PLAN_BLUE);
    pdf.setLineDashPattern([4, 1, 0.6, 1], 0);
    if (edge.vertical) pdf.line(edge.at, d.y1, edge.at, d.y2);
    else pdf.line(d.x1, edge.at, d.x2, edge.at);
    pdf.setLineDashPattern([], 0);
    const text = translate('LINEA DI CONTINUAZIONE — VEDI {0}', [edge.id]);
    const length = (edge.vertical ? rectHeight(d) : rectWidth(d)) - 4;
    let size = 2.2;
    setTextStyle(pdf, { sizePt: mmToPt(size), bold: true, color: PLAN_BLUE });
    const width = pdf.getTextWidth(text);
    if (width > length) size *= length / width;
    setTextStyle(pdf, { sizePt: mmToPt(size), bold: true, color: PLAN_BLUE });
    const w = Math.min(width, length);
    const offset = edge.inside * 1.6;
    // Either end of the line; the one that covers the key plan less.
    const candidates: Obstacle[] = edge.vertical
      ? [
          { x1: edge.at + offset - (edge.inside < 0 ? size : 0), y1: d.y1 + 2, x2: edge.at + offset + (edge.inside > 0 ? size : 0), y2: d.y1 + 2 + w },
          { x1: edge.at + offset - (edge.inside < 0 ? size : 0), y1: d.y2 - 2 - w, x2: edge.at + offset + (edge.inside > 0 ? size : 0), y2: d.y2 - 2 },
        ]
      : [
          { x1: d.x1 + 2, y1: edge.at + offset - (edge.inside < 0 ? size : 0), x2: d.x1 + 2 + w, y2: edge.at + offset + (edge.inside > 0 ? size : 0) },
          { x1: d.x2 - 2 - w, y1: edge.at + offset - (edge.inside < 0 ? size : 0), x2: d.x2 - 2, y2: edge.at + offset + (edge.inside > 0 ? size : 0) },
        ];
    const covered = (c: Obstacle) => (keyPlanBox ? overlapArea(c, keyPlanBox) : 0);
    const box = covered(candidates[1]) < covered(candidates[0]) ? candidates[1] : candidates[0];
    if (edge.vertical) pdf.text(text, (box.x1 + box.x2) / 2, box.y2, { angle: 90, baseline: 'middle' });
    else pdf.text(text, box.x1, (box.y1 + box.y2) / 2, { baseline: 'middle' });
    texts.push(box);
  }
  return texts;
}

const MARKER_TEXT = 2.1;
const EDGE_TOUCH_MM = 0.05;
const MARKER_PITCH = 2.5;
const MARKER_PAD = 0.9;

/** The lines of a marker: the other sheet id, or "verso"/"da", the far label and the sheet id. */
export function markerLines(pdf: PdfDoc, marker: ContinuationMarker, farLabel: string | null, maxWidth: number): string[] {
  if (!farLabel) return [marker.otherSheetId];
  setTextStyle(pdf, { sizePt: mmToPt(MARKER_TEXT), bold: true });
  const fit = (s: string) => {
    if (pdf.getTextWidth(s) <= maxWidth) return s;
    let t = s;
    while (t.length > 1 && pdf.getTextWidth(`${t}…`) > maxWidth) t = t.slice(0, -1);
    return `${t}…`;
  };
  const words = farLabel.split(/\s+/).filter(Boolean);
  let wrapped: string[] = [];
  for (const word of words) {
    const last = wrapped[wrapped.length - 1];
    if (last !== undefined && pdf.getTextWidth(`${last} ${word}`) <= maxWidth) wrapped[wrapped.length - 1] = `${last} ${word}`;
    else wrapped.push(word);
  }
  if (wrapped.length > 3) wrapped = [wrapped[0], wrapped[1], wrapped.slice(2).join(' ')];
  const word = marker.direction === 'out' ? translate('verso') : translate('da');
  return [word, ...wrapped.map(fit), marker.otherSheetId];
}

export interface MarkerContext {
  obstacles: Obstacle[];
  /** What a marker's stub should not cross: the continuation texts and the key plan. */
  keepClear: Obstacle[];
  farLabel: (marker: ContinuationMarker) => string | null;
}

/** Each marker boxed beside the tile edge it crosses, away from what is already on the sheet. */
export function drawContinuationMarkers(pdf: PdfDoc, sheet: PrintSheet, markers: ReadonlyArray<ContinuationMarker>, context: MarkerContext): void {
  const owned = sheet.owned;
  if (!owned) return;
  const view = { viewport: sheet.viewport, rect: sheet.drawingRect, scale: sheet.scale };
  const area = { x1: sheet.geometry.drawingArea.x1 + 0.8, y1: sheet.geometry.drawingArea.y1 + 0.8, x2: sheet.geometry.drawingArea.x2 - 0.8, y2: sheet.geometry.drawingArea.y2 - 0.8 };
  const placed: Obstacle[] = [];
  for (const marker of markers) {
    const p = pagePoint(view, marker.point);
    const dist = { left: Math.abs(marker.point.x - owned.minX), right: Math.abs(owned.maxX - marker.point.x), up: Math.abs(marker.point.y - owned.minY), down: Math.abs(owned.maxY - marker.point.y) };
    // The edge the marker sits on: one it touches that has a neighbour, else one it touches, else the closest.
    const sides = (Object.keys(dist) as Array<keyof typeof dist>).sort((a, b) => dist[a] - dist[b]);
    const touching = sides.filter((k) => dist[k] * sheet.scale <= EDGE_TOUCH_MM);
    const side = touching.find((k) => sheet.neighbors?.[k]) ?? touching[0] ?? sides[0];
    const outward = { left: { x: -1, y: 0 }, right: { x: 1, y: 0 }, up: { x: 0, y: -1 }, down: { x: 0, y: 1 } }[side];
    const horizontalEdge = side === 'up' || side === 'down';
    const room = side === 'left' ? p.x - area.x1 : side === 'right' ? area.x2 - p.x : 0;
    const maxWidth = horizontalEdge ? 24 : Math.min(34, Math.max(12, room - 4.8));
    const lines = markerLines(pdf, marker, context.farLabel(marker), maxWidth);
    setTextStyle(pdf, { sizePt: mmToPt(MARKER_TEXT), bold: true });
    const w = Math.min(maxWidth, Math.max(...lines.map((l) => pdf.getTextWidth(l)))) + 2 * MARKER_PAD;
    const h = lines.length * MARKER_PITCH + 2 * MARKER_PAD;
    const depth = horizontalEdge ? h : w;
    const length = horizontalEdge ? w : h;
    let best: { box: Obstacle; score: number } | null = null;
    search: for (let ring = 0; ring < 4; ring += 1) {
      const distance = 3 + ring * (depth + 0.6);
      for (let step = 0; step <= 60; step += 1) {
        const offset = (step % 2 === 1 ? 1 : -1) * Math.ceil(step / 2) * 1.2;
        if (Math.abs(offset) > length + 40) break;
        // The box's centre: outward from the point, shifted along the edge.
        let cx = p.x + outward.x * (distance + w / 2) + (horizontalEdge ? offset : 0);
        let cy = p.y + outward.y * (distance + h / 2) + (horizontalEdge ? 0 : offset);
        cx = Math.min(Math.max(cx, area.x1 + 0.3 + w / 2), area.x2 - 0.3 - w / 2);
        cy = Math.min(Math.max(cy, area.y1 + 0.3 + h / 2), area.y2 - 0.3 - h / 2);
        const box = { x1: cx - w / 2, y1: cy - h / 2, x2: cx + w / 2, y2: cy + h / 2 };
        const score = [...context.obstacles, ...placed].reduce((sum, o) => sum + overlapArea(box, o), 0) + stubHits(p, box, [...context.keepClear, ...placed]);
        if (!best || score < best.score) best = { box, score };
        if (score === 0) break search;
      }
    }
    const box = best!.box;
    placed.push({ x1: box.x1 - 0.6, y1: box.y1 - 0.6, x2: box.x2 + 0.6, y2: box.y2 + 0.6 });
    fillRect(pdf, box.x1, box.y1, box.x2 - box.x1, box.y2 - box.y1, WHITE);
    strokeStyle(pdf, 0.2, PLAN_BLUE);
    pdf.rect(box.x1, box.y1, box.x2 - box.x1, box.y2 - box.y1, 'S');
    lines.forEach((line, i) => drawText(pdf, line, (box.x1 + box.x2) / 2, box.y1 + MARKER_PAD + (i + 0.5) * MARKER_PITCH, { sizePt: mmToPt(MARKER_TEXT), bold: true, color: PLAN_BLUE, align: 'center', baseline: 'middle', maxWidth: maxWidth }));
    const end = { x: Math.min(Math.max(p.x, box.x1), box.x2), y: Math.min(Math.max(p.y, box.y1), box.y2) };
    strokeStyle(pdf, 0.2, PLAN_BLUE);
    pdf.line(p.x, p.y, end.x, end.y);
    drawArrowHead(pdf, marker.direction === 'out' ? p : end, marker.direction === 'out' ? end : p);
  }
}

const STUB_SAMPLE_MM = 0.5;
const inside = (p: { x: number; y: number }, r: Obstacle) => p.x >= r.x1 && p.x <= r.x2 && p.y >= r.y1 && p.y <= r.y2;

/** How many 0.5 mm samples of the stub from the point to the box fall in the rectangles. */
function stubHits(p: { x: number; y: number }, box: Obstacle, rects: ReadonlyArray<Obstacle>): number {
  const end = { x: Math.min(Math.max(p.x, box.x1), box.x2), y: Math.min(Math.max(p.y, box.y1), box.y2) };
  const length = Math.hypot(end.x - p.x, end.y - p.y);
  const steps = Math.floor(length / STUB_SAMPLE_MM);
  let hits = 0;
  for (let i = 0; i <= steps; i += 1) {
    const t = steps === 0 ? 0 : i / steps;
    const q = { x: p.x + (end.x - p.x) * t, y: p.y + (end.y - p.y) * t };
    hits += rects.filter((r) => inside(q, r)).length;
  }
  return hits;
}

function drawArrowHead(pdf: PdfDoc, from: { x: number; y: number }, tip: { x: number; y: number }): void {
  const dx = tip.x - from.x;
  const dy = tip.y - from.y;
  const len = Math.hypot(dx, dy);
  if (len < 1e-6) return;
  const ux = dx / len;
  const uy = dy / len;
  const l = 0.9 * MARKER_TEXT;
  const half = 0.35 * MARKER_TEXT;
  const bx = tip.x - ux * l;
  const by = tip.y - uy * l;
  pdf.setFillColor(PLAN_BLUE[0], PLAN_BLUE[1], PLAN_BLUE[2]);
  pdf.triangle(tip.x, tip.y, bx - uy * half, by + ux * half, bx + uy * half, by - ux * half, 'F');
}

// A small display list in millimetres, drawn both into the PDF and on screen, so that templates
// such as the strip title block and the framed cover look the same in both.
import { sourceText, translate } from '../../i18n';
import type { TitleBlockData } from './titleBlockData';

export type MmItem =
  | { type: 'line'; x1: number; y1: number; x2: number; y2: number; lw?: number }
  | { type: 'rect'; x: number; y: number; w: number; h: number; fill?: string | null; stroke?: boolean; lw?: number }
  | {
      type: 'text';
      text: string;
      x: number;
      y: number;
      w: number;
      h: number;
      size?: number;
      bold?: boolean;
      color?: string;
      align?: 'left' | 'center' | 'right';
      pad?: number;
    }
  | { type: 'image'; key: string; x: number; y: number; w: number; h: number };

export type MmText = Extract<MmItem, { type: 'text' }>;

export const MM_DEFAULTS = Object.freeze({ lineWidth: 0.35, thinLineWidth: 0.2, textSize: 2.8, textColor: '#0f172a', pad: 1.2 });
const LABEL = Object.freeze({ h: 2.6, size: 1.7, color: '#64748b', pad: 1 });

const line = (x1: number, y1: number, x2: number, y2: number, lw?: number): MmItem => ({ type: 'line', x1, y1, x2, y2, ...(lw ? { lw } : {}) });
const thin = (x1: number, y1: number, x2: number, y2: number) => line(x1, y1, x2, y2, MM_DEFAULTS.thinLineWidth);

/** A field label: upper case, small and grey. */
function label(text: string, x: number, y: number, w: number, extra: Partial<MmText> = {}): MmItem {
  return { type: 'text', text: translate(text).toUpperCase(), x, y, w, h: LABEL.h, size: LABEL.size, color: LABEL.color, pad: LABEL.pad, ...extra };
}

const value = (text: string, x: number, y: number, w: number, h: number, extra: Partial<MmText> = {}): MmItem => ({ type: 'text', text, x, y, w, h, ...extra });

/** The full-width strip title block: logo, client, revision table, drawing title and four fields. */
export function stripTitleBlockTemplate({ width: W, height: H = 20, data }: { width: number; height?: number; data: TitleBlockData }): MmItem[] {
  const row = H / 4;
  const items: MmItem[] = [{ type: 'rect', x: 0, y: 0, w: W, h: H, fill: '#ffffff' }, line(0, 0, W, 0)];
  items.push({ type: 'image', key: 'logo', x: 2, y: 2, w: 41, h: H - 4 }, line(45, 0, 45, H));
  items.push(label(sourceText('Cliente'), 45, 1, 55), value(data.client, 45, 4, 55, H - 5, { size: 3.4, bold: true }));
  items.push(line(100, 0, 100, H));

  const columns: Array<[string, number, string]> = [
    [sourceText('Rev.'), 12, data.revision],
    [sourceText('Data'), 24, data.date],
    [sourceText('Descrizione'), 49, data.revisionNote],
    [sourceText('Progettista'), 20, data.drawnBy],
  ];
  let x = 100;
  for (const [heading, w, text] of columns) {
    items.push(label(heading, x, 0, w, { h: row, align: 'center' }), value(text, x, row, w, row, { size: 2.3, align: 'center' }));
    x += w;
    if (x < 205) items.push(thin(x, 0, x, H));
  }
  for (let i = 1; i < 4; i += 1) items.push(thin(100, i * row, 205, i * row));
  items.push(line(205, 0, 205, H));

  const titleWidth = W - 75 - 205;
  items.push(label(sourceText('Titolo disegno'), 205, 1, titleWidth));
  if (data.subtitle) {
    items.push(value(data.projectName, 205, 4, titleWidth, 7.5, { size: 4, bold: true, align: 'center' }));
    items.push(value(data.subtitle, 205, 11.5, titleWidth, 6, { size: 3.1, color: '#475569', align: 'center' }));
  } else {
    items.push(value(data.projectName, 205, 4, titleWidth, H - 5, { size: 4, bold: true, align: 'center' }));
  }
  items.push(line(W - 75, 0, W - 75, H));

  const fields: Array<[string, string]> = [
    [sourceText('Commessa'), data.order],
    [sourceText('Numero disegno'), data.drawingNumber],
    [sourceText('File CAD'), data.cadFile],
    [sourceText('Foglio'), data.sheet],
  ];
  fields.forEach(([name, text], i) => {
    const y = i * row;
    items.push(label(name, W - 75, y, 22, { h: row }), value(text, W - 75 + 22, y, 53, row, { size: 2.8, bold: true }));
    if (i > 0) items.push(thin(W - 75, y, W, y));
  });
  return items;
}

export const FRAMED_COVER_SIZE = Object.freeze({ width: 170, height: 93 });

/** The block of a framed cover sheet: revision table, organisation, drawing title, people and references. */
export function framedCoverTemplate({ data, paper = '', sectionTitle = '' }: { data: TitleBlockData; paper?: string; sectionTitle?: string }): MmItem[] {
  const { width: W, height: H } = FRAMED_COVER_SIZE;
  const revisionRow = 5.5;
  const items: MmItem[] = [{ type: 'rect', x: 0, y: 0, w: W, h: 4 * revisionRow, stroke: true }];
  const revisionColumns: Array<[string, number, string]> = [
    [sourceText('Rev.'), 14, data.revision],
    [sourceText('Data'), 24, data.date],
    [sourceText('Descrizione'), 62, data.revisionNote],
    [sourceText('Progettista'), 22, data.drawnBy],
    [sourceText('Verificato'), 24, ''],
    [sourceText('Approvato'), 24, ''],
  ];
  let x = 0;
  for (const [heading, w, text] of revisionColumns) {
    items.push(label(heading, x, 0, w, { h: revisionRow, size: 1.9, align: 'center' }), value(text, x, revisionRow, w, revisionRow, { size: 2.5, align: 'center' }));
    x += w;
    if (x < W) items.push(thin(x, 0, x, 4 * revisionRow));
  }
  for (let i = 1; i < 4; i += 1) items.push(thin(0, i * revisionRow, W, i * revisionRow));

  items.push({ type: 'rect', x: 0, y: 25, w: W, h: 68, stroke: true });
  items.push({ type: 'image', key: 'logo', x: 2, y: 27, w: 58, h: 16 }, line(62, 25, 62, 45));
  items.push(value(data.organizationName, 62, 25, 92, 20, { size: 3.6, bold: true, align: 'center' }), line(154, 25, 154, 45));
  items.push(value(paper, 154, 25, 16, 20, { size: 4, align: 'center' }), line(0, 45, W, 45));
  items.push(label(sourceText('Titolo disegno'), 0, 46, 118, { pad: 3 }));
  items.push(value(data.projectName, 0, 51, 118, 10, { size: 5, bold: true, align: 'center', pad: 3 }));
  items.push(thin(12, 63, 106, 63), value(sectionTitle, 0, 65, 118, 10, { size: 4, align: 'center' }));
  items.push(line(118, 45, 118, 79));
  const people: Array<[string, string]> = [
    [sourceText('Cliente'), data.client],
    [sourceText('Progettista'), data.drawnBy],
    [sourceText('Verificato'), ''],
    [sourceText('Approvato'), ''],
  ];
  people.forEach(([name, text], i) => {
    const y = 45 + i * 8.5;
    items.push(label(name, 118, y + 0.5, W - 118), value(text, 118, y + 3, W - 118, 5, { size: 2.9, bold: true }));
    if (i > 0) items.push(thin(118, y, W, y));
  });
  items.push(line(0, 79, W, 79));
  const references: Array<[string, number, string]> = [
    [sourceText('Commessa'), 40, data.order],
    [sourceText('Numero disegno'), 66, data.drawingNumber],
    [sourceText('Revisione'), 28, data.revision],
    [sourceText('Data'), 36, data.date],
  ];
  x = 0;
  for (const [name, w, text] of references) {
    items.push(label(name, x, 79.5, w), value(text, x, 83, w, H - 84, { size: 3.6, align: 'center' }));
    x += w;
    if (x < W) items.push(line(x, 79, x, H));
  }
  return items;
}

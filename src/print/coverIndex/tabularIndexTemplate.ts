// The tabular index: a title bar over three column blocks of page, description and revision.
import { translate } from '../../i18n';
import type { MmItem } from '../sheet/mmItems';
import { TABULAR_HEAD, TABULAR_MIN_ROW, type IndexEntry } from './indexPages';

const TITLE_BAR = 12;
const BLOCK_GAP = 5;
const HEADER = 7;
const NARROW_COLUMN = 14;
const ROW = 6;
const THIN = 0.2;

export function tabularIndexTemplate({ width: W, height: H, title, entries, revision }: { width: number; height: number; title: string; entries: ReadonlyArray<IndexEntry>; revision: string }): MmItem[] {
  const items: MmItem[] = [
    { type: 'rect', x: 0, y: 0, w: W, h: TITLE_BAR, stroke: true },
    { type: 'text', text: title.toUpperCase(), x: 0, y: 0, w: W, h: TITLE_BAR, size: 5.5, bold: true, align: 'center' },
  ];
  const blockWidth = (W - 2 * BLOCK_GAP) / 3;
  let rows = Math.floor((H - TABULAR_HEAD) / ROW);
  let pitch = ROW;
  if (entries.length > rows * 3) {
    rows = Math.min(Math.ceil(entries.length / 3), Math.floor((H - TABULAR_HEAD) / TABULAR_MIN_ROW));
    pitch = (H - TABULAR_HEAD) / rows;
  }
  const top = TITLE_BAR;
  const bodyTop = top + HEADER;
  for (let block = 0; block < 3; block += 1) {
    const x = block * (blockWidth + BLOCK_GAP);
    const inBlock = entries.slice(block * rows, (block + 1) * rows);
    const bottom = bodyTop + Math.max(1, inBlock.length) * pitch;
    const descriptionWidth = blockWidth - 2 * NARROW_COLUMN;
    const xDescription = x + NARROW_COLUMN;
    const xRevision = xDescription + descriptionWidth;
    items.push(
      { type: 'rect', x, y: top, w: blockWidth, h: bottom - top, stroke: true },
      { type: 'line', x1: x, y1: bodyTop, x2: x + blockWidth, y2: bodyTop, lw: THIN },
      { type: 'line', x1: xDescription, y1: top, x2: xDescription, y2: bottom, lw: THIN },
      { type: 'line', x1: xRevision, y1: top, x2: xRevision, y2: bottom, lw: THIN },
      { type: 'text', text: translate('Pagina').toUpperCase(), x, y: top, w: NARROW_COLUMN, h: HEADER, size: 2.2, bold: true, align: 'center', pad: 0.5 },
      { type: 'text', text: translate('Descrizione').toUpperCase(), x: xDescription, y: top, w: descriptionWidth, h: HEADER, size: 2.6, bold: true, align: 'center' },
      { type: 'text', text: translate('Rev.').toUpperCase(), x: xRevision, y: top, w: NARROW_COLUMN, h: HEADER, size: 2.6, bold: true, align: 'center' },
    );
    inBlock.forEach((entry, i) => {
      const y = bodyTop + i * pitch;
      if (i > 0) items.push({ type: 'line', x1: x, y1: y, x2: x + blockWidth, y2: y, lw: THIN });
      items.push(
        { type: 'text', text: String(entry.page), x, y, w: NARROW_COLUMN, h: pitch, size: 2.9, align: 'center' },
        { type: 'text', text: entry.label, x: xDescription, y, w: descriptionWidth, h: pitch, size: 2.9 },
        { type: 'text', text: revision, x: xRevision, y, w: NARROW_COLUMN, h: pitch, size: 2.9, align: 'center', pad: 0.5 },
      );
    });
  }
  return items;
}

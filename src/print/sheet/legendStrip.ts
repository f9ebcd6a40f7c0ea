// The strip above the title block with the signal types in use: a title, then up to two rows of
// coloured entries, and "+N altri" for what does not fit. Widths are estimated from the text
// length at the strip's 2.2 mm type so the layout is the same on screen and in the PDF.
import { translate } from '../../i18n';
import type { LegendStripEntry, LegendStripLayout, SheetGeometry } from './geometry';
import { rectWidth } from './geometry';

const ROW_HEIGHT = 3;
const MAX_ROWS = 2;
const ITEM_GAP = 5;
const SEPARATOR_BEFORE = 2.5;
const TITLE_CHAR_MM = 1.452;
const ITEM_CHAR_MM = 1.364;
const MORE_CHAR_MM = 1.16;

interface RowItem {
  entry: LegendStripEntry;
  rel: number;
  width: number;
  row: number;
}

export function layoutLegendStrip({ entries, widthMm }: { entries: ReadonlyArray<LegendStripEntry>; widthMm: number }): LegendStripLayout | null {
  if (entries.length === 0 || !(widthMm > 0)) return null;
  const titleText = translate('Legenda segnali');
  const titleWidth = titleText.length * TITLE_CHAR_MM + 1;
  const start = 2 + titleWidth + 4;
  const room = widthMm - 2 - start;

  const placed: RowItem[] = [];
  let row = 0;
  let end = 0;
  let rowHasItem = false;
  let leftOver = 0;
  for (let i = 0; i < entries.length; i += 1) {
    const width = Math.min(3 + entries[i].label.length * ITEM_CHAR_MM + 1, room);
    if (rowHasItem && end + ITEM_GAP + width > room) {
      if (row + 1 >= MAX_ROWS) {
        leftOver = entries.length - i;
        break;
      }
      row += 1;
      end = 0;
      rowHasItem = false;
    }
    const rel = rowHasItem ? end + ITEM_GAP : 0;
    placed.push({ entry: entries[i], rel, width, row });
    end = rel + width;
    rowHasItem = true;
  }

  let more: LegendStripLayout['more'] = null;
  if (leftOver > 0) {
    const lastRow = placed.length > 0 ? placed[placed.length - 1].row : 0;
    for (;;) {
      const onLastRow = placed.filter((p) => p.row === lastRow);
      const rowEnd = onLastRow.length > 0 ? onLastRow[onLastRow.length - 1].rel + onLastRow[onLastRow.length - 1].width : null;
      const text = `+${leftOver} ${translate('altri')}`;
      const x = rowEnd === null ? start : start + rowEnd + ITEM_GAP;
      if (rowEnd === null || x + text.length * MORE_CHAR_MM <= widthMm - 2) {
        more = { text, xMm: x, row: lastRow };
        break;
      }
      placed.pop();
      leftOver += 1;
    }
  }

  const rows = Math.max(1, ...placed.map((p) => p.row + 1), more ? more.row + 1 : 1);
  const items = placed.map((p) => ({ entry: p.entry, xMm: start + p.rel, row: p.row, textMm: p.width - 3 }));
  const separators = items.filter((item, i) => i > 0 && items[i - 1].row === item.row).map((item) => ({ xMm: item.xMm - SEPARATOR_BEFORE, row: item.row }));
  if (more && items.some((item) => item.row === more!.row)) separators.push({ xMm: more.xMm - SEPARATOR_BEFORE, row: more.row });
  return {
    widthMm,
    heightMm: 2 + rows * ROW_HEIGHT,
    rows,
    title: { text: titleText, xMm: 2, widthMm: titleWidth, ruleXMm: 2 + titleWidth + 2 },
    items,
    separators,
    more,
  };
}

/** The strip directly above the title block, across its width; the drawing area gives way to it. */
export function withLegendStrip(geometry: SheetGeometry, entries: ReadonlyArray<LegendStripEntry>): SheetGeometry {
  const layout = layoutLegendStrip({ entries, widthMm: rectWidth(geometry.cartiglio) });
  if (!layout) return { ...geometry, legendStrip: null };
  const { cartiglio } = geometry;
  const rect = { x1: cartiglio.x1, y1: cartiglio.y1 - layout.heightMm, x2: cartiglio.x2, y2: cartiglio.y1 };
  return {
    ...geometry,
    legendStrip: { ...layout, rect },
    drawingArea: { ...geometry.drawingArea, y2: geometry.drawingArea.y2 - layout.heightMm },
  };
}

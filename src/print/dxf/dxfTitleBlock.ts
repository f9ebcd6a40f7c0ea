// The compact title block and the sheet number of a DXF sheet, on the A3 frame in sheet mm.
// Cut texts are measured with the fixed Inter advance widths, so a project writes the same bytes
// on every machine; the CAD program draws them in a typeface of its own anyway.
import { translate } from '../../i18n';
import type { TitleBlock } from '../../project/records';
import { resolveZoneRef, type ZoneRecord } from '../../project/zones';
import { interTextWidth } from '../../routing/labelMetrics';
import { formatTitleBlockDate } from '../../utils/dates';
import { getDateFormatPreference } from '../../utils/dateFormatPreference';
import { fitTextWithEllipsis } from '../sheet/textFit';
import type { PageInfo } from '../sheet/titleBlockData';
import type { DxfTarget } from './dxfWriter';

export const TITLE_LINES_LAYER = '0_CARTIGLIO_LINEE';
export const TITLE_TEXTS_LAYER = '0_CARTIGLIO_TESTI';
const WHITE = '#ffffff';

const text = (value: unknown) => (typeof value === 'string' ? value.trim() : '');
const cut = (value: string, height: number, maxWidth: number) => fitTextWithEllipsis(value, maxWidth, (s) => interTextWidth(s, height));

/** The label of the zones a filter shows: their names joined, or nothing for the whole schematic. */
export function zoneFilterLabel(zoneFilter: ReadonlyArray<string> | null | undefined, zonesCatalog: ReadonlyArray<ZoneRecord>): string {
  if (!zoneFilter || zoneFilter.length === 0) return '';
  return zoneFilter.map((key) => resolveZoneRef(key, zonesCatalog).label).join(', ');
}

export function drawDxfTitleBlock(
  target: DxfTarget,
  titleBlock: Partial<TitleBlock> | null | undefined,
  pageInfo: PageInfo | null | undefined,
  zoneFilter: ReadonlyArray<string> | null | undefined,
  zonesCatalog: ReadonlyArray<ZoneRecord>,
): void {
  const lines = target.ensureLayer(TITLE_LINES_LAYER, WHITE);
  const texts = target.ensureLayer(TITLE_TEXTS_LAYER, WHITE);
  const tb = titleBlock ?? {};
  // A text's insertion point is its baseline: top + 0.8 × height.
  const put = (x: number, top: number, height: number, value: string) => target.text(texts, x, top + 0.8 * height, height, value);
  const rect = (x1: number, y1: number, x2: number, y2: number) =>
    target.polyline(lines, [{ x: x1, y: y1 }, { x: x2, y: y1 }, { x: x2, y: y2 }, { x: x1, y: y2 }], true);

  rect(20, 10, 410, 287);
  rect(230, 262, 410, 287);
  target.line(lines, 230, 274, 410, 274);
  target.line(lines, 270, 262, 270, 274);
  target.line(lines, 384, 262, 384, 274);

  put(272, 264, 4.2, cut(text(tb.projectName) || '-', 4.2, 110));
  const zone = zoneFilterLabel(zoneFilter, zonesCatalog);
  if (zone) put(272, 270, 3.2, cut(translate('Zona: {0}', [zone]), 3.2, 110));
  put(385.5, 265, 2.2, translate('REVISIONE'));
  put(385.5, 268.5, 3.2, cut(text(tb.revision) || 'REV 00', 3.2, 23));

  const fields: Array<[string, string, number]> = [
    [translate('CLIENTE'), text(tb.client), 77],
    [translate('PROGETTISTA'), text(tb.drawnBy), 77],
    [translate('DATA'), formatTitleBlockDate(tb, getDateFormatPreference()), 26],
  ];
  let x = 230;
  fields.forEach(([label, value, width], i) => {
    if (i > 0) target.line(lines, x, 274, x, 287);
    put(x + 1.5, 277, 2.2, label);
    put(x + 1.5, 280.5, 3.2, cut(value || '-', 3.2, width - 3));
    x += width;
  });
}

export function drawDxfSheetNumber(target: DxfTarget, pageInfo: PageInfo | null | undefined): void {
  const texts = target.ensureLayer(TITLE_TEXTS_LAYER, WHITE);
  const [current, total] = pageInfo && pageInfo.total > 0 ? [pageInfo.current, pageInfo.total] : [1, 1];
  target.text(texts, 380, 290 + 0.8 * 3.2, 3.2, translate('Foglio {0} di {1}', [current, total]));
}

// What a title block shows, taken from the project's title block settings.
import { translate } from '../../i18n';
import type { TitleBlock } from '../../project/records';
import { getDateFormatPreference } from '../../utils/dateFormatPreference';
import { formatTitleBlockDate } from '../../utils/dates';

export interface TitleBlockData {
  projectName: string;
  subtitle: string;
  client: string;
  organizationName: string;
  revision: string;
  revisionNote: string;
  date: string;
  drawnBy: string;
  order: string;
  drawingNumber: string;
  cadFile: string;
  sheet: string;
}

export interface PageInfo {
  current: number;
  total: number;
}

const text = (value: unknown) => (typeof value === 'string' ? value.trim() : '');

/** "1 di 3" when the page numbers are known, else the fallback, else nothing. */
export function sheetText(pageInfo: PageInfo | null | undefined, fallback?: string | null): string {
  if (pageInfo && pageInfo.total > 0) return translate('{0} di {1}', [pageInfo.current, pageInfo.total]);
  return fallback ?? '';
}

export function titleBlockData(
  titleBlock: Partial<TitleBlock> | null | undefined,
  { zoneLabel, date, sheet }: { zoneLabel?: string | null; date?: string | null; sheet?: string | null } = {},
): TitleBlockData {
  const tb = titleBlock ?? {};
  return {
    projectName: text(tb.projectName) || '—',
    subtitle: zoneLabel ? translate('Zona: {0}', [zoneLabel]) : '',
    client: text(tb.client),
    organizationName: text(tb.organizationName),
    revision: text(tb.revision) || 'REV 00',
    revisionNote: text(tb.revisionNote),
    date: date ?? formatTitleBlockDate(tb, getDateFormatPreference()),
    drawnBy: text(tb.drawnBy),
    order: text(tb.orderNumber),
    drawingNumber: text(tb.drawingNumber),
    cadFile: text(tb.cadFile),
    sheet: sheet ?? '',
  };
}

// Stored dates are ISO calendar dates "yyyy-mm-dd"; these render and read them the same way in
// every view and print.
import { currentLanguage, currentLocale, getLanguageInfo, translate } from '../i18n';

export const DATE_FORMAT_IDS = ['dd/mm/yyyy', 'dd.mm.yyyy', 'dd-mm-yyyy', 'yyyy-mm-dd', 'mm/dd/yyyy', 'dd MMM yyyy', 'dd/mm/yy'] as const;
export type DateFormatId = (typeof DATE_FORMAT_IDS)[number];
export const DEFAULT_DATE_FORMAT: DateFormatId = 'yyyy-mm-dd';

export const DATE_FORMATS: ReadonlyArray<{ id: DateFormatId; label: string }> = Object.freeze([
  { id: 'dd/mm/yyyy', label: translate('gg/mm/aaaa') },
  { id: 'dd.mm.yyyy', label: translate('gg.mm.aaaa') },
  { id: 'dd-mm-yyyy', label: translate('gg-mm-aaaa') },
  { id: 'yyyy-mm-dd', label: translate('aaaa-mm-gg (ISO)') },
  { id: 'mm/dd/yyyy', label: translate('mm/gg/aaaa') },
  { id: 'dd MMM yyyy', label: translate('gg mmm aaaa') },
  { id: 'dd/mm/yy', label: translate('gg/mm/aa') },
]);

const months = (text: string) => Object.freeze(text.split(' '));
export const MONTH_ABBREVIATIONS: Readonly<Record<string, readonly string[]>> = Object.freeze({
  it: months('gen feb mar apr mag giu lug ago set ott nov dic'),
  en: months('Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec'),
  de: months('Jan Feb Mrz Apr Mai Jun Jul Aug Sep Okt Nov Dez'),
  nl: months('jan feb mrt apr mei jun jul aug sep okt nov dec'),
  da: months('jan feb mar apr maj jun jul aug sep okt nov dec'),
  sv: months('jan feb mar apr maj jun jul aug sep okt nov dec'),
  'es-ES': months('ene feb mar abr may jun jul ago sep oct nov dic'),
  'es-419': months('ene feb mar abr may jun jul ago sep oct nov dic'),
  'pt-PT': months('jan fev mar abr mai jun jul ago set out nov dez'),
  'pt-BR': months('jan fev mar abr mai jun jul ago set out nov dez'),
  ro: months('ian feb mar apr mai iun iul aug sep oct noi dec'),
  sl: months('jan feb mar apr maj jun jul avg sep okt nov dec'),
  bs: months('jan feb mar apr maj jun jul aug sep okt nov dec'),
  nb: months('jan feb mar apr mai jun jul aug sep okt nov des'),
  id: months('Jan Feb Mar Apr Mei Jun Jul Agu Sep Okt Nov Des'),
  ms: months('Jan Feb Mac Apr Mei Jun Jul Ogo Sep Okt Nov Dis'),
  fil: months('Ene Peb Mar Abr May Hun Hul Ago Set Okt Nob Dis'),
  sw: months('Jan Feb Mac Apr Mei Jun Jul Ago Sep Okt Nov Des'),
});

export const isDateFormat = (id: unknown): id is DateFormatId => (DATE_FORMAT_IDS as readonly unknown[]).includes(id);

export interface CalendarDate {
  year: number;
  month: number;
  day: number;
}

const daysInMonth = (year: number, month: number) =>
  month === 2 ? ((year % 4 === 0 && year % 100 !== 0) || year % 400 === 0 ? 29 : 28) : [4, 6, 9, 11].includes(month) ? 30 : 31;

export function parseIsoDate(text: unknown): CalendarDate | null {
  if (typeof text !== 'string') return null;
  const match = /^(\d{4})-(\d{2})-(\d{2})$/.exec(text.trim());
  if (!match) return null;
  const [year, month, day] = match.slice(1).map(Number);
  if (year < 1 || month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month)) return null;
  return { year, month, day };
}

const pad = (n: number, width = 2) => String(n).padStart(width, '0');

export function formatDate(value: unknown, formatId: unknown): string {
  if (value === '' || value === null || value === undefined) return '';
  const date = parseIsoDate(value);
  if (!date) return String(value);
  const { year, month, day } = date;
  const y = pad(year, 4);
  switch (isDateFormat(formatId) ? formatId : DEFAULT_DATE_FORMAT) {
    case 'dd/mm/yyyy':
      return `${pad(day)}/${pad(month)}/${y}`;
    case 'dd.mm.yyyy':
      return `${pad(day)}.${pad(month)}.${y}`;
    case 'dd-mm-yyyy':
      return `${pad(day)}-${pad(month)}-${y}`;
    case 'mm/dd/yyyy':
      return `${pad(month)}/${pad(day)}/${y}`;
    case 'dd MMM yyyy':
      return `${pad(day)} ${(MONTH_ABBREVIATIONS[currentLanguage()] ?? MONTH_ABBREVIATIONS.en)[month - 1]} ${y}`;
    case 'dd/mm/yy':
      return `${pad(day)}/${pad(month)}/${pad(year % 100)}`;
    default:
      return `${y}-${pad(month)}-${pad(day)}`;
  }
}

export const SAMPLE_DATE = '2026-03-27';
export const formatSampleDate = (formatId: unknown) => formatDate(SAMPLE_DATE, formatId);

export function resolveDateFormat(explicit: unknown, preference: unknown): DateFormatId {
  if (isDateFormat(explicit)) return explicit;
  if (isDateFormat(preference)) return preference;
  return DEFAULT_DATE_FORMAT;
}

export function formatTitleBlockDate(titleBlock: { date?: unknown; dateFormat?: unknown }, preference: unknown): string {
  return formatDate(titleBlock.date, resolveDateFormat(titleBlock.dateFormat, preference));
}

/** A stored date in the order and separator the interface language types dates in. */
export function formatDateForInput(value: unknown): string {
  if (value === '' || value === null || value === undefined) return '';
  const date = parseIsoDate(value);
  if (!date) return String(value);
  const pattern = getLanguageInfo(currentLanguage()).dateInput;
  const y = pad(date.year, 4);
  if (pattern.startsWith('yyyy')) {
    const sep = pattern[4];
    return `${y}${sep}${pad(date.month)}${sep}${pad(date.day)}`;
  }
  const sep = pattern[2];
  return pattern.startsWith('mm')
    ? `${pad(date.month)}${sep}${pad(date.day)}${sep}${y}`
    : `${pad(date.day)}${sep}${pad(date.month)}${sep}${y}`;
}

const SEP = String.raw`\s*[\/.\-]\s*`;
const YEAR_FIRST = new RegExp(String.raw`^(\d{4})${SEP}(\d{1,2})${SEP}(\d{1,2})\.?$`);
const DAY_OR_MONTH_FIRST = new RegExp(String.raw`^(\d{1,2})\.?(?:${SEP}|\s+)(\d{1,2})\.?(?:${SEP}|\s+)(\d{2}|\d{4})\.?$`);

/** A typed date as an ISO date, "" for an emptied field, or null when it is no date. */
export function parseTypedDate(text: string): string | null {
  const typed = text.trim();
  if (typed === '') return '';
  if (parseIsoDate(typed)) return typed;
  let year: string;
  let month: string;
  let day: string;
  const yearFirst = YEAR_FIRST.exec(typed);
  if (yearFirst) {
    [year, month, day] = yearFirst.slice(1);
  } else {
    const dayFirst = DAY_OR_MONTH_FIRST.exec(typed);
    if (!dayFirst) return null;
    const monthFirst = getLanguageInfo(currentLanguage()).dateInput.startsWith('mm');
    [month, day] = monthFirst ? [dayFirst[1], dayFirst[2]] : [dayFirst[2], dayFirst[1]];
    year = dayFirst[3].length === 2 ? String(2000 + Number(dayFirst[3])) : dayFirst[3];
  }
  const iso = `${year.padStart(4, '0')}-${month.padStart(2, '0')}-${day.padStart(2, '0')}`;
  return parseIsoDate(iso) ? iso : null;
}

// Making a formatter costs far more than using one; lists format many stamps in a row.
let stampFormat: { locale: string; format: Intl.DateTimeFormat } | null = null;

/** A moment as date and time for stamps, in the interface locale. */
export function formatDateTime(epochMs: number): string {
  const locale = currentLocale();
  if (stampFormat?.locale !== locale) {
    stampFormat = { locale, format: new Intl.DateTimeFormat(locale, { day: '2-digit', month: 'short', year: 'numeric', hour: '2-digit', minute: '2-digit' }) };
  }
  return stampFormat.format.format(new Date(epochMs));
}

let dayFormat: { locale: string; format: Intl.DateTimeFormat } | null = null;

/** A moment (ISO text or epoch ms) as two-digit day, short month name and year; empty when unreadable. */
export function formatShortDate(moment: string | number | null | undefined): string {
  if (moment === null || moment === undefined || moment === '') return '';
  const date = new Date(moment);
  if (Number.isNaN(date.getTime())) return '';
  const locale = currentLocale();
  if (dayFormat?.locale !== locale) dayFormat = { locale, format: new Intl.DateTimeFormat(locale, { day: '2-digit', month: 'short', year: 'numeric' }) };
  return dayFormat.format.format(date);
}

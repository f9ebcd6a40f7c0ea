// The translation runtime. Every user-visible text is written as an Italian sentence and passed
// through translate(): the Italian text is the key, and it is also what is shown when no table
// has it, so the program runs fully in Italian with no table at all.
import { getLanguageInfo, textDirection } from './languages';
import { pluralCategory } from './pluralRules';
import { arrowsForReading } from './readingArrows';

export { pluralCategory };

export type MessageValue = string | Partial<Record<PluralCategory, string>>;
export type MessageTable = Readonly<Record<string, MessageValue>>;
export type PluralCategory = 'zero' | 'one' | 'two' | 'few' | 'many' | 'other';
export type TranslationParams = ReadonlyArray<unknown> | Readonly<Record<string, unknown>> | null | undefined;

interface RuntimeState {
  languageId: string;
  table: MessageTable | null;
  english: MessageTable;
  pluralRule: (n: number) => PluralCategory;
  direction: 'ltr' | 'rtl';
}

const state: RuntimeState = {
  languageId: 'it',
  table: null,
  english: {},
  pluralRule: () => 'other',
  direction: 'ltr',
};

/** Set once by the language loader before the main module runs. */
export function setTranslationRuntime(options: {
  languageId: string;
  table: MessageTable | null;
  english: MessageTable;
  pluralRule?: (n: number) => PluralCategory;
}): void {
  state.languageId = options.languageId;
  state.table = options.table;
  state.english = options.english;
  const languageId = options.languageId;
  state.pluralRule = options.pluralRule ?? ((n) => pluralCategory(languageId, n));
  state.direction = textDirection(languageId);
}

/**
 * A text of the current table, as it reads in that language's direction; the English table
 * standing in for one that could not load reads left to right.
 */
const ownText = (value: string): string => (state.table === state.english ? value : arrowsForReading(value, state.direction));

export const currentLanguage = (): string => state.languageId;
export const currentMessages = (): MessageTable | null => state.table;
/** The locale tag used for the platform's number and date formatting. */
export const currentLocale = (): string => getLanguageInfo(state.languageId).locale;
/** The English table the lookup falls back to. */
export const englishMessages = (): MessageTable => state.english;

export function lookupMessage(key: string): string | undefined {
  const table = state.table;
  if (!table) return undefined;
  const own = table[key];
  if (own !== undefined) return typeof own === 'string' ? ownText(own) : undefined;
  if (table === state.english) return undefined;
  const english = state.english[key];
  return typeof english === 'string' ? english : undefined;
}

const PLACEHOLDER = /\{([A-Za-z0-9_]+)\}/g;

function paramsAsRecord(params: Exclude<TranslationParams, null | undefined>): Record<string, unknown> {
  if (Array.isArray(params)) return Object.fromEntries(params.map((v, i) => [String(i), v]));
  return params as Record<string, unknown>;
}

export function fillPlaceholders(template: string, params?: TranslationParams): string {
  if (params === null || params === undefined) return template;
  // A list is read by index where it stands, with no record built for each message; its length
  // is no placeholder.
  const values = params as Readonly<Record<string, unknown>>;
  const isList = Array.isArray(params);
  return template.replace(PLACEHOLDER, (whole, name: string) => {
    const own = !(isList && name === 'length') && Object.prototype.hasOwnProperty.call(values, name);
    const value = own ? values[name] : undefined;
    return value === null || value === undefined ? whole : String(value);
  });
}

export function translate(text: string, params?: TranslationParams): string {
  return fillPlaceholders(lookupMessage(text) ?? text, params);
}

export function translateInContext(context: string, text: string, params?: TranslationParams): string {
  return fillPlaceholders(lookupMessage(`${context}|${text}`) ?? text, params);
}

export function translatePlural(
  count: number,
  singular: string,
  plural: string,
  params?: TranslationParams,
): string {
  const values: Record<string, unknown> = { n: count };
  if (params !== null && params !== undefined) Object.assign(values, paramsAsRecord(params));
  const key = `plural|${plural}`;
  const entry = state.table ? state.table[key] : undefined;
  if (entry !== undefined && typeof entry === 'object') {
    const text = entry[state.pluralRule(Math.trunc(Math.abs(count)))] ?? entry.other;
    if (typeof text === 'string') return fillPlaceholders(ownText(text), values);
  }
  const fallback = typeof entry === 'string' ? ownText(entry) : state.english[key];
  if (count !== 1 && singular === plural && state.table && typeof fallback === 'string') {
    return fillPlaceholders(fallback, values);
  }
  // English keeps its counted phrases as plural entries too: a table without the phrase reads
  // the English form, chosen as English chooses it (exactly 1 or not), never the Italian text.
  if (state.table && fallback !== undefined && typeof fallback === 'object') {
    const text = fallback[count === 1 ? 'one' : 'other'] ?? fallback.other;
    if (typeof text === 'string') return fillPlaceholders(text, values);
  }
  return translate(count === 1 ? singular : plural, values);
}

/**
 * Translates a sentence that embeds interface elements (key caps, links): the placeholders that
 * have a value become that value as it is; every other piece stays text.
 */
export function translateWithElements<T>(text: string, values: ReadonlyArray<T | string | number | null | undefined> | Readonly<Record<string, T | string | number | null | undefined>>): Array<T | string> {
  const translated = translate(text);
  const record = paramsAsRecord(values as Exclude<TranslationParams, null | undefined>);
  const pieces: Array<T | string> = [];
  let last = 0;
  for (const match of translated.matchAll(PLACEHOLDER)) {
    const start = match.index ?? 0;
    if (start > last) pieces.push(translated.slice(last, start));
    const value = Object.prototype.hasOwnProperty.call(record, match[1]) ? record[match[1]] : undefined;
    if (value === null || value === undefined) pieces.push(match[0]);
    else pieces.push(typeof value === 'object' || typeof value === 'function' ? (value as T) : String(value));
    last = start + match[0].length;
  }
  if (last < translated.length) pieces.push(translated.slice(last));
  return pieces;
}

const numberFormats = new Map<string, Intl.NumberFormat>();

function numberFormatFor(locale: string): Intl.NumberFormat {
  let format = numberFormats.get(locale);
  if (!format) {
    format = new Intl.NumberFormat(locale, { useGrouping: false, maximumFractionDigits: 10 });
    numberFormats.set(locale, format);
  }
  return format;
}

/** A number as the interface language writes it (no grouping, up to 10 fraction digits). */
export function formatLocaleNumber(value: unknown): string {
  if (value === '' || value === null || value === undefined) return '';
  const asText = String(value);
  const trimmed = asText.trim();
  const number = typeof value === 'number' ? value : trimmed === '' ? Number.NaN : Number(trimmed);
  if (!Number.isFinite(number)) return asText;
  return numberFormatFor(currentLocale()).format(number);
}

const DIRECTION_MARKS = /[\u200E\u200F\u061C]/g;
const CANONICAL_NUMBER = /^[+-]?(?:\d+\.?\d*|\.\d+)(?:[eE][+-]?\d+)?$/;

/**
 * Reads a number typed in any interface language and gives its canonical text ("" when it is
 * not a number). Grouping separators are refused rather than guessed, so "1.234,5" is no number.
 */
export function parseLocaleNumber(text: unknown): string {
  let s = text === null || text === undefined ? '' : String(text);
  s = s.replace(DIRECTION_MARKS, '').trim().replace(/\s+/g, '');
  if (s.startsWith('\u2212')) s = '-' + s.slice(1);
  s = s.replace(/[,\u066B]/, '.');
  if (s === '' || !CANONICAL_NUMBER.test(s)) return '';
  const number = Number(s);
  return Number.isFinite(number) ? String(number) : '';
}

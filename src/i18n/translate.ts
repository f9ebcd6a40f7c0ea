// The translation runtime. Every user-visible text is written as an Italian sentence and passed
// through translate(): the Italian text is the key, and it is also what is shown when no table
// has it, so the program runs fully in Italian with no table at all.

export type MessageValue = string | Partial<Record<PluralCategory, string>>;
export type MessageTable = Readonly<Record<string, MessageValue>>;
export type PluralCategory = 'zero' | 'one' | 'two' | 'few' | 'many' | 'other';
export type TranslationParams = ReadonlyArray<unknown> | Readonly<Record<string, unknown>> | null | undefined;

interface RuntimeState {
  languageId: string;
  table: MessageTable | null;
  english: MessageTable;
  pluralRule: (n: number) => PluralCategory;
}

const state: RuntimeState = {
  languageId: 'it',
  table: null,
  english: {},
  pluralRule: () => 'other',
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
  state.pluralRule = options.pluralRule ?? (() => 'other');
}

export const currentLanguage = (): string => state.languageId;
export const currentMessages = (): MessageTable | null => state.table;

export function lookupMessage(key: string): string | undefined {
  const table = state.table;
  if (!table) return undefined;
  let value = table[key];
  if (value === undefined && table !== state.english) value = state.english[key];
  return typeof value === 'string' ? value : undefined;
}

const PLACEHOLDER = /\{([A-Za-z0-9_]+)\}/g;

function paramsAsRecord(params: Exclude<TranslationParams, null | undefined>): Record<string, unknown> {
  if (Array.isArray(params)) return Object.fromEntries(params.map((v, i) => [String(i), v]));
  return params as Record<string, unknown>;
}

export function fillPlaceholders(template: string, params?: TranslationParams): string {
  if (params === null || params === undefined) return template;
  const values = paramsAsRecord(params);
  return template.replace(PLACEHOLDER, (whole, name: string) => {
    const value = Object.prototype.hasOwnProperty.call(values, name) ? values[name] : undefined;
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
    if (typeof text === 'string') return fillPlaceholders(text, values);
  }
  const fallback = typeof entry === 'string' ? entry : state.english[key];
  if (count !== 1 && singular === plural && state.table && typeof fallback === 'string') {
    return fillPlaceholders(fallback, values);
  }
  return translate(count === 1 ? singular : plural, values);
}

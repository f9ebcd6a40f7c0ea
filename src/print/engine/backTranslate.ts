// The embedded typeface has no glyphs for some scripts. A PDF made in such an interface language
// carries the English text of every translated label instead: the drawn text is looked up in a
// reverse dictionary of the current language table. Users' own texts match nothing and stay.
import { arrowsForReading, currentLanguage, currentMessages, englishMessages, getLanguageInfo, pluralCategory, textDirection, type MessageTable, type MessageValue } from '../../i18n';

const UNSUPPORTED_SCRIPTS = new Set(['Arab', 'Hebr', 'Deva', 'Thai', 'Hans', 'Hant', 'Jpan', 'Kore']);
const UNSUPPORTED_CHARACTERS = /[\u0590-\u05FF\u0600-\u06FF\u0750-\u077F\u08A0-\u08FF\uFB1D-\uFDFF\uFE70-\uFEFF\u0900-\u097F\u0E00-\u0E7F\u3040-\u309F\u30A0-\u30FF\u31F0-\u31FF\u3400-\u4DBF\u4E00-\u9FFF\uF900-\uFAFF\u1100-\u11FF\u3130-\u318F\uAC00-\uD7AF]/;
const PLACEHOLDER = /\{([A-Za-z0-9_]+)\}/g;
const MAX_PLURAL_PROBE = 200;

interface ReverseDictionary {
  exact: Map<string, string>;
  patterns: Array<{ pattern: RegExp; names: string[]; english: string }>;
}

const escapeRegExp = (s: string) => s.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');

function englishText(value: MessageValue | undefined, count: number | null, fallback: string): string {
  if (typeof value === 'string') return value;
  if (value && typeof value === 'object') {
    const form = count === null ? undefined : value[pluralCategory('en', count)];
    return form ?? value.other ?? Object.values(value)[0] ?? fallback;
  }
  return fallback;
}

function smallestCountFor(language: string, category: string): number | null {
  for (let n = 0; n <= MAX_PLURAL_PROBE; n += 1) if (pluralCategory(language, n) === category) return n;
  return null;
}

function buildReverseDictionary(table: MessageTable, english: MessageTable, language: string): ReverseDictionary {
  const pairs: Array<[string, string]> = [];
  // Keyed by the text as the page shows it, arrows turned in a right-to-left language.
  const shown = (value: string) => arrowsForReading(value, textDirection(language));
  for (const [key, value] of Object.entries(table)) {
    const isPlural = key.startsWith('plural|');
    const source = isPlural ? key.slice('plural|'.length) : key.includes('|') ? key.slice(key.indexOf('|') + 1) : key;
    // English keeps most counted phrases as the plain texts of their two forms, not a plural key.
    const englishValue = english[key] ?? (isPlural ? english[source] : undefined);
    if (typeof value === 'string') {
      pairs.push([shown(value), englishText(englishValue, null, source)]);
      continue;
    }
    for (const [category, form] of Object.entries(value)) {
      if (typeof form !== 'string') continue;
      const count = form.includes('{n}') ? null : smallestCountFor(language, category);
      let target = englishText(englishValue, count, source);
      if (count !== null && target.includes('{n}')) target = target.split('{n}').join(String(count));
      pairs.push([shown(form), target]);
    }
  }
  const exact = new Map<string, string>();
  const patterns: ReverseDictionary['patterns'] = [];
  for (const [translated, target] of pairs) {
    const names = [...translated.matchAll(PLACEHOLDER)].map((m) => m[1]);
    if (names.length === 0) {
      if (!exact.has(translated)) exact.set(translated, target);
      continue;
    }
    const body = translated
      .split(PLACEHOLDER)
      .map((piece, i) => (i % 2 === 1 ? '(.*?)' : escapeRegExp(piece)))
      .join('');
    patterns.push({ pattern: new RegExp(`^${body}$`, 's'), names, english: target });
  }
  return { exact, patterns };
}

const dictionaries = new WeakMap<MessageTable, ReverseDictionary>();

function dictionaryFor(table: MessageTable): ReverseDictionary {
  let dictionary = dictionaries.get(table);
  if (!dictionary) {
    dictionary = buildReverseDictionary(table, englishMessages(), currentLanguage());
    dictionaries.set(table, dictionary);
  }
  return dictionary;
}

export function backTranslateForPdf(text: string): string {
  if (!UNSUPPORTED_CHARACTERS.test(text)) return text;
  if (!UNSUPPORTED_SCRIPTS.has(getLanguageInfo(currentLanguage()).script)) return text;
  const table = currentMessages();
  if (!table) return text;
  const dictionary = dictionaryFor(table);
  return lookUp(dictionary, text) ?? lookUpPieces(dictionary, text);
}

/** The English of a drawn text; `withinPieces` refuses a placeholder value that spans joined texts. */
function lookUp({ exact, patterns }: ReverseDictionary, text: string, withinPieces = false): string | null {
  const direct = exact.get(text);
  if (direct !== undefined) return direct;
  for (const { pattern, names, english } of patterns) {
    const match = pattern.exec(text);
    if (!match) continue;
    if (withinPieces && match.slice(1).some((value) => value.includes(PIECE_SEPARATOR))) continue;
    const values = new Map(names.map((name, i) => [name, match[i + 1]]));
    return english.replace(PLACEHOLDER, (whole, name: string) => values.get(name) ?? whole);
  }
  return null;
}

const PIECE_SEPARATOR = ' · ';

/**
 * A line made of several translated texts joined by middle dots (a count beside a page number):
 * from each piece on, the longest run of pieces that is one translated text is looked up.
 */
function lookUpPieces(dictionary: ReverseDictionary, text: string): string {
  const pieces = text.split(PIECE_SEPARATOR);
  if (pieces.length < 2) return text;
  const out: string[] = [];
  for (let start = 0; start < pieces.length; ) {
    let end = pieces.length;
    let found: string | null = null;
    while (end > start) {
      found = lookUp(dictionary, pieces.slice(start, end).join(PIECE_SEPARATOR), true);
      if (found !== null) break;
      end -= 1;
    }
    if (found === null) {
      out.push(pieces[start]);
      start += 1;
    } else {
      out.push(found);
      start = end;
    }
  }
  return out.join(PIECE_SEPARATOR);
}

/** Every text on its way into the PDF: English for unsupported scripts, and plain forms of a few marks. */
export function toPdfText<T>(value: T): T {
  if (Array.isArray(value)) return value.map((item) => toPdfText(item)) as T;
  if (typeof value !== 'string') return value;
  return backTranslateForPdf(value)
    .replace(/[\u2010\u2011\u2012]/g, '-')
    .replace(/\u202F/g, ' ')
    .replace(/→/g, '->')
    .replace(/←/g, '<-') as T;
}

// The assistant's lexical search over the help catalogue: accent-folded words, a light stemmer
// for Italian and English, stop words, field weights, prefix matches and inverse document
// frequency. It generates nothing and sends nothing: it only ranks the catalogue's own features.
import type { HelpFeature } from '../catalogue';

const STOP_WORDS: ReadonlySet<string> = new Set(
  (
    // Italian (a, i and in count for English too)
    'a ad al alla alle allo ai agli anche ancora che chi ci come con contro cosa cose cui da dal dalla dalle dei del della delle dello di dove e ed ' +
    'ha ho hai i il in io la le lo li loro ma mi mio miei mia mie ne nel nella nelle nei negli non o per perche piu poi puo posso possibile possono ' +
    'quale quali quando quanto quella quelle quelli quello questa queste questi questo qui se sei si sia sono su sul sulla sulle sui suo sue sua tra ' +
    'fra tu un una uno unaltro ti tuo tuoi tua tue ora volta voglio vorrei vuoi devo deve dobbiamo faccio fai fare fa facciamo fatto essere stato mettere ' +
    // English
    'an and are as at be but by can could do does for from has have how if into is it its me my no not of on or our should so than that the their ' +
    'then there these they this to us was we what when where which who why will with would you your'
  ).split(' '),
);

const FIELDS = [
  ['keywords', 3],
  ['title', 2.5],
  ['where', 1],
  ['text', 1],
] as const;
type Field = (typeof FIELDS)[number][0];

const PREFIX_MATCH = 0.7;
const SPREAD = 0.2;
const COVERAGE = 0.5;
const KEEP_RATIO = 0.35;
const LIMIT = 5;
export const QUERY_LENGTH = 200;

export interface SearchMatch {
  id: string;
  score: number;
  scoreKind: 'lexical';
}
export interface SearchResult {
  status: 'ok' | 'empty';
  matches: SearchMatch[];
}

export const stopWordCount = (): number => STOP_WORDS.size;

/** Canonical decomposition without its combining marks, lower-cased, cut into letter and number runs. */
export function tokens(text: string): string[] {
  return text.normalize('NFD').replace(/\p{M}/gu, '').toLowerCase().match(/[\p{L}\p{N}]+/gu) ?? [];
}

export function stem(token: string): string {
  let stemmed = token.length > 3 && token.endsWith('s') ? token.slice(0, -1) : token;
  if (stemmed.length > 3 && /[aeiou]$/.test(stemmed)) stemmed = stemmed.slice(0, -1);
  return stemmed;
}

export function queryTerms(query: string): string[] {
  const terms: string[] = [];
  for (const token of tokens(query.slice(0, QUERY_LENGTH))) {
    if (STOP_WORDS.has(token)) continue;
    if (token.length === 1 && !/^[0-9]$/.test(token)) continue;
    const term = stem(token);
    if (!terms.includes(term)) terms.push(term);
  }
  return terms;
}

export function termMatch(term: string, fieldTokens: readonly string[]): number {
  return fieldMatch(term, indexField(fieldTokens));
}

/** A field's tokens once each: all of them for equality, those of 4 characters or more sorted for prefixes. */
interface FieldIndex {
  exact: ReadonlySet<string>;
  sortedLong: readonly string[];
}

const MIN_PREFIX = 4;

function indexField(fieldTokens: readonly string[]): FieldIndex {
  const exact = new Set(fieldTokens);
  return { exact, sortedLong: [...exact].filter((token) => token.length >= MIN_PREFIX).sort() };
}

/** The first index whose token is not below `term`. */
function lowerBound(sorted: readonly string[], term: string): number {
  let low = 0;
  let high = sorted.length;
  while (low < high) {
    const middle = (low + high) >> 1;
    if (sorted[middle] < term) low = middle + 1;
    else high = middle;
  }
  return low;
}

// The prefix relation holds when both sides have at least 4 characters, the shorter at least half
// the longer, and the longer begins with the shorter: looked up from both sides of the term.
function fieldMatch(term: string, field: FieldIndex): number {
  if (field.exact.has(term)) return 1;
  if (term.length < MIN_PREFIX) return 0;
  for (let length = Math.max(MIN_PREFIX, Math.ceil(term.length / 2)); length < term.length; length += 1) {
    if (field.exact.has(term.slice(0, length))) return PREFIX_MATCH;
  }
  const { sortedLong } = field;
  for (let i = lowerBound(sortedLong, term); i < sortedLong.length && sortedLong[i].startsWith(term); i += 1) {
    if (sortedLong[i].length <= term.length * 2) return PREFIX_MATCH;
  }
  return 0;
}

type SearchFields = Record<Field, FieldIndex>;
// A feature's texts never change once loaded: their token lists are made at its first search.
const fieldCache = new WeakMap<HelpFeature, SearchFields>();
function fieldsOf(feature: HelpFeature): SearchFields {
  let fields = fieldCache.get(feature);
  if (!fields) {
    fields = {
      keywords: indexField(feature.keywords.flatMap((keyword) => tokens(keyword)).map(stem)),
      title: indexField(tokens(feature.title).map(stem)),
      where: indexField(tokens(feature.where).map(stem)),
      text: indexField(tokens(feature.text).map(stem)),
    };
    fieldCache.set(feature, fields);
  }
  return fields;
}

function abortError(): DOMException {
  return new DOMException('Aborted', 'AbortError');
}

export async function searchHelpFeatures(query: string, candidates: readonly HelpFeature[], signal?: AbortSignal): Promise<SearchResult> {
  if (signal?.aborted) throw abortError();
  await new Promise<void>((resolve) => setTimeout(resolve, 0));
  if (signal?.aborted) throw abortError();

  const terms = queryTerms(query);
  if (terms.length === 0 || candidates.length === 0) return { status: 'empty', matches: [] };

  // Per candidate and term: whether the term occurs at all, and its weighted score.
  const scored = candidates.map((candidate) => {
    const fields = fieldsOf(candidate);
    return terms.map((term) => {
      let any = 0;
      let best = 0;
      let sum = 0;
      for (const [field, weight] of FIELDS) {
        const m = fieldMatch(term, fields[field]);
        any = Math.max(any, m);
        best = Math.max(best, m * weight);
        sum += m * weight;
      }
      return { any, score: best + SPREAD * (sum - best) };
    });
  });

  const n = candidates.length;
  const idf = terms.map((_, t) => {
    const df = scored.filter((perTerm) => perTerm[t].any > 0).length;
    return Math.log(1 + n / (1 + df));
  });
  const totalWeight = idf.reduce((a, b) => a + b, 0);

  const running: Array<{ index: number; score: number }> = [];
  scored.forEach((perTerm, index) => {
    let score = 0;
    let covered = 0;
    perTerm.forEach((term, t) => {
      if (term.any <= 0) return;
      score += idf[t] * term.score;
      covered += idf[t];
    });
    if (covered / totalWeight >= COVERAGE) running.push({ index, score });
  });

  if (signal?.aborted) throw abortError();
  if (running.length === 0) return { status: 'empty', matches: [] };
  // A stable sort keeps catalogue order between equal scores.
  running.sort((a, b) => b.score - a.score);
  const floor = KEEP_RATIO * running[0].score;
  const matches = running
    .filter((entry) => entry.score >= floor)
    .slice(0, LIMIT)
    .map(({ index, score }) => ({ id: candidates[index].id, score, scoreKind: 'lexical' as const }));
  return { status: 'ok', matches };
}

// Checks every interface table against the texts the program shows.
// Usage: node scripts/i18n-check.mjs [language id ...] [--all]   (default: every table)
//
// Per language it counts, and any count above 0 fails:
//   missing       keys of the language's key set the table lacks
//   stale         table keys the program no longer shows
//   placeholder   a value without one of its key's placeholders, or with one the key lacks; a
//                 date field whose pattern does not follow the language's date input
//   plural        a counted phrase without exactly the categories of the language's plural rule
//   script        in a table of another script, a value with letters but none of that script
//   english-copy  a value of two or more words equal to its English or to its Italian key
//   back-translation  in the scripts a PDF writes back in English, a value shared by different
//                 English texts, or a value whose pattern also catches another entry's value
//   unreviewed    a value with no review digest, or changed since it was reviewed
// Names kept as they are (locales/kept/<id>.json, a JSON array: product, trade and unit names,
// or whole values) do not count in the script and English-copy checks: a value made only of
// kept names, placeholders, numbers and punctuation passes both.
// Besides the tables, every translation call whose text is computed must either read texts
// marked with sourceText('…') or be listed with its reason in scripts/i18n-computed-calls.json.
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import {
  PLURAL_PREFIX,
  collectSourceTexts,
  italianOf,
  keySetFor,
  loadLanguageRules,
  placeholdersOf,
  pluralCategoriesOf,
  readEnglishTable,
  readKeptNames,
  readReview,
  readTable,
  repoRoot,
  reviewDigest,
} from './i18n-tables.mjs';
import { uncheckedComputedCalls } from './i18n-computed.mjs';

export const COUNTS = ['missing', 'stale', 'placeholder', 'plural', 'script', 'english-copy', 'back-translation', 'unreviewed'];

/** The scripts the PDF typeface lacks: their texts are written back in English. */
export const BACK_TRANSLATED_SCRIPTS = new Set(['Arab', 'Hebr', 'Deva', 'Thai', 'Hans', 'Hant', 'Jpan', 'Kore']);

const SCRIPT_LETTERS = {
  Grek: /\p{Script=Greek}/u,
  Cyrl: /\p{Script=Cyrillic}/u,
  Hebr: /\p{Script=Hebrew}/u,
  Arab: /\p{Script=Arabic}/u,
  Deva: /\p{Script=Devanagari}/u,
  Thai: /\p{Script=Thai}/u,
  Kore: /\p{Script=Hangul}/u,
  Jpan: /[\p{Script=Han}\p{Script=Hiragana}\p{Script=Katakana}]/u,
  Hans: /\p{Script=Han}/u,
  Hant: /\p{Script=Han}/u,
};

const PLACEHOLDER = /\{([A-Za-z0-9_]+)\}/g;
const withoutPlaceholders = (text) => text.replace(PLACEHOLDER, ' ');
const wordCount = (text) => withoutPlaceholders(text).split(/\s+/).filter((w) => /\p{L}/u.test(w)).length;
const hasOwn = (object, key) => Object.prototype.hasOwnProperty.call(object, key);
/** A text without its placeholders and without the names the language keeps as they are. */
const withoutNames = (text, names) => names.reduce((rest, name) => rest.split(name).join(' '), withoutPlaceholders(text));

/** The texts of a value: the value itself, or each plural form with its category. */
const formsOf = (value) => (typeof value === 'string' ? [[null, value]] : Object.entries(value).filter(([, f]) => typeof f === 'string'));

/** The English of a key in a language table: for a counted phrase, its English plural. */
export function englishOf(key, english) {
  const value = hasOwn(english, key) ? english[key] : undefined;
  if (typeof value === 'string') return value;
  if (value && typeof value === 'object' && typeof (value.other ?? value.one) === 'string') return value.other ?? value.one;
  if (key.startsWith(PLURAL_PREFIX)) {
    const plural = key.slice(PLURAL_PREFIX.length);
    if (hasOwn(english, plural) && typeof english[plural] === 'string') return english[plural];
  }
  return null;
}

const DATE_PARTS = { dd: 2, mm: 2, yyyy: 4 };

/** A date field's typed pattern must keep the order and separator dates are typed in. */
function dateFieldFault(value, dateInput) {
  const separator = dateInput.replace(/[a-z]/g, '')[0];
  const parts = value.split(separator);
  if (parts.length !== 3 || parts.some((p) => p.trim() === '')) return `should read like ${dateInput} (separator "${separator}")`;
  // Letters standing for digits (TT.MM.JJJJ) show the order by their count; words (年/月/日) are trusted.
  const lengths = dateInput.split(separator).map((p) => DATE_PARTS[p]);
  const digitLetters = parts.every((p) => /^(\p{L})\1*$/u.test(p)) && parts.map((p) => [...p].length).sort().join() === '2,2,4';
  if (digitLetters && parts.some((p, i) => [...p].length !== lengths[i])) return `should follow the order ${dateInput}`;
  return null;
}

/**
 * The faults of one table.
 * @param {{
 *   id: string, table: Record<string, unknown>, english: Record<string, unknown>,
 *   keys: Map<string, { kind: string, singular?: string, plural?: string }>,
 *   language: { script: string, dateInput: string }, pluralCategory: (id: string, n: number) => string,
 *   review?: Record<string, string>, kept?: Set<string>,
 * }} input
 * @returns {{ counts: Record<string, number>, faults: Array<{ count: string, key: string, message: string }> }}
 */
export function checkLanguage({ id, table, english, keys, language, pluralCategory, review = {}, kept = new Set() }) {
  const faults = [];
  const fault = (count, key, message) => faults.push({ count, key, message });
  const isEnglish = id === 'en';
  const keptNames = [...kept].sort((a, b) => b.length - a.length);
  const rule = pluralCategoriesOf(id, pluralCategory);

  for (const [key, info] of keys) if (!hasOwn(table, key) && !info.optional) fault('missing', key, 'no entry');
  for (const key of Object.keys(table)) if (!keys.has(key)) fault('stale', key, 'the program no longer shows this text');

  for (const [key, info] of keys) {
    if (!hasOwn(table, key)) continue;
    const value = table[key];
    // English may keep a counted phrase as one text: it is only read when the two Italian forms are the same.
    const pluralObject = info.kind === 'plural' && !(isEnglish && typeof value === 'string');
    if (pluralObject) {
      if (typeof value !== 'object' || value === null) {
        fault('plural', key, `needs the forms ${rule.categories.join(', ')}`);
        continue;
      }
      const have = Object.keys(value);
      const lacking = rule.categories.filter((c) => !have.includes(c));
      const extra = have.filter((c) => !rule.categories.includes(c));
      if (lacking.length > 0 || extra.length > 0 || have.some((c) => typeof value[c] !== 'string')) {
        fault('plural', key, [lacking.length ? `lacks ${lacking.join(', ')}` : '', extra.length ? `has ${extra.join(', ')} the language does not use` : ''].filter(Boolean).join('; ') || 'a form is not a text');
      }
    } else if (typeof value !== 'string') {
      fault('plural', key, 'a plain text is written as plural forms');
      continue;
    }

    const required = placeholdersOf(info.kind === 'plural' ? info.plural : italianOf(key));
    const allowed = new Set([...required, ...(info.singular ? placeholdersOf(info.singular) : [])]);
    for (const [category, text] of formsOf(value)) {
      const own = placeholdersOf(text);
      const lost = required.filter((name) => !own.includes(name) && !(name === 'n' && category !== null && rule.single.has(category)));
      const added = own.filter((name) => !allowed.has(name));
      const where = category ? ` (${category})` : '';
      if (lost.length > 0) fault('placeholder', key, `lacks ${lost.map((n) => `{${n}}`).join(' ')}${where}`);
      if (added.length > 0) fault('placeholder', key, `has ${added.map((n) => `{${n}}`).join(' ')} the Italian lacks${where}`);
    }
    if (key === 'date-field|gg/mm/aaaa' && typeof value === 'string') {
      const problem = dateFieldFault(value, language.dateInput);
      if (problem) fault('placeholder', key, problem);
    }
    if (isEnglish) continue;

    const letters = SCRIPT_LETTERS[language.script];
    const comparable = [englishOf(key, english), italianOf(key), info.singular, info.singular && hasOwn(english, info.singular) ? english[info.singular] : null]
      .filter((t) => typeof t === 'string');
    for (const [category, text] of formsOf(value)) {
      const own = withoutNames(text, keptNames);
      const where = category ? ` (${category})` : '';
      if (letters && /\p{L}/u.test(own) && !letters.test(text)) fault('script', key, `"${text}" has no letters of its script${where}`);
      if (wordCount(text) >= 2 && wordCount(own) > 0 && comparable.includes(text)) fault('english-copy', key, `"${text}" is its English or Italian text${where}`);
    }
    if (review[key] !== reviewDigest(key, value)) fault('unreviewed', key, hasOwn(review, key) ? 'changed since it was reviewed' : 'not reviewed');
  }

  if (BACK_TRANSLATED_SCRIPTS.has(language.script) && !isEnglish) {
    for (const f of backTranslationFaults(id, table, english, keys, pluralCategory)) fault('back-translation', f.key, f.message);
  }
  const counts = Object.fromEntries(COUNTS.map((c) => [c, 0]));
  for (const f of faults) counts[f.count] += 1;
  return { counts, faults };
}

function smallestCountFor(id, category, pluralCategory) {
  for (let n = 0; n <= 200; n += 1) if (pluralCategory(id, n) === category) return n;
  return null;
}

const escapeRegExp = (s) => s.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');
const patternOf = (text) => new RegExp(`^${text.split(PLACEHOLDER).map((piece, i) => (i % 2 === 1 ? '(.*?)' : escapeRegExp(piece))).join('')}$`, 's');

/**
 * A PDF in these scripts reads every drawn text back to English through the table: a value
 * shared by different English texts, or a value whose placeholders let it catch another entry's
 * value, would print the wrong English. A value that is its own English (a bare "{0}") turns
 * nothing back and is left out.
 */
export function backTranslationFaults(id, table, english, keys, pluralCategory) {
  const pairs = [];
  for (const [key, value] of Object.entries(table)) {
    if (!keys.has(key)) continue;
    const target = englishOf(key, english) ?? italianOf(key);
    for (const [category, text] of formsOf(value)) {
      let back = target;
      if (category !== null && !text.includes('{n}') && back.includes('{n}')) back = back.split('{n}').join(String(smallestCountFor(id, category, pluralCategory)));
      if (text !== back) pairs.push({ key, text, back });
    }
  }
  const faults = [];
  const exact = new Map();
  for (const pair of pairs) {
    if (placeholdersOf(pair.text).length > 0) continue;
    if (!exact.has(pair.text)) exact.set(pair.text, []);
    exact.get(pair.text).push(pair);
  }
  for (const [text, group] of exact) {
    const targets = new Set(group.map((p) => p.back));
    if (targets.size > 1) for (const p of group) faults.push({ key: p.key, message: `"${text}" is also the value of ${group.filter((o) => o.back !== p.back).map((o) => JSON.stringify(o.key)).join(', ')}` });
  }
  // An exact value is found before any pattern is tried, so only values with placeholders can be caught.
  const patterned = pairs.filter((p) => placeholdersOf(p.text).length > 0).map((p) => ({ ...p, pattern: patternOf(p.text) }));
  for (const p of patterned) {
    const caught = patterned.filter((o) => o.key !== p.key && o.back !== p.back && p.pattern.test(o.text));
    if (caught.length > 0) faults.push({ key: p.key, message: `"${p.text}" also catches ${caught.slice(0, 3).map((o) => `"${o.text}"`).join(', ')}${caught.length > 3 ? ` and ${caught.length - 3} more` : ''}` });
  }
  return faults;
}

/** The inputs of checkLanguage for a language of the repository. */
export async function languageInput(root, id, texts, english) {
  const { LANGUAGES, pluralCategory } = await loadLanguageRules();
  const language = LANGUAGES.find((l) => l.id === id);
  if (!language || id === 'it') throw new Error(`"${id}" is not a language with a table (the ids are those of src/i18n/languages.ts, Italian has none).`);
  return {
    id,
    table: id === 'en' ? english : await readTable(root, id),
    english,
    keys: keySetFor(id, texts),
    language,
    pluralCategory,
    review: readReview(root, id),
    kept: readKeptNames(root, id),
  };
}

/**
 * Checks the tables of the given languages and the computed calls of the program.
 * Every language's table is held to its whole key set, so a change to an Italian text brings its
 * entries in all languages with it.
 * @returns {Promise<{ results: Array<{ id: string, counts: Record<string, number>, faults: Array<{ count: string, key: string, message: string }> }>, unchecked: object[], computed: number }>}
 */
export async function checkTables(root, ids) {
  const texts = collectSourceTexts(root);
  const english = await readEnglishTable(root);
  const results = [];
  for (const id of ids) results.push({ id, ...checkLanguage(await languageInput(root, id, texts, english)) });
  return { results, unchecked: uncheckedComputedCalls(root, texts.dynamic), computed: texts.dynamic.length };
}

const SHOWN_PER_COUNT = 8;

async function main() {
  const args = process.argv.slice(2);
  const showAll = args.includes('--all');
  const { LANGUAGES } = await loadLanguageRules();
  const asked = args.filter((a) => !a.startsWith('--'));
  const ids = asked.length > 0 ? asked : LANGUAGES.map((l) => l.id).filter((id) => id !== 'it');
  const { results, unchecked, computed } = await checkTables(repoRoot, ids);

  for (const call of unchecked) console.log(`${call.file}:${call.line}\t${call.call}(${call.argument}) computes its text: mark the texts with sourceText('…') or list the call with its reason in scripts/i18n-computed-calls.json`);
  for (const { id, faults } of results) {
    for (const count of COUNTS) {
      const of = faults.filter((f) => f.count === count);
      for (const f of showAll ? of : of.slice(0, SHOWN_PER_COUNT)) console.log(`${id}\t${count}\t${JSON.stringify(f.key)}\t${f.message}`);
      if (!showAll && of.length > SHOWN_PER_COUNT) console.log(`${id}\t${count}\t… and ${of.length - SHOWN_PER_COUNT} more (--all shows them)`);
    }
  }
  const header = ['language', ...COUNTS];
  const rows = results.map(({ id, counts }) => [id, ...COUNTS.map((c) => String(counts[c]))]);
  const widths = header.map((h, i) => Math.max(h.length, ...rows.map((r) => r[i].length)));
  const line = (cells) => cells.map((c, i) => (i === 0 ? c.padEnd(widths[i]) : c.padStart(widths[i]))).join('  ');
  console.error(line(header));
  for (const row of rows) console.error(line(row));
  console.error(`${computed} calls with computed texts, ${unchecked.length} of them neither marked nor listed`);
  process.exit(unchecked.length > 0 || results.some((r) => r.faults.length > 0) ? 1 : 0);
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) await main();

// What a language's table still needs, and merging the written entries into it.
//
//   node scripts/i18n-todo.mjs <id> [--out file.json] [--unreviewed]
//     The entries to write: missing keys, and entries the checker faults (placeholders, plural
//     forms, script, copied English, back-translation). With --unreviewed also every entry not
//     reviewed as it stands. A JSON array; each entry gives the key, its status, the Italian and
//     English (both forms for counted phrases), where it is shown (file:line and the control),
//     what fills each placeholder, the plural categories needed, a length hint (the English
//     length times a factor for the language), the faults and the current value, and `value`
//     for the translator to fill.
//
//   node scripts/i18n-todo.mjs <id> --apply file.json [more.json …] [--drop-stale]
//     Merges the values into locales/<id>.ts, sorted by key. A file is either an object
//     key -> value, or a todo list whose entries carry a `value` (entries with no value are
//     skipped). A key outside the language's key set, or a value of the wrong shape, refuses the
//     whole merge and nothing is written. --drop-stale also removes the entries whose Italian
//     text the program no longer shows.
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { checkLanguage, englishOf, languageInput } from './i18n-check.mjs';
import {
  PLURAL_PREFIX,
  collectSourceTexts,
  italianOf,
  keySetFor,
  loadLanguageRules,
  placeholdersOf,
  pluralCategoriesOf,
  readEnglishTable,
  readTable,
  repoRoot,
  writeTable,
} from './i18n-tables.mjs';

/** How much longer than its English a text may come out, by writing system: a hint, not a rule. */
const LENGTH_FACTORS = { Jpan: 0.8, Hans: 0.7, Hant: 0.7, Kore: 0.9, Arab: 1.25, Hebr: 1.2 };
const DEFAULT_LENGTH_FACTOR = 1.4;
const USES_SHOWN = 5;
const HOLDERS_SHOWN = 3;

const hasOwn = (object, key) => Object.prototype.hasOwnProperty.call(object, key);

/** The todo list of a language; `unreviewed` adds the entries not reviewed as they stand. */
export function todoEntries(input, uses, { unreviewed = false } = {}) {
  const { id, table, english, keys, language, pluralCategory } = input;
  const { faults } = checkLanguage(input);
  const faultsByKey = new Map();
  for (const f of faults) {
    if (f.count === 'stale' || (f.count === 'unreviewed' && !unreviewed)) continue;
    if (!faultsByKey.has(f.key)) faultsByKey.set(f.key, []);
    faultsByKey.get(f.key).push(f);
  }
  const factor = LENGTH_FACTORS[language.script] ?? DEFAULT_LENGTH_FACTOR;
  const entries = [];
  for (const [key, info] of keys) {
    const own = faultsByKey.get(key);
    if (!own) continue;
    const status = own.some((f) => f.count === 'missing') ? 'missing' : own.some((f) => f.count !== 'unreviewed') ? 'faulty' : 'unreviewed';
    const englishText = englishOf(key, english) ?? '';
    const entry = { key, status };
    if (info.kind === 'plural') {
      entry.italian = { singular: info.singular, plural: info.plural };
      entry.english = { singular: typeof english[info.singular] === 'string' ? english[info.singular] : '', plural: englishText };
      entry.categories = pluralCategoriesOf(id, pluralCategory).categories;
    } else {
      entry.italian = italianOf(key);
      entry.english = englishText;
    }
    const seen = uses.get(key) ?? [];
    entry.where = seen.slice(0, USES_SHOWN).map((u) => (u.control ? `${u.at} ${u.control}` : u.at));
    if (seen.length > USES_SHOWN) entry.where.push(`… ${seen.length - USES_SHOWN} more`);
    const names = placeholdersOf(info.kind === 'plural' ? info.plural : italianOf(key));
    if (names.length > 0) {
      entry.placeholders = Object.fromEntries(names.map((name) => {
        const holders = [...new Set(seen.map((u) => u.holders[name] ?? u.holders['*']).filter(Boolean))];
        return [name, holders.length === 0 ? '(computed where it is shown)' : holders.slice(0, HOLDERS_SHOWN).join(' | ')];
      }));
    }
    entry.lengthHint = Math.max(4, Math.ceil(englishText.length * factor));
    if (status !== 'missing') {
      entry.faults = own.map((f) => `${f.count}: ${f.message}`);
      entry.current = table[key];
    }
    entry.value = null;
    entries.push(entry);
  }
  return entries;
}

/** The key -> value pairs of a filled file: a plain object, or a todo list with values. */
export function valuesOfFile(content, file) {
  const list = Array.isArray(content) ? content : Array.isArray(content?.entries) ? content.entries : null;
  if (list) {
    const out = [];
    for (const entry of list) {
      if (typeof entry?.key !== 'string') throw new Error(`${file}: an entry without a "key"`);
      if (entry.value !== null && entry.value !== undefined) out.push([entry.key, entry.value]);
    }
    return out;
  }
  if (content && typeof content === 'object') return Object.entries(content);
  throw new Error(`${file}: neither an object of key -> value nor a todo list`);
}

function shapeProblem(key, value, info) {
  if (info.kind === 'plural') {
    if (typeof value !== 'object' || value === null || Array.isArray(value)) return 'a counted phrase needs an object of plural forms';
    const bad = Object.entries(value).filter(([c, form]) => !['zero', 'one', 'two', 'few', 'many', 'other'].includes(c) || typeof form !== 'string');
    return bad.length > 0 ? `plural forms must be texts under zero, one, two, few, many or other (not ${bad.map(([c]) => c).join(', ')})` : null;
  }
  return typeof value === 'string' ? null : 'needs a text';
}

/**
 * Merges the values of the given files into the table of a language. Throws, writing nothing,
 * when any key is outside the key set or any value has the wrong shape.
 * @returns {Promise<{ added: number, changed: number, unchanged: number, dropped: string[] }>}
 */
export async function applyFiles(root, id, files, { dropStale = false } = {}) {
  if (id === 'en') throw new Error('The English table is written by hand in locales/en, one module per area.');
  const texts = collectSourceTexts(root);
  const keys = keySetFor(id, texts);
  const phraseOfForm = new Map();
  for (const { singular, plural } of texts.counted.values()) phraseOfForm.set(singular, plural).set(plural, plural);
  const table = await readTable(root, id);
  const incoming = new Map();
  const problems = [];
  for (const file of files) {
    let content;
    try {
      content = JSON.parse(fs.readFileSync(file, 'utf8'));
    } catch (error) {
      throw new Error(`${file}: ${error.message}`);
    }
    for (const [key, value] of valuesOfFile(content, file)) {
      const info = keys.get(key);
      if (!info) {
        const phrase = phraseOfForm.get(key);
        problems.push(phrase !== undefined
          ? `${file}: ${JSON.stringify(key)} is a form of a counted phrase: write ${JSON.stringify(PLURAL_PREFIX + phrase)} with its plural forms`
          : `${file}: ${JSON.stringify(key)} is not a text of the program (no such key in the ${id} table)`);
        continue;
      }
      const problem = shapeProblem(key, value, info);
      if (problem) problems.push(`${file}: ${JSON.stringify(key)} ${problem}`);
      else incoming.set(key, value);
    }
  }
  if (problems.length > 0) throw new Error(`Nothing was written to locales/${id}.ts:\n${problems.join('\n')}`);
  let added = 0;
  let changed = 0;
  let unchanged = 0;
  for (const [key, value] of incoming) {
    if (!hasOwn(table, key)) added += 1;
    else if (JSON.stringify(table[key]) === JSON.stringify(value)) unchanged += 1;
    else changed += 1;
    table[key] = value;
  }
  const dropped = dropStale ? Object.keys(table).filter((key) => !keys.has(key)) : [];
  for (const key of dropped) delete table[key];
  writeTable(root, id, table);
  return { added, changed, unchanged, dropped };
}

function usage() {
  console.error('Usage: node scripts/i18n-todo.mjs <id> [--out file.json] [--unreviewed]\n       node scripts/i18n-todo.mjs <id> --apply file.json [more.json …] [--drop-stale]');
  process.exit(2);
}

async function main() {
  const args = process.argv.slice(2);
  const id = args[0];
  if (!id || id.startsWith('--')) usage();
  const { LANGUAGES } = await loadLanguageRules();
  if (!LANGUAGES.some((l) => l.id === id) || id === 'it') {
    console.error(`"${id}" is not a language with a table.`);
    process.exit(2);
  }
  const apply = args.indexOf('--apply');
  if (apply >= 0) {
    const files = args.slice(apply + 1).filter((a) => !a.startsWith('--'));
    if (files.length === 0) usage();
    try {
      const result = await applyFiles(repoRoot, id, files, { dropStale: args.includes('--drop-stale') });
      console.log(`locales/${id}.ts: ${result.added} added, ${result.changed} changed, ${result.unchanged} unchanged${result.dropped.length ? `, ${result.dropped.length} stale removed` : ''}`);
    } catch (error) {
      console.error(error.message);
      process.exit(1);
    }
    return;
  }
  const texts = collectSourceTexts(repoRoot);
  const english = await readEnglishTable(repoRoot);
  const input = await languageInput(repoRoot, id, texts, english);
  const entries = todoEntries(input, texts.uses, { unreviewed: args.includes('--unreviewed') });
  const stale = Object.keys(input.table).filter((key) => !input.keys.has(key));
  const json = `${JSON.stringify(entries, null, 1)}\n`;
  const out = args.indexOf('--out');
  if (out >= 0) {
    if (!args[out + 1]) usage();
    fs.writeFileSync(args[out + 1], json);
  } else process.stdout.write(json);
  const counts = {};
  for (const e of entries) counts[e.status] = (counts[e.status] ?? 0) + 1;
  console.error(`${id}: ${entries.length} entries to write (${Object.entries(counts).map(([s, n]) => `${n} ${s}`).join(', ') || 'none'})${stale.length ? `; ${stale.length} stale entries (--apply … --drop-stale removes them)` : ''}`);
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) await main();

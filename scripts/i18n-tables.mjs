// What the interface tables are made of, shared by the table tools (i18n-check, i18n-todo,
// i18n-review, i18n-missing): the one extractor of source texts, the key set of each language,
// reading and writing `locales/<id>.ts`, and the review digests.
//
// Files:
//   locales/<id>.ts          the table, written by i18n-todo --apply: entries sorted by key
//   locales/review/<id>.json key -> digest of the value a reviewer approved (i18n-review)
//   locales/kept/<id>.json   the names a language keeps as they are (product and trade names,
//                            units, codes): a JSON array of values exempt from the script check
//                            and from the copied-English check
//   scripts/i18n-computed-calls.json  the translation calls whose text is computed and cannot
//                            be followed to sourceText marks, each with its reason
// A text that reaches `translate` through a variable is written sourceText('…') (src/i18n), a
// no-op the extractor reads like a translate call.
import crypto from 'node:crypto';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import ts from 'typescript';

export const repoRoot = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');

export const PLURAL_PREFIX = 'plural|';
export const PLURAL_CATEGORIES = ['zero', 'one', 'two', 'few', 'many', 'other'];
/** Every count a plural rule is asked about when its categories are worked out. */
export const PLURAL_PROBE_LIMIT = 2_000_000;

// ---------------------------------------------------------------------------------------------
// The extractor

/** The literal text of a node, or null when it is computed at run time. */
function literalText(node) {
  if (!node) return null;
  if (ts.isStringLiteral(node) || ts.isNoSubstitutionTemplateLiteral(node)) return node.text;
  if (ts.isParenthesizedExpression(node)) return literalText(node.expression);
  return null;
}

/** The literal texts an argument can be: one literal, or a choice between literals. */
function literalChoices(node) {
  const text = literalText(node);
  if (text !== null) return [text];
  if (node && ts.isParenthesizedExpression(node)) return literalChoices(node.expression);
  if (node && ts.isConditionalExpression(node)) {
    const whenTrue = literalChoices(node.whenTrue);
    const whenFalse = literalChoices(node.whenFalse);
    return whenTrue && whenFalse ? [...whenTrue, ...whenFalse] : null;
  }
  return null;
}

function calleeName(call) {
  const callee = call.expression;
  if (ts.isIdentifier(callee)) return callee.text;
  if (ts.isPropertyAccessExpression(callee)) return callee.name.text;
  return null;
}

const TRANSLATION_CALLS = new Set(['translate', 'translateWithElements', 'translateInContext', 'translatePlural', 'sourceText']);

function tagName(element) {
  const tag = ts.isJsxElement(element) ? element.openingElement.tagName : element.tagName;
  return tag.getText();
}

/** The control a text is shown in, best effort: the JSX element (and attribute) or the call around it. */
function controlOf(node) {
  for (let at = node.parent; at; at = at.parent) {
    if (ts.isJsxAttribute(at)) {
      const element = at.parent.parent;
      return `<${element.tagName.getText()} ${at.name.getText()}>`;
    }
    if (ts.isJsxElement(at) || ts.isJsxSelfClosingElement(at)) return `<${tagName(at)}>`;
    if (ts.isCallExpression(at) && !TRANSLATION_CALLS.has(calleeName(at) ?? '')) return `${at.expression.getText().slice(0, 60)}(…)`;
    if (ts.isNewExpression(at)) return `new ${at.expression.getText().slice(0, 60)}(…)`;
    if (ts.isThrowStatement(at)) return 'throw';
    if (ts.isPropertyAssignment(at)) {
      const owner = enclosingName(at.parent);
      return owner ? `${owner} · ${at.name.getText()}` : `${at.name.getText()}:`;
    }
    if (ts.isVariableDeclaration(at)) return `${at.name.getText()} =`;
    if (ts.isFunctionLike(at) && at.name) return `${at.name.getText()}()`;
    if (ts.isSourceFile(at)) break;
  }
  return '';
}

/** The name of the constant an object or array literal is part of. */
function enclosingName(node) {
  for (let at = node; at; at = at.parent) {
    if (ts.isVariableDeclaration(at) || ts.isPropertyDeclaration(at)) return at.name.getText();
    if (ts.isFunctionLike(at) || ts.isSourceFile(at)) return null;
  }
  return null;
}

/** What fills each placeholder at a call: the source text of each argument that supplies one. */
function holdersOf(params) {
  if (!params) return {};
  if (ts.isArrayLiteralExpression(params)) {
    return Object.fromEntries(params.elements.map((element, i) => [String(i), element.getText()]));
  }
  if (ts.isObjectLiteralExpression(params)) {
    const out = {};
    for (const property of params.properties) {
      if (ts.isPropertyAssignment(property)) out[property.name.getText()] = property.initializer.getText();
      else if (ts.isShorthandPropertyAssignment(property)) out[property.name.getText()] = property.name.getText();
    }
    return out;
  }
  return { '*': params.getText() };
}

/**
 * Every text a source file hands to the translation functions.
 * - plain: texts of `translate`, `translateWithElements` and `sourceText` (a choice between two
 *   literals counts as both);
 * - context: "context|text" keys of `translateInContext`;
 * - counted: the two Italian forms of each `translatePlural`;
 * - dynamic: calls whose text is computed, with the source of the computed argument.
 * Each use carries its line, the control around it and what fills its placeholders.
 * @param {string} fileName
 * @param {string} code
 */
export function extractSourceTexts(fileName, code) {
  const source = ts.createSourceFile(fileName, code, ts.ScriptTarget.Latest, true, fileName.endsWith('x') ? ts.ScriptKind.TSX : ts.ScriptKind.TS);
  const plain = [];
  const context = [];
  const counted = [];
  const dynamic = [];
  const lineOf = (node) => source.getLineAndCharacterOfPosition(node.getStart()).line + 1;
  const use = (node, params, extra = {}) => ({ line: lineOf(node), control: controlOf(node), holders: { ...extra, ...holdersOf(params) } });
  const computed = (node, name, argument) =>
    dynamic.push({ call: name, line: lineOf(node), argument: argument ? argument.getText() : '', position: argument ? argument.getStart() : node.getStart() });
  const visit = (node) => {
    if (ts.isCallExpression(node)) {
      const name = calleeName(node);
      const [a, b, c, d] = node.arguments;
      if (name === 'translate' || name === 'translateWithElements' || name === 'sourceText') {
        const texts = literalChoices(a);
        if (texts) for (const text of texts) plain.push({ key: text, ...use(node, name === 'sourceText' ? undefined : b) });
        else computed(node, name, a);
      } else if (name === 'translateInContext') {
        const word = literalText(a);
        const texts = literalChoices(b);
        if (word !== null && texts) for (const text of texts) context.push({ key: `${word}|${text}`, ...use(node, c) });
        else computed(node, name, word === null ? a : b);
      } else if (name === 'translatePlural') {
        const singular = literalText(b);
        const plural = literalText(c);
        if (singular !== null && plural !== null) counted.push({ singular, plural, ...use(node, d, { n: a ? a.getText() : '' }) });
        else computed(node, name, singular === null ? b : c);
      }
    }
    ts.forEachChild(node, visit);
  };
  visit(source);
  return { plain, context, counted, dynamic };
}

/**
 * The table keys a source file needs, the way the English table holds them: plain texts,
 * "context|text" keys, both Italian forms of counted phrases, and the plural key of phrases whose
 * two Italian forms are the same.
 */
export function extractTranslationKeys(fileName, code) {
  const found = extractSourceTexts(fileName, code);
  const keys = [];
  for (const { key, line } of [...found.plain, ...found.context]) keys.push({ key, line });
  for (const { singular, plural, line } of found.counted) {
    keys.push({ key: singular, line }, { key: plural, line });
    if (singular === plural) keys.push({ key: PLURAL_PREFIX + plural, line });
  }
  keys.sort((x, y) => x.line - y.line);
  return { keys, dynamic: found.dynamic.map(({ call, line }) => ({ call, line })) };
}

/** Source files that ship: tests, test fixtures and declaration files are left out. */
export function sourceFiles(folder) {
  const out = [];
  for (const entry of fs.readdirSync(folder, { withFileTypes: true })) {
    const full = path.join(folder, entry.name);
    if (entry.isDirectory()) out.push(...sourceFiles(full));
    else if (/\.tsx?$/.test(entry.name) && !/\.test\.tsx?$/.test(entry.name) && !entry.name.endsWith('.d.ts')) out.push(full);
  }
  return out.sort();
}

// The prefixes the client reads off a backend message before showing the rest.
const SERVER_PREFIX = /^(?:AUTH|FORBIDDEN|NOT_FOUND|TOO_LARGE|UNSUPPORTED_SCHEMA|CONFLICT|RATE_LIMIT):\s*(?:TERMS_REQUIRED — )?/;

/**
 * The texts the backend sends for the client to show: every message the app migrations raise
 * (without its prefix) and every answer text of the file service.
 * @param {string} root the repository
 * @returns {Map<string, string>} text -> where it is first written
 */
export function collectServerTexts(root = repoRoot) {
  const texts = new Map();
  const add = (text, file, index, code) => {
    const line = code.slice(0, index).split('\n').length;
    if (!texts.has(text)) texts.set(text, `${path.relative(root, file)}:${line}`);
  };
  const migrations = path.join(root, 'cloud', 'migrations', 'app');
  if (fs.existsSync(migrations)) {
    for (const name of fs.readdirSync(migrations).filter((n) => n.endsWith('.sql')).sort()) {
      const file = path.join(migrations, name);
      const sql = fs.readFileSync(file, 'utf8');
      for (const match of sql.matchAll(/(?:raise exception|message =)\s*'((?:[^']|'')*)'/g)) {
        add(match[1].replaceAll("''", "'").replace(SERVER_PREFIX, ''), file, match.index, sql);
      }
    }
  }
  const messages = path.join(root, 'cloud', 'files', 'src', 'messages.h');
  if (fs.existsSync(messages)) {
    const cpp = fs.readFileSync(messages, 'utf8');
    for (const match of cpp.matchAll(/=\s*"((?:[^"\\]|\\.)*)";/g)) add(match[1], messages, match.index, cpp);
  }
  return texts;
}

/**
 * The texts of the built-in signal types, kept as data: each type's label, and the fields its
 * `translate` list names.
 * @returns {Map<string, string>} text -> where it is written
 */
export function collectDataTexts(root = repoRoot) {
  const texts = new Map();
  const file = path.join(root, 'src', 'data', 'portTypes.json');
  if (!fs.existsSync(file)) return texts;
  for (const type of JSON.parse(fs.readFileSync(file, 'utf8')).portTypes) {
    for (const field of ['label', ...(type.translate ?? [])]) {
      if (typeof type[field] === 'string' && !texts.has(type[field])) texts.set(type[field], `src/data/portTypes.json ${type.id} · ${field}`);
    }
  }
  return texts;
}

/**
 * Everything the program hands to the translation functions, over the source folders, the
 * built-in data and the backend's texts.
 * @returns {{
 *   uses: Map<string, Array<{ at: string, control: string, holders: Record<string, string> }>>,
 *   plain: Set<string>, context: Set<string>,
 *   counted: Map<string, { singular: string, plural: string }>,
 *   dynamic: Array<{ file: string, line: number, call: string, argument: string }>,
 * }}
 */
export function collectSourceTexts(root = repoRoot, folders = ['src']) {
  const uses = new Map();
  const plain = new Set();
  const context = new Set();
  const counted = new Map();
  const dynamic = [];
  const note = (key, at, control = '', holders = {}) => {
    if (!uses.has(key)) uses.set(key, []);
    uses.get(key).push({ at, control, holders });
  };
  for (const folder of folders) {
    for (const file of sourceFiles(path.resolve(root, folder))) {
      const where = path.relative(root, file).split(path.sep).join('/');
      const found = extractSourceTexts(file, fs.readFileSync(file, 'utf8'));
      for (const u of found.plain) {
        plain.add(u.key);
        note(u.key, `${where}:${u.line}`, u.control, u.holders);
      }
      for (const u of found.context) {
        context.add(u.key);
        note(u.key, `${where}:${u.line}`, u.control, u.holders);
      }
      for (const u of found.counted) {
        if (!counted.has(u.plural)) counted.set(u.plural, { singular: u.singular, plural: u.plural });
        note(PLURAL_PREFIX + u.plural, `${where}:${u.line}`, u.control, u.holders);
      }
      for (const d of found.dynamic) dynamic.push({ file: where, ...d });
    }
  }
  for (const [text, where] of collectDataTexts(root)) {
    plain.add(text);
    note(text, where, 'signal type');
  }
  for (const [text, where] of collectServerTexts(root)) {
    plain.add(text);
    note(text, where, 'server message');
  }
  return { uses, plain, context, counted, dynamic };
}

/** Every key the code needs, with where it is first used (the English table's keys). */
export function collectNeededKeys(folders, root = repoRoot) {
  const needed = new Map();
  const dynamic = [];
  for (const folder of folders) {
    for (const file of sourceFiles(path.resolve(root, folder))) {
      const where = path.relative(root, file);
      const result = extractTranslationKeys(file, fs.readFileSync(file, 'utf8'));
      for (const { key, line } of result.keys) if (!needed.has(key)) needed.set(key, `${where}:${line}`);
      for (const d of result.dynamic) dynamic.push(`${where}:${d.line} ${d.call}(…)`);
    }
  }
  return { needed, dynamic };
}

/**
 * The keys a language's table must hold. English mirrors the code: plain texts, both Italian
 * forms of every counted phrase, the context keys, and a plural key where the two forms are the
 * same (it may hold one for any counted phrase). Every other language holds one plural key per
 * counted phrase instead of its two forms.
 * @returns {Map<string, { kind: 'plain' | 'context' | 'plural', singular?: string, plural?: string, optional?: true }>}
 */
export function keySetFor(languageId, texts) {
  const keys = new Map();
  const forms = new Set();
  for (const { singular, plural } of texts.counted.values()) forms.add(singular).add(plural);
  if (languageId === 'en') {
    for (const key of texts.plain) keys.set(key, { kind: 'plain' });
    for (const key of forms) keys.set(key, { kind: 'plain' });
    for (const key of texts.context) keys.set(key, { kind: 'context' });
    // The plural key is read first when it holds English forms; as one text it only serves a
    // phrase whose two Italian forms are the same, and only those need it.
    for (const { singular, plural } of texts.counted.values()) {
      keys.set(PLURAL_PREFIX + plural, { kind: 'plural', singular, plural, ...(singular === plural ? {} : { optional: true }) });
    }
    return keys;
  }
  for (const key of texts.plain) if (!forms.has(key)) keys.set(key, { kind: 'plain' });
  for (const key of texts.context) keys.set(key, { kind: 'context' });
  for (const { singular, plural } of texts.counted.values()) keys.set(PLURAL_PREFIX + plural, { kind: 'plural', singular, plural });
  return keys;
}

// ---------------------------------------------------------------------------------------------
// Placeholders

const PLACEHOLDER = /\{([A-Za-z0-9_]+)\}/g;

/** The placeholder names of a text, each once, sorted. */
export function placeholdersOf(text) {
  return [...new Set([...text.matchAll(PLACEHOLDER)].map((m) => m[1]))].sort();
}

/** The Italian text behind a key: the text after a context word, the plural text of a plural key. */
export function italianOf(key) {
  if (key.startsWith(PLURAL_PREFIX)) return key.slice(PLURAL_PREFIX.length);
  const bar = key.indexOf('|');
  return bar > 0 && /^[a-z-]+$/.test(key.slice(0, bar)) ? key.slice(bar + 1) : key;
}

// ---------------------------------------------------------------------------------------------
// Loading the program's own TypeScript modules from a script

/** Imports TypeScript modules by compiling them to a temporary folder (relative imports between them included). */
export async function importTypeScript(files) {
  const to = fs.mkdtempSync(path.join(os.tmpdir(), 'quorl-i18n-'));
  try {
    const names = files.map((file, i) => `${i}-${path.basename(file).replace(/\.tsx?$/, '')}.mjs`);
    files.forEach((file, i) => {
      const { outputText } = ts.transpileModule(fs.readFileSync(file, 'utf8'), {
        compilerOptions: { module: ts.ModuleKind.ESNext, target: ts.ScriptTarget.ES2022, verbatimModuleSyntax: false },
      });
      // A sibling listed with it is imported from the compiled copy.
      const js = outputText.replace(/(from\s+['"])\.\/([^'"]+)(['"])/g, (whole, a, name, c) => {
        const index = files.findIndex((f) => path.resolve(path.dirname(file), name) === f.replace(/\.tsx?$/, ''));
        return index >= 0 ? `${a}./${names[index]}${c}` : whole;
      });
      fs.writeFileSync(path.join(to, names[i]), js);
    });
    return await Promise.all(names.map((name) => import(pathToFileURL(path.join(to, name)).href)));
  } finally {
    fs.rmSync(to, { recursive: true, force: true });
  }
}

let languageModules = null;

/** The language registry and the plural rules the program itself uses. */
export async function loadLanguageRules() {
  if (!languageModules) {
    const folder = path.join(repoRoot, 'src', 'i18n');
    const [languages, rules] = await importTypeScript([path.join(folder, 'languages.ts'), path.join(folder, 'pluralRules.ts')]);
    languageModules = { LANGUAGES: languages.LANGUAGES, pluralCategory: rules.pluralCategory };
  }
  return languageModules;
}

const categoryCache = new Map();

/**
 * The plural categories a language's rule yields over every count up to the probe limit, in the
 * canonical order, with how many counts select each.
 * @returns {{ categories: string[], single: Set<string> }} single: the categories that select one count only
 */
export function pluralCategoriesOf(languageId, pluralCategory) {
  const cached = categoryCache.get(languageId);
  if (cached) return cached;
  const counts = new Map();
  for (let n = 0; n <= PLURAL_PROBE_LIMIT; n += 1) {
    const category = pluralCategory(languageId, n);
    counts.set(category, (counts.get(category) ?? 0) + 1);
  }
  const categories = PLURAL_CATEGORIES.filter((c) => counts.has(c));
  const result = { categories, single: new Set(categories.filter((c) => counts.get(c) === 1)) };
  categoryCache.set(languageId, result);
  return result;
}

// ---------------------------------------------------------------------------------------------
// Tables

export const tablePath = (root, id) => path.join(root, 'locales', `${id}.ts`);

/** A language's table as the program loads it ({} for a table with no entries). */
export async function readTable(root, id) {
  if (id === 'en') return readEnglishTable(root);
  const file = tablePath(root, id);
  if (!fs.existsSync(file)) throw new Error(`There is no table for "${id}" (${path.relative(root, file)}).`);
  const [module] = await importTypeScript([file]);
  return { ...module.default };
}

/** The English table: every area module of its folder but the index, in name order, merged. */
export async function readEnglishTable(root = repoRoot) {
  const folder = path.join(root, 'locales', 'en');
  const areas = fs.readdirSync(folder).filter((f) => f.endsWith('.ts') && f !== 'index.ts').sort();
  const modules = await importTypeScript(areas.map((f) => path.join(folder, f)));
  return Object.assign({}, ...modules.flatMap((m) => Object.values(m)));
}

/** A value with its plural categories in the canonical order. */
export function canonicalValue(value) {
  if (typeof value === 'string') return value;
  const out = {};
  for (const category of PLURAL_CATEGORIES) if (Object.prototype.hasOwnProperty.call(value, category)) out[category] = value[category];
  for (const category of Object.keys(value)) if (!(category in out)) out[category] = value[category];
  return out;
}

const byCodeUnits = (a, b) => (a < b ? -1 : a > b ? 1 : 0);

/** The source of a table module: one entry per line, sorted by key. */
export function formatTable(id, table) {
  const lines = Object.keys(table)
    .sort(byCodeUnits)
    .map((key) => {
      const value = canonicalValue(table[key]);
      const shown = typeof value === 'string'
        ? JSON.stringify(value)
        : `{ ${Object.entries(value).map(([c, form]) => `${c}: ${JSON.stringify(form)}`).join(', ')} }`;
      return `  ${JSON.stringify(key)}: ${shown},\n`;
    });
  return [
    `// The ${id} interface table, keyed by the Italian source text.\n`,
    "import type { MessageTable } from '../src/i18n/translate';\n\n",
    lines.length === 0 ? 'const table: MessageTable = Object.freeze({});\n' : `const table: MessageTable = Object.freeze({\n${lines.join('')}});\n`,
    'export default table;\n',
  ].join('');
}

export function writeTable(root, id, table) {
  fs.writeFileSync(tablePath(root, id), formatTable(id, table));
}

// ---------------------------------------------------------------------------------------------
// Review digests and kept names

/** The digest a reviewer records for a key and the value approved. */
export function reviewDigest(key, value) {
  return crypto.createHash('sha256').update(`${key}\u0000${JSON.stringify(canonicalValue(value))}`).digest('hex').slice(0, 16);
}

export const reviewPath = (root, id) => path.join(root, 'locales', 'review', `${id}.json`);

export function readReview(root, id) {
  const file = reviewPath(root, id);
  return fs.existsSync(file) ? JSON.parse(fs.readFileSync(file, 'utf8')) : {};
}

export function writeReview(root, id, digests) {
  const file = reviewPath(root, id);
  fs.mkdirSync(path.dirname(file), { recursive: true });
  const sorted = Object.fromEntries(Object.keys(digests).sort(byCodeUnits).map((key) => [key, digests[key]]));
  fs.writeFileSync(file, `${JSON.stringify(sorted, null, 1)}\n`);
}

/** Keys whose value has no digest, or a value changed since its digest was recorded. */
export function unreviewedKeys(table, digests) {
  return Object.keys(table).filter((key) => digests[key] !== reviewDigest(key, table[key]));
}

export function readKeptNames(root, id) {
  const file = path.join(root, 'locales', 'kept', `${id}.json`);
  return new Set(fs.existsSync(file) ? JSON.parse(fs.readFileSync(file, 'utf8')) : []);
}

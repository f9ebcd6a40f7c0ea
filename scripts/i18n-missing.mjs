// Finds every source text passed to the translation functions and reports those that have no
// English entry. Usage: node scripts/i18n-missing.mjs [source folder ...] (default: src)
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import ts from 'typescript';

const repoRoot = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');

/** The literal text of a node, or null when it is computed at run time. */
function literalText(node) {
  if (!node) return null;
  if (ts.isStringLiteral(node) || ts.isNoSubstitutionTemplateLiteral(node)) return node.text;
  if (ts.isParenthesizedExpression(node)) return literalText(node.expression);
  return null;
}

function calleeName(call) {
  const callee = call.expression;
  if (ts.isIdentifier(callee)) return callee.text;
  if (ts.isPropertyAccessExpression(callee)) return callee.name.text;
  return null;
}

/**
 * The table keys a source file needs: plain texts, "context|text" keys, both Italian forms of
 * counted phrases, and the plural key of phrases whose two Italian forms are the same.
 * @param {string} fileName
 * @param {string} code
 * @returns {{ keys: Array<{ key: string, line: number }>, dynamic: Array<{ call: string, line: number }> }}
 */
export function extractTranslationKeys(fileName, code) {
  const source = ts.createSourceFile(fileName, code, ts.ScriptTarget.Latest, true, fileName.endsWith('x') ? ts.ScriptKind.TSX : ts.ScriptKind.TS);
  const keys = [];
  const dynamic = [];
  const lineOf = (node) => source.getLineAndCharacterOfPosition(node.getStart()).line + 1;
  const need = (text, node, call) => {
    if (text === null) dynamic.push({ call, line: lineOf(node) });
    else keys.push({ key: text, line: lineOf(node) });
  };
  const visit = (node) => {
    if (ts.isCallExpression(node)) {
      const name = calleeName(node);
      const [a, b, c] = node.arguments;
      if (name === 'translate' || name === 'translateWithElements') need(literalText(a), node, name);
      else if (name === 'translateInContext') {
        const context = literalText(a);
        const text = literalText(b);
        need(context === null || text === null ? null : `${context}|${text}`, node, name);
      } else if (name === 'translatePlural') {
        const singular = literalText(b);
        const plural = literalText(c);
        need(singular, node, name);
        need(plural, node, name);
        if (singular !== null && singular === plural) keys.push({ key: `plural|${plural}`, line: lineOf(node) });
      }
    }
    ts.forEachChild(node, visit);
  };
  visit(source);
  return { keys, dynamic };
}

/** Source files that ship: tests, test fixtures and declaration files are left out. */
export function sourceFiles(folder) {
  const out = [];
  for (const entry of fs.readdirSync(folder, { withFileTypes: true })) {
    const full = path.join(folder, entry.name);
    if (entry.isDirectory()) out.push(...sourceFiles(full));
    else if (/\.tsx?$/.test(entry.name) && !/\.(test|spec)\.tsx?$/.test(entry.name) && !entry.name.endsWith('.d.ts')) out.push(full);
  }
  return out.sort();
}

/** Every key the code needs, with where it is first used. */
export function collectNeededKeys(folders) {
  const needed = new Map();
  const dynamic = [];
  for (const folder of folders) {
    for (const file of sourceFiles(folder)) {
      const result = extractTranslationKeys(file, fs.readFileSync(file, 'utf8'));
      for (const { key, line } of result.keys) if (!needed.has(key)) needed.set(key, `${path.relative(repoRoot, file)}:${line}`);
      for (const d of result.dynamic) dynamic.push(`${path.relative(repoRoot, file)}:${d.line} ${d.call}(…)`);
    }
  }
  return { needed, dynamic };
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
  for (const name of fs.readdirSync(migrations).filter((n) => n.endsWith('.sql')).sort()) {
    const file = path.join(migrations, name);
    const sql = fs.readFileSync(file, 'utf8');
    for (const match of sql.matchAll(/(?:raise exception|message =)\s*'((?:[^']|'')*)'/g)) {
      add(match[1].replaceAll("''", "'").replace(SERVER_PREFIX, ''), file, match.index, sql);
    }
  }
  const messages = path.join(root, 'cloud', 'files', 'src', 'messages.h');
  const cpp = fs.readFileSync(messages, 'utf8');
  for (const match of cpp.matchAll(/=\s*"((?:[^"\\]|\\.)*)";/g)) add(match[1], messages, match.index, cpp);
  return texts;
}

/** Loads the English table by compiling its modules to a temporary folder. */
async function loadEnglishTable() {
  const from = path.join(repoRoot, 'locales', 'en');
  const to = fs.mkdtempSync(path.join(os.tmpdir(), 'quorl-en-'));
  try {
    for (const file of fs.readdirSync(from).filter((f) => f.endsWith('.ts'))) {
      const { outputText } = ts.transpileModule(fs.readFileSync(path.join(from, file), 'utf8'), {
        compilerOptions: { module: ts.ModuleKind.ESNext, target: ts.ScriptTarget.ES2022, verbatimModuleSyntax: false },
      });
      // Relative imports between the table's modules get their compiled extension.
      const js = outputText.replace(/(from\s+['"])(\.\/[^'"]+)(['"])/g, '$1$2.mjs$3');
      fs.writeFileSync(path.join(to, file.replace(/\.ts$/, '.mjs')), js);
    }
    // The same union the page's table makes: every area module but the index, in name order.
    const areas = fs.readdirSync(to).filter((f) => f.endsWith('.mjs') && f !== 'index.mjs').sort();
    const tables = await Promise.all(areas.map(async (file) => Object.values(await import(pathToFileURL(path.join(to, file)).href))));
    return Object.assign({}, ...tables.flat());
  } finally {
    fs.rmSync(to, { recursive: true, force: true });
  }
}

async function main() {
  const folders = (process.argv.slice(2).length > 0 ? process.argv.slice(2) : ['src']).map((f) => path.resolve(repoRoot, f));
  const { needed, dynamic } = collectNeededKeys(folders);
  for (const [text, where] of collectServerTexts()) if (!needed.has(text)) needed.set(text, where);
  const english = await loadEnglishTable();
  const missing = [...needed].filter(([key]) => !Object.prototype.hasOwnProperty.call(english, key));
  for (const [key, where] of missing) console.log(`${where}\t${JSON.stringify(key)}`);
  if (dynamic.length > 0) console.error(`${dynamic.length} calls with computed texts were not checked`);
  console.error(`${needed.size} texts, ${missing.length} without an English entry`);
  process.exit(missing.length > 0 ? 1 : 0);
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) await main();

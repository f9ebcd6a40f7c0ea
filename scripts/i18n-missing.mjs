// Finds every source text passed to the translation functions and reports those that have no
// English entry. Usage: node scripts/i18n-missing.mjs [source folder ...] (default: src)
// The full check of every table is scripts/i18n-check.mjs; both read texts with its extractor.
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { collectNeededKeys, collectServerTexts, readEnglishTable, repoRoot } from './i18n-tables.mjs';

export { collectNeededKeys, collectServerTexts, extractTranslationKeys, sourceFiles } from './i18n-tables.mjs';

async function main() {
  const folders = process.argv.slice(2).length > 0 ? process.argv.slice(2) : ['src'];
  const { needed, dynamic } = collectNeededKeys(folders);
  for (const [text, where] of collectServerTexts()) if (!needed.has(text)) needed.set(text, where);
  const english = await readEnglishTable(repoRoot);
  const missing = [...needed].filter(([key]) => !Object.prototype.hasOwnProperty.call(english, key));
  for (const [key, where] of missing) console.log(`${where}\t${JSON.stringify(key)}`);
  if (dynamic.length > 0) console.error(`${dynamic.length} calls with computed texts (scripts/i18n-check.mjs checks them)`);
  console.error(`${needed.size} texts, ${missing.length} without an English entry`);
  process.exit(missing.length > 0 ? 1 : 0);
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) await main();

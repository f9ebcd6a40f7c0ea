// Records which entries of a table a reviewer approved, as they stand now.
//
//   node scripts/i18n-review.mjs <id>                     prints the keys not reviewed (JSON array)
//   node scripts/i18n-review.mjs <id> --approve keys.json  approves the keys listed (a JSON array)
//   node scripts/i18n-review.mjs <id> --approve all        approves every entry of the table
//
// locales/review/<id>.json maps each approved key to the first 16 hex digits of
// sha256(key + "\0" + JSON of the value), plural forms in the order zero, one, two, few, many,
// other; a value changed afterwards no longer matches and is unreviewed again.
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { readReview, readTable, repoRoot, reviewDigest, unreviewedKeys, writeReview } from './i18n-tables.mjs';

/**
 * Approves keys of a table: `keys` is a list of keys or 'all'. A key the table lacks refuses the
 * whole approval. Digests of keys the table no longer holds are dropped.
 * @returns {Promise<{ approved: number, unreviewed: number, total: number }>}
 */
export async function approve(root, id, keys) {
  const table = await readTable(root, id);
  const list = keys === 'all' ? Object.keys(table) : keys;
  if (!Array.isArray(list) || list.some((k) => typeof k !== 'string')) throw new Error('The keys to approve must be a JSON array of texts, or "all".');
  const absent = list.filter((key) => !Object.prototype.hasOwnProperty.call(table, key));
  if (absent.length > 0) throw new Error(`Nothing was approved: locales/${id}.ts has no entry for\n${absent.map((k) => JSON.stringify(k)).join('\n')}`);
  const digests = Object.fromEntries(Object.entries(readReview(root, id)).filter(([key]) => Object.prototype.hasOwnProperty.call(table, key)));
  for (const key of list) digests[key] = reviewDigest(key, table[key]);
  writeReview(root, id, digests);
  return { approved: new Set(list).size, unreviewed: unreviewedKeys(table, digests).length, total: Object.keys(table).length };
}

async function main() {
  const [id, flag, what] = process.argv.slice(2);
  if (!id || id.startsWith('--') || (flag !== undefined && (flag !== '--approve' || !what))) {
    console.error('Usage: node scripts/i18n-review.mjs <id> [--approve keys.json | --approve all]');
    process.exit(2);
  }
  try {
    if (flag === undefined) {
      const table = await readTable(repoRoot, id);
      const keys = unreviewedKeys(table, readReview(repoRoot, id));
      process.stdout.write(`${JSON.stringify(keys, null, 1)}\n`);
      console.error(`${id}: ${keys.length} of ${Object.keys(table).length} entries not reviewed`);
      return;
    }
    const keys = what === 'all' ? 'all' : JSON.parse(fs.readFileSync(what, 'utf8'));
    const result = await approve(repoRoot, id, keys);
    console.log(`${id}: ${result.approved} entries approved; ${result.unreviewed} of ${result.total} not reviewed`);
  } catch (error) {
    console.error(error.message);
    process.exit(1);
  }
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) await main();

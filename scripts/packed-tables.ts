// A build ships each language table as its values in the English table's key order
// (src/i18n/packedTable.ts): the page loads the English keys anyway, so they do not travel twice.
// Tests and the dev server keep the tables as written.
import type { Plugin } from 'vite';
import { packTable } from '../src/i18n/packedTable';
import { readEnglishTable, readTable } from './i18n-tables.mjs';

const LANGUAGE_TABLE = /\/locales\/([^/]+)\.ts$/;

export function packedLanguageTables(root: string): Plugin {
  let englishKeys: Promise<string[]> | undefined;
  return {
    name: 'quorl-packed-language-tables',
    apply: 'build',
    async transform(_code, id) {
      const match = LANGUAGE_TABLE.exec(id.split('?')[0]);
      if (!match) return null;
      englishKeys ??= readEnglishTable(root).then((table) => Object.keys(table));
      const packed = packTable(await englishKeys, await readTable(root, match[1]));
      return { code: `export const packed = ${JSON.stringify(packed)};\n`, map: null };
    },
  };
}

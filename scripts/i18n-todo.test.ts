// @vitest-environment node
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { checkLanguage, checkTables, languageInput } from './i18n-check.mjs';
import { approve } from './i18n-review.mjs';
import { collectSourceTexts, readEnglishTable, readTable, reviewDigest } from './i18n-tables.mjs';
import { applyFiles, todoEntries } from './i18n-todo.mjs';

const SCREEN = `import { translate, translateInContext, translatePlural } from './i18n';
export const Open = () => <button title={translate('Apri {0}', [project.name])}>{translate('Salva')}</button>;
export const count = (cables: unknown[]) => translatePlural(cables.length, '{n} cavo', '{n} cavi');
export const undo = () => translateInContext('undo', 'Annulla');
`;
const ENGLISH = `export const AREA = { 'Apri {0}': 'Open {0}', Salva: 'Save', '{n} cavo': '{n} cable', '{n} cavi': '{n} cables', 'undo|Annulla': 'Undo' };\n`;
const EMPTY_TABLE = `// The pl interface table, keyed by the Italian source text. Entries not here read in English.
import type { MessageTable } from '../src/i18n/translate';

const table: MessageTable = Object.freeze({});
export default table;
`;
const POLISH = {
  'Apri {0}': 'Otwórz {0}',
  Salva: 'Zapisz',
  'plural|{n} cavi': { many: '{n} kabli', one: '{n} kabel', few: '{n} kable' },
};

let root: string;
const write = (file: string, text: string) => {
  fs.mkdirSync(path.dirname(path.join(root, file)), { recursive: true });
  fs.writeFileSync(path.join(root, file), text);
};
const json = (file: string, value: unknown) => {
  write(file, JSON.stringify(value));
  return path.join(root, file);
};
const tableSource = () => fs.readFileSync(path.join(root, 'locales', 'pl.ts'), 'utf8');
const check = async () => checkLanguage(await languageInput(root, 'pl', collectSourceTexts(root), await readEnglishTable(root)));
const todo = async (options?: { unreviewed?: boolean }) => {
  const texts = collectSourceTexts(root);
  return todoEntries(await languageInput(root, 'pl', texts, await readEnglishTable(root)), texts.uses, options);
};

beforeEach(() => {
  root = fs.mkdtempSync(path.join(os.tmpdir(), 'quorl-i18n-todo-'));
  write('src/screen.tsx', SCREEN);
  write('locales/en/area.ts', ENGLISH);
  write('locales/pl.ts', EMPTY_TABLE);
});
afterEach(() => fs.rmSync(root, { recursive: true, force: true }));

describe('the todo list', () => {
  it('gives each missing entry its Italian, English, place, placeholder holders and plural categories', async () => {
    const entries = await todo();
    expect(entries.map((e) => [e.key, e.status])).toEqual([
      ['Apri {0}', 'missing'],
      ['Salva', 'missing'],
      ['undo|Annulla', 'missing'],
      ['plural|{n} cavi', 'missing'],
    ]);
    const open = entries[0];
    expect(open).toMatchObject({ italian: 'Apri {0}', english: 'Open {0}', placeholders: { 0: 'project.name' }, value: null });
    expect(open.where).toEqual(['src/screen.tsx:2 <button title>']);
    expect(open.lengthHint).toBeGreaterThan('Open {0}'.length);
    expect(entries[3]).toMatchObject({
      italian: { singular: '{n} cavo', plural: '{n} cavi' },
      english: { singular: '{n} cable', plural: '{n} cables' },
      categories: ['one', 'few', 'many'],
      placeholders: { n: 'cables.length' },
    });
  });
});

describe('applying written entries and reviewing them', () => {
  it('merges objects and filled todo lists into a sorted table, approves it, and finds a later change unreviewed', async () => {
    const filled = (await todo()).map((e) => (e.key === 'undo|Annulla' ? { ...e, value: 'Cofnij' } : e));
    const result = await applyFiles(root, 'pl', [json('01.json', POLISH), json('02.json', filled)]);
    expect(result).toEqual({ added: 4, changed: 0, unchanged: 0, dropped: [] });
    expect(tableSource()).toBe(`// The pl interface table, keyed by the Italian source text.
import type { MessageTable } from '../src/i18n/translate';

const table: MessageTable = Object.freeze({
  "Apri {0}": "Otwórz {0}",
  "Salva": "Zapisz",
  "plural|{n} cavi": { one: "{n} kabel", few: "{n} kable", many: "{n} kabli" },
  "undo|Annulla": "Cofnij",
});
export default table;
`);
    expect(await readTable(root, 'pl')).toEqual({ ...POLISH, 'undo|Annulla': 'Cofnij' });
    expect((await check()).counts.unreviewed).toBe(4);

    expect(await approve(root, 'pl', 'all')).toEqual({ approved: 4, unreviewed: 0, total: 4 });
    const digests = JSON.parse(fs.readFileSync(path.join(root, 'locales/review/pl.json'), 'utf8'));
    expect(digests.Salva).toBe(reviewDigest('Salva', 'Zapisz'));
    expect(digests['plural|{n} cavi']).toMatch(/^[0-9a-f]{16}$/);
    expect(Object.values((await check()).counts).every((n) => n === 0)).toBe(true);

    await applyFiles(root, 'pl', [json('03.json', { Salva: 'Zachowaj' })]);
    expect((await check()).faults).toEqual([{ count: 'unreviewed', key: 'Salva', message: 'changed since it was reviewed' }]);
    expect((await todo({ unreviewed: true })).map((e) => [e.key, e.status, e.current])).toEqual([['Salva', 'unreviewed', 'Zachowaj']]);
    expect(await todo()).toEqual([]);
    expect(await approve(root, 'pl', ['Salva'])).toEqual({ approved: 1, unreviewed: 0, total: 4 });
  });

  it.each([
    ['a key the program does not show', { 'Salva': 'Zapisz', 'Apri tutto': 'Otwórz wszystko' }, /"Apri tutto" is not a text of the program/],
    ['a counted phrase written as one text', { 'plural|{n} cavi': '{n} kabli' }, /needs an object of plural forms/],
    ['a plain text written as plural forms', { Salva: { one: 'Zapisz' } }, /"Salva" needs a text/],
    ['a plain key of a counted phrase', { '{n} cavo': '{n} kabel' }, /"\{n\} cavo" is a form of a counted phrase: write "plural\|\{n\} cavi"/],
  ])('refuses %s and writes nothing', async (_, values, message) => {
    await applyFiles(root, 'pl', [json('01.json', { 'Apri {0}': 'Otwórz {0}' })]);
    const before = tableSource();
    await expect(applyFiles(root, 'pl', [json('02.json', values)])).rejects.toThrow(message);
    expect(tableSource()).toBe(before);
  });

  it('refuses to approve a key the table lacks, and removes stale entries only when asked', async () => {
    await applyFiles(root, 'pl', [json('01.json', POLISH)]);
    await expect(approve(root, 'pl', ['Salva', 'Chiudi'])).rejects.toThrow(/no entry for\n"Chiudi"/);
    expect(fs.existsSync(path.join(root, 'locales/review/pl.json'))).toBe(false);

    write('src/screen.tsx', SCREEN.replace("{translate('Salva')}", ''));
    expect((await check()).faults.filter((f) => f.count === 'stale')).toEqual([{ count: 'stale', key: 'Salva', message: 'the program no longer shows this text' }]);
    expect((await applyFiles(root, 'pl', [json('02.json', {})])).dropped).toEqual([]);
    expect((await applyFiles(root, 'pl', [json('03.json', {})], { dropStale: true })).dropped).toEqual(['Salva']);
    expect(Object.keys(await readTable(root, 'pl'))).toEqual(['Apri {0}', 'plural|{n} cavi']);
  });
});

describe('a table with no entries', () => {
  it('counts every key of its language missing', async () => {
    const { results } = await checkTables(root, ['en', 'pl']);
    expect(results.map((r) => [r.id, r.faults.length])).toEqual([['en', 0], ['pl', 4]]);
    expect(results[1].counts.missing).toBe(4);
  });
});

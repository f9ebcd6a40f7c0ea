// @vitest-environment node
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { uncheckedComputedCalls } from './i18n-computed.mjs';
import { collectSourceTexts } from './i18n-tables.mjs';

let root: string;
const write = (file: string, text: string) => {
  fs.mkdirSync(path.dirname(path.join(root, file)), { recursive: true });
  fs.writeFileSync(path.join(root, file), text);
};
const unchecked = () => uncheckedComputedCalls(root, collectSourceTexts(root).dynamic).map((c) => `${c.file}:${c.line} ${c.call}(${c.argument})`);

beforeEach(() => {
  root = fs.mkdtempSync(path.join(os.tmpdir(), 'quorl-i18n-computed-'));
  write('src/labels.ts', `import { sourceText } from './i18n';
export const SIDE_LABELS: Record<string, string> = { left: sourceText('Sinistra'), right: sourceText('Destra') };
export const PLAIN_LABELS: Record<string, string> = { left: 'Sinistra' };
`);
  write('src/index.ts', `export * from './other';\nexport { SIDE_LABELS as SIDES } from './labels';\n`);
  write('src/other.ts', `export const OTHER = 1;\n`);
});
afterEach(() => fs.rmSync(root, { recursive: true, force: true }));

describe('computed translation calls', () => {
  it.each([
    ['a marked table read by key', `import { SIDE_LABELS } from './labels';\nexport const f = (s: string) => translate(SIDE_LABELS[s] ?? s);\n`],
    ['a marked table passed on by another module', `import { SIDES } from './index';\nexport const f = (s: string) => translate(SIDES[s]);\n`],
    ['an element of a marked list', `const TABS = [{ id: 'a', label: sourceText('Primo') }];\nexport const f = () => TABS.map((t) => translate(t.label));\n`],
    ['a parameter every call of the file fills with a marked text', `const field = (label: string) => translate(label);\nexport const f = () => [field(sourceText('Nome')), field(sourceText('Cognome'))];\n`],
    ['a choice between two literals', `export const f = (a: boolean) => translate(a ? 'Sì' : 'No');\n`],
  ])('accepts %s', (_, code) => {
    write('src/screen.ts', code);
    expect(unchecked()).toEqual([]);
  });

  it.each([
    ['a table of unmarked texts', `import { PLAIN_LABELS } from './labels';\nexport const f = (s: string) => translate(PLAIN_LABELS[s]);\n`, 'src/screen.ts:2 translate(PLAIN_LABELS[s])'],
    ['a parameter one call fills with an unmarked text', `const field = (label: string) => translate(label);\nexport const f = () => [field(sourceText('Nome')), field('Cognome')];\n`, 'src/screen.ts:1 translate(label)'],
    ['a parameter of an exported function', `export const field = (label: string) => translate(label);\nexport const f = () => field(sourceText('Nome'));\n`, 'src/screen.ts:1 translate(label)'],
    ['a component prop', `export function Title({ text }: { text: string }) { return translate(text); }\n`, 'src/screen.ts:1 translate(text)'],
  ])('refuses %s unless it is listed with a reason', (_, code, call) => {
    write('src/screen.ts', code);
    expect(unchecked()).toEqual([call]);
    const [file, text] = [call.split(':')[0], call.slice(call.indexOf(' ') + 1)];
    write('scripts/i18n-computed-calls.json', JSON.stringify([{ file, call: text, reason: 'read from a table the extractor knows' }]));
    expect(unchecked()).toEqual([]);
    write('scripts/i18n-computed-calls.json', JSON.stringify([{ file, call: text, reason: '' }]));
    expect(() => unchecked()).toThrow(/gives no reason/);
  });

  it('reads marked texts as keys of every table', () => {
    write('src/screen.ts', `import { SIDE_LABELS } from './labels';\nexport const f = (s: string) => translate(SIDE_LABELS[s]);\n`);
    const texts = collectSourceTexts(root);
    expect([...texts.plain].sort()).toEqual(['Destra', 'Sinistra']);
    expect(texts.uses.get('Destra')).toEqual([{ at: 'src/labels.ts:2', control: 'SIDE_LABELS · right', holders: {} }]);
  });
});

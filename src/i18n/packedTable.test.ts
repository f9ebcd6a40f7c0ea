// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { EN_MESSAGES } from '../../locales/en';
import { readEnglishTable } from '../../scripts/i18n-tables.mjs';
import { packTable, unpackTable } from './packedTable';
import type { MessageTable } from './translate';

const ENGLISH_KEYS = ['Apri', 'Chiudi', '{n} cavo', '{n} cavi', 'cable-end|A', 'Salva'];

describe('packTable', () => {
  it('puts values in the English slots, counted phrases in their plural form’s slot, the rest aside', () => {
    const table: MessageTable = {
      Chiudi: 'Schließen',
      'plural|{n} cavi': { one: '{n} Kabel', other: '{n} Kabel' },
      'cable-end|A': 'Nach',
      'date-field|gg/mm/aaaa': 'tt.mm.jjjj',
      // A plain text under a plural key, or plural forms under a plain key, has no slot of its own.
      'plural|Apri': 'Öffnen',
      '{n} cavo': { other: 'x' },
    };
    const packed = packTable(ENGLISH_KEYS, table);
    expect(packed.values).toEqual([0, 'Schließen', 0, { one: '{n} Kabel', other: '{n} Kabel' }, 'Nach']);
    expect(packed.rest).toEqual({ 'date-field|gg/mm/aaaa': 'tt.mm.jjjj', 'plural|Apri': 'Öffnen', '{n} cavo': { other: 'x' } });
    expect(unpackTable(ENGLISH_KEYS, packed)).toEqual(table);
  });

  it('refuses to read a table against an English table of another build', () => {
    const packed = packTable(ENGLISH_KEYS, { Salva: 'Speichern' });
    expect(() => unpackTable([...ENGLISH_KEYS, 'Nuovo'], packed)).toThrow(/another English table/);
    const swapped = [...ENGLISH_KEYS];
    [swapped[0], swapped[5]] = [swapped[5], swapped[0]];
    expect(() => unpackTable(swapped, packed)).toThrow(/another English table/);
  });
});

describe('the shipped tables', () => {
  const tables = import.meta.glob<{ default: MessageTable }>('../../locales/*.ts', { eager: true });

  it('are packed against the English key order the page has at run time', async () => {
    // The build reads the English table from its files; the page from its bundled modules.
    expect(Object.keys(await readEnglishTable())).toEqual(Object.keys(EN_MESSAGES));
  });

  it('read back whole, every one of them', () => {
    const englishKeys = Object.keys(EN_MESSAGES);
    const ids = Object.keys(tables);
    expect(ids.length).toBeGreaterThanOrEqual(47);
    for (const file of ids) {
      const table = tables[file].default;
      const packed = packTable(englishKeys, table);
      expect(unpackTable(englishKeys, JSON.parse(JSON.stringify(packed))), file).toEqual(table);
    }
  });
});

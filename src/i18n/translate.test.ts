import { afterEach, describe, expect, it } from 'vitest';
import {
  fillPlaceholders,
  formatLocaleNumber,
  parseLocaleNumber,
  setTranslationRuntime,
  translate,
  translateInContext,
  translatePlural,
  translateWithElements,
} from './translate';
import { LANGUAGES } from './languages';

const english = {
  'Apri {0}': 'Open {0}',
  '{n} cavo': '{n} cable',
  '{n} cavi': '{n} cables',
  'undo|Annulla': 'Undo',
  'plural|{n} info': '{n} info',
  '{n} rack': '{n} rack',
  'plural|{n} rack': '{n} racks',
  'Solo in inglese': 'Only in English',
};
const german = { 'Apri {0}': '{0} öffnen', 'Annulla': 'Abbrechen', 'plural|{n} cavi': { one: '{n} Kabel', other: '{n} Kabel' } };
const polish = { 'plural|{n} cavi': { one: '{n} kabel', few: '{n} kable', many: '{n} kabli' } };
const arabic = {
  'plural|{n} cavi': { zero: 'لا توجد كابلات', one: 'كابل واحد', two: 'كابلان', few: '{n} كابلات', many: '{n} كابلًا', other: '{n} كابل' },
};

const use = (languageId: string, table: Record<string, unknown> | null) =>
  setTranslationRuntime({ languageId, table: table as never, english });

afterEach(() => setTranslationRuntime({ languageId: 'it', table: null, english: {} }));

describe('translate', () => {
  it('shows the Italian text when there is no table, filling parameters', () => {
    use('it', null);
    expect(translate('Apri {0}', ['Rack 1'])).toBe('Apri Rack 1');
  });

  it('falls back from the current table to English, then to Italian', () => {
    use('de', german);
    expect(translate('Apri {0}', ['Rack 1'])).toBe('Rack 1 öffnen');
    expect(translate('Solo in inglese')).toBe('Only in English');
    expect(translate('Non tradotto')).toBe('Non tradotto');
    use('en', english);
    expect(translate('Apri {0}', ['Rack 1'])).toBe('Open Rack 1');
  });

  it('uses context keys only in context, never the plain key', () => {
    use('en', english);
    expect(translateInContext('undo', 'Annulla')).toBe('Undo');
    expect(translate('Annulla')).toBe('Annulla');
    use('de', german);
    expect(translateInContext('person', 'Annulla')).toBe('Annulla');
    use('it', null);
    expect(translateInContext('undo', 'Annulla')).toBe('Annulla');
  });
});

describe('fillPlaceholders', () => {
  it.each([
    ['Apri {0}', undefined, 'Apri {0}'],
    ['Apri {0}', [null], 'Apri {0}'],
    ['Apri {0}', [0], 'Apri 0'],
    ['{a} e {b}', { a: 1 }, '1 e {b}'],
    ['{a} e {b}', { a: null, b: 'x' }, '{a} e x'],
    ['{0}{1}{0}', ['x', 'y'], 'xyx'],
  ])('fills %s with %j', (template, params, expected) => {
    expect(fillPlaceholders(template, params)).toBe(expected);
  });
});

describe('translatePlural', () => {
  it.each([
    ['it', null, 1, '1 cavo'],
    ['it', null, 0, '0 cavi'],
    ['en', english, 1, '1 cable'],
    ['en', english, 0, '0 cables'],
    ['de', german, 3, '3 Kabel'],
    ['pl', polish, 22, '22 kable'],
    ['pl', polish, 25, '25 kabli'],
    ['pl', polish, 1, '1 kabel'],
    ['ar', arabic, 0, 'لا توجد كابلات'],
    ['ar', arabic, 13, '13 كابلًا'],
  ] as const)('%s with %s table, count %s', (id, table, count, expected) => {
    use(id, table);
    expect(translatePlural(count, '{n} cavo', '{n} cavi')).toBe(expected);
  });

  it('takes the English plural key for phrases whose Italian forms are the same', () => {
    use('en', english);
    expect(translatePlural(3, '{n} rack', '{n} rack')).toBe('3 racks');
    expect(translatePlural(1, '{n} rack', '{n} rack')).toBe('1 rack');
    use('de', german);
    expect(translatePlural(3, '{n} rack', '{n} rack')).toBe('3 racks');
    use('it', null);
    expect(translatePlural(3, '{n} rack', '{n} rack')).toBe('3 rack');
  });

  it('lets a named parameter n replace the count and fills positional values', () => {
    use('it', null);
    expect(translatePlural(2, '{n} di {0}', '{n} di {0}', ['tre'])).toBe('2 di tre');
    expect(translatePlural(2, '{n} cavo', '{n} cavi', { n: 'due' })).toBe('due cavi');
  });
});

describe('translateWithElements', () => {
  it('keeps elements as they are and unfilled placeholders as text', () => {
    use('it', null);
    const element = { kind: 'kbd' };
    expect(translateWithElements('Premi {0} per {1} {2}', [element, 'cercare'])).toEqual([
      'Premi ', element, ' per ', 'cercare', ' ', '{2}',
    ]);
  });
});

describe('locale numbers', () => {
  it.each([
    ['it', 1234.5, '1234,5'],
    ['en', 1234.5, '1234.5'],
    ['en', 1 / 3, '0.3333333333'],
    ['it', '', ''],
    ['it', null, ''],
    ['it', 'abc', 'abc'],
    ['it', ' 2.5 ', '2,5'],
  ] as const)('formats in %s: %j → %s', (id, value, expected) => {
    use(id, id === 'it' ? null : english);
    expect(formatLocaleNumber(value)).toBe(expected);
  });

  it.each([
    ['1,5', '1.5'],
    ['\u22121,5', '-1.5'],
    [' 1\u00a0000,5 ', '1000.5'],
    ['1\u202f000', '1000'],
    ['\u200f12,', '12'],
    ['.5', '0.5'],
    ['1e3', '1000'],
    ['1٫25', '1.25'],
    ['1.234,5', ''],
    ['1,5,6', ''],
    ['1e999', ''],
    ['', ''],
    ['-', ''],
  ])('parses %j as %j', (text, expected) => {
    expect(parseLocaleNumber(text)).toBe(expected);
  });

  it.each(LANGUAGES.map((l) => [l.id]))('gives the number back after formatting in %s', (id) => {
    use(id, id === 'it' ? null : english);
    for (const value of [0, -0.5, 1234.5, -98765.4321, 1 / 3, 1e-7, 123456789012]) {
      const written = formatLocaleNumber(value);
      expect(written).toMatch(/^[-\u2212\u200e\u200f\u061c0-9.,\u066b]+$/);
      expect(Number(parseLocaleNumber(written))).toBeCloseTo(value, 10);
    }
  });
});

describe('arrows in a right-to-left language', () => {
  const englishArrows = { 'Avanti →': 'Next →', 'Vai →': 'Go →', '← Indietro': '← Back', 'plural|{n} passi →': { one: '{n} step →', other: '{n} steps →' } };
  const hebrew = { 'Avanti →': 'הבא →', '← Indietro': '← חזרה', 'Da {0} → {1}': 'מ-{0} → {1}', 'plural|{n} passi →': { one: 'צעד אחד →', other: '{n} צעדים →' } };
  it.each([
    ['its own text turns forward to point left', 'he', hebrew, () => translate('Avanti →'), 'הבא ←'],
    ['and back to point right', 'he', hebrew, () => translate('← Indietro'), '→ חזרה'],
    ['a placeholder value keeps its own arrows', 'he', hebrew, () => translate('Da {0} → {1}', ['A→B', 'C']), 'מ-A→B ← C'],
    ['a plural form turns too', 'he', hebrew, () => translatePlural(3, '{n} passo →', '{n} passi →'), '3 צעדים ←'],
    ['English shown in its place reads left to right and keeps them', 'he', hebrew, () => translate('Vai →'), 'Go →'],
    ['the English table standing in for one that did not load keeps them', 'ar', 'english', () => translate('Avanti →'), 'Next →'],
    ['a left-to-right language keeps them', 'de', { 'Avanti →': 'Weiter →' }, () => translate('Avanti →'), 'Weiter →'],
  ] as const)('%s', (_name, languageId, table, shown, expected) => {
    setTranslationRuntime({ languageId, table: (table === 'english' ? englishArrows : table) as never, english: englishArrows as never });
    expect(shown()).toBe(expected);
  });
});

describe('a counted phrase the current table lacks', () => {
  const englishPlurals = { 'plural|{n} cavi': { one: '{n} cable', other: '{n} cables' }, 'plural|{n} rack': '{n} racks', '{n} rack': '{n} rack' };
  it.each([
    ['reads the English plural form, not the Italian', 'ja', {}, 6, '{n} cavo', '{n} cavi', '6 cables'],
    ['with the English singular for exactly one', 'pl', {}, 1, '{n} cavo', '{n} cavi', '1 cable'],
    ['by the English choice even where the language would say few', 'pl', {}, 22, '{n} cavo', '{n} cavi', '22 cables'],
    ['a phrase whose Italian forms are one text keeps its plural key', 'de', {}, 3, '{n} rack', '{n} rack', '3 racks'],
    ['Italian itself stays Italian', 'it', null, 6, '{n} cavo', '{n} cavi', '6 cavi'],
  ] as const)('%s', (_name, languageId, table, count, singular, plural, expected) => {
    setTranslationRuntime({ languageId, table: table as never, english: englishPlurals as never });
    expect(translatePlural(count, singular, plural)).toBe(expected);
  });
});

// @vitest-environment node
import { beforeAll, describe, expect, it } from 'vitest';
import { checkLanguage } from './i18n-check.mjs';
import { extractSourceTexts, keySetFor, loadLanguageRules, reviewDigest, type LanguageRules, type SourceTexts, type Table } from './i18n-tables.mjs';

const SCREEN = `
  translate('Apri {0}', [name]);
  translate('Salva');
  translate('Salva come');
  translate('Apri tutti i progetti');
  translateInContext('date-field', 'gg/mm/aaaa');
  translatePlural(cables.length, '{n} cavo', '{n} cavi');
`;

const ENGLISH: Table = {
  'Apri {0}': 'Open {0}',
  Salva: 'Save',
  'Salva come': 'Save as',
  'Apri tutti i progetti': 'Open all projects',
  'date-field|gg/mm/aaaa': 'dd/mm/yyyy',
  '{n} cavo': '{n} cable',
  '{n} cavi': '{n} cables',
};

// A complete table per language, each right as it stands.
const TABLES: Record<string, Table> = {
  de: {
    'Apri {0}': '{0} öffnen',
    Salva: 'Speichern',
    'Salva come': 'Speichern unter',
    'Apri tutti i progetti': 'Alle Projekte öffnen',
    'date-field|gg/mm/aaaa': 'TT.MM.JJJJ',
    'plural|{n} cavi': { one: '{n} Kabel', other: '{n} Kabel' },
  },
  pl: {
    'Apri {0}': 'Otwórz {0}',
    Salva: 'Zapisz',
    'Salva come': 'Zapisz jako',
    'Apri tutti i progetti': 'Otwórz wszystkie projekty',
    'date-field|gg/mm/aaaa': 'DD.MM.RRRR',
    'plural|{n} cavi': { one: '{n} kabel', few: '{n} kable', many: '{n} kabli' },
  },
  fr: {
    'Apri {0}': 'Ouvrir {0}',
    Salva: 'Enregistrer',
    'Salva come': 'Enregistrer sous',
    'Apri tutti i progetti': 'Ouvrir tous les projets',
    'date-field|gg/mm/aaaa': 'jj/mm/aaaa',
    'plural|{n} cavi': { one: '{n} câble', many: '{n} de câbles', other: '{n} câbles' },
  },
  ru: {
    'Apri {0}': 'Открыть {0}',
    Salva: 'Сохранить',
    'Salva come': 'Сохранить как',
    'Apri tutti i progetti': 'Открыть все проекты',
    'date-field|gg/mm/aaaa': 'ДД.ММ.ГГГГ',
    'plural|{n} cavi': { one: '{n} кабель', few: '{n} кабеля', many: '{n} кабелей' },
  },
  ar: {
    'Apri {0}': 'فتح {0}',
    Salva: 'حفظ',
    'Salva come': 'حفظ باسم',
    'Apri tutti i progetti': 'فتح كل المشاريع',
    'date-field|gg/mm/aaaa': 'يوم/شهر/سنة',
    'plural|{n} cavi': { zero: 'لا توجد كابلات', one: 'كابل واحد', two: 'كابلان', few: '{n} كابلات', many: '{n} كابلًا', other: '{n} كابل' },
  },
  ja: {
    'Apri {0}': '{0} を開く',
    Salva: '保存',
    'Salva come': '名前を付けて保存',
    'Apri tutti i progetti': 'すべてのプロジェクトを開く',
    'date-field|gg/mm/aaaa': '年/月/日',
    'plural|{n} cavi': { other: 'ケーブル {n} 本' },
  },
};

const digestsOf = (table: Table) => Object.fromEntries(Object.entries(table).map(([key, value]) => [key, reviewDigest(key, value)]));

let rules: LanguageRules;
let texts: SourceTexts;
beforeAll(async () => {
  rules = await loadLanguageRules();
  const found = extractSourceTexts('screen.ts', SCREEN);
  texts = {
    uses: new Map(),
    plain: new Set(found.plain.map((u) => u.key)),
    context: new Set(found.context.map((u) => u.key)),
    counted: new Map(found.counted.map((u) => [u.plural, { singular: u.singular, plural: u.plural }])),
    dynamic: [],
  };
});

/** The counts of a table changed from its right form; reviewed as it then stands unless told. */
function countsAfter(id: string, change: (table: Table) => void, options: { reviewedBefore?: boolean; kept?: string[] } = {}) {
  const table = structuredClone(TABLES[id]);
  const review = options.reviewedBefore ? digestsOf(table) : {};
  change(table);
  const { counts } = checkLanguage({
    id,
    table,
    english: ENGLISH,
    keys: keySetFor(id, texts),
    language: rules.LANGUAGES.find((l) => l.id === id)!,
    pluralCategory: rules.pluralCategory,
    review: options.reviewedBefore ? review : digestsOf(table),
    kept: new Set(options.kept ?? []),
  });
  return Object.fromEntries(Object.entries(counts).filter(([, n]) => n > 0));
}

const keep = () => {};

describe('the table checker', () => {
  it.each(Object.keys(TABLES))('finds nothing in a right %s table', (id) => {
    expect(countsAfter(id, keep)).toEqual({});
  });

  it.each<[string, string, (t: Table) => void, Record<string, number>]>([
    ['a missing entry', 'de', (t) => delete t.Salva, { missing: 1 }],
    ['an entry the program no longer shows', 'de', (t) => (t['Vecchio testo'] = 'Alter Text'), { stale: 1 }],
    ['a lost {0}', 'de', (t) => (t['Apri {0}'] = 'Öffnen'), { placeholder: 1 }],
    ['an extra {2}', 'de', (t) => (t['Apri {0}'] = '{0} mit {2} öffnen'), { placeholder: 1 }],
    ['a date field with another separator', 'de', (t) => (t['date-field|gg/mm/aaaa'] = 'TT/MM/JJJJ'), { placeholder: 1 }],
    ['a date field in another order', 'de', (t) => (t['date-field|gg/mm/aaaa'] = 'JJJJ.MM.TT'), { placeholder: 1 }],
    ['Polish with other', 'pl', (t) => ((t['plural|{n} cavi'] as Record<string, string>).other = '{n} kabla'), { plural: 1 }],
    ['Polish without few', 'pl', (t) => delete (t['plural|{n} cavi'] as Record<string, string>).few, { plural: 1 }],
    ['a counted phrase written as one text', 'pl', (t) => (t['plural|{n} cavi'] = '{n} kabli'), { plural: 1 }],
    ['French one without {n}', 'fr', (t) => ((t['plural|{n} cavi'] as Record<string, string>).one = 'un câble'), { placeholder: 1 }],
    ['Arabic few without {n}', 'ar', (t) => ((t['plural|{n} cavi'] as Record<string, string>).few = 'كابلات'), { placeholder: 1 }],
    ['Russian in Latin letters', 'ru', (t) => (t.Salva = 'Sokhranit'), { script: 1 }],
    ['a German value equal to its English', 'de', (t) => (t['Apri tutti i progetti'] = 'Open all projects'), { 'english-copy': 1 }],
    ['a German value equal to its Italian', 'de', (t) => (t['Salva come'] = 'Salva come'), { 'english-copy': 1 }],
    ['a Japanese value shared by two English texts', 'ja', (t) => (t['Salva come'] = '保存'), { 'back-translation': 2 }],
    ['a Japanese pattern catching another value', 'ja', (t) => (t['Apri {0}'] = '{0}'), { 'back-translation': 1 }],
  ])('counts %s', (_, id, change, expected) => {
    expect(countsAfter(id, change)).toEqual(expected);
  });

  it('lets the one-count forms of Arabic drop {n}, and no other', () => {
    // The right Arabic table already writes zero, one and two without the number.
    expect(countsAfter('ar', keep)).toEqual({});
    expect(countsAfter('pl', (t) => ((t['plural|{n} cavi'] as Record<string, string>).one = 'kabel'))).toEqual({});
    expect(countsAfter('ru', (t) => ((t['plural|{n} cavi'] as Record<string, string>).one = 'кабель'))).toEqual({ placeholder: 1 });
  });

  it('accepts a copied or Latin value made of the language\'s kept names', () => {
    expect(countsAfter('ru', (t) => (t['Apri tutti i progetti'] = 'Open all projects'), { kept: ['Open all projects'] })).toEqual({});
    expect(countsAfter('de', (t) => (t['Apri tutti i progetti'] = 'Open all projects'), { kept: ['Open all projects'] })).toEqual({});
    const quorl = (t: Table) => (t['Apri {0}'] = '{0}（Quorl）');
    expect(countsAfter('ja', quorl, { kept: ['Quorl'] })).toEqual({});
    expect(countsAfter('ja', quorl)).toEqual({ script: 1 });
    const partly = (t: Table) => (t['Apri tutti i progetti'] = 'Open all projects');
    expect(countsAfter('de', partly, { kept: ['Open'] })).toEqual({ 'english-copy': 1 });
  });

  it('counts a value changed after its review as unreviewed', () => {
    expect(countsAfter('de', (t) => (t.Salva = 'Sichern'), { reviewedBefore: true })).toEqual({ unreviewed: 1 });
    expect(countsAfter('de', keep, { reviewedBefore: true })).toEqual({});
  });
});

import { afterEach, describe, expect, it } from 'vitest';
import { setTranslationRuntime, type MessageTable } from '../../i18n/translate';
import { backTranslateForPdf, toPdfText } from './backTranslate';

const ENGLISH: MessageTable = {
  'Foglio {0} di {1}': 'Sheet {0} of {1}',
  'Zona {0} · {1}': 'Zone {0} · {1}',
  'Zona: {0}': 'Zone: {0}',
  Cliente: 'Client',
  'plural|{n} dispositivi': { one: '{n} device', other: '{n} devices' },
  'plural|{n} cavi': { one: '{n} cable', other: '{n} cables' },
  '{n} porta': '{n} port',
  '{n} porte': '{n} ports',
};

const JAPANESE: MessageTable = {
  'Foglio {0} di {1}': 'シート {0} / {1}',
  'Zona: {0}': 'ゾーン: {0}',
  Cliente: '顧客',
  Altro: '顧客',
  'plural|{n} dispositivi': { other: 'デバイス {n} 台' },
  'plural|{n} porte': { other: 'ポート {n} 個' },
};

// Arabic has six plural forms; "one" carries no count in this table.
const ARABIC: MessageTable = {
  'plural|{n} cavi': { one: 'كابل واحد', other: '{n} كابلات' },
};

afterEach(() => setTranslationRuntime({ languageId: 'it', table: null, english: {} }));

describe('PDF text back in English', () => {
  it.each([
    ['an exact text', 'ja', JAPANESE, '顧客', 'Client'],
    ['placeholders carry their values across', 'ja', JAPANESE, 'シート 3 / 12', 'Sheet 3 of 12'],
    ['a user value inside a placeholder stays as typed', 'ja', JAPANESE, 'ゾーン: Palco nord', 'Zone: Palco nord'],
    ['a plural form with its count', 'ja', JAPANESE, 'デバイス 5 台', '5 devices'],
    ['a counted phrase English writes as two plain texts', 'ja', JAPANESE, 'ポート 4 個', '4 ports'],
    ['a plural form without a count takes the smallest count of its form', 'ar', ARABIC, 'كابل واحد', '1 cable'],
    ['a user text in Latin letters is unchanged', 'ja', JAPANESE, 'Proiettore sala è pronto', 'Proiettore sala è pronto'],
    ['an unknown text in the script is left as it is', 'ja', JAPANESE, '未知のテキスト', '未知のテキスト'],
    ['texts joined by middle dots each read back, the longest run first', 'ja', JAPANESE, 'デバイス 5 台 · シート 2 / 3 · 顧客 · Palco', '5 devices · Sheet 2 of 3 · Client · Palco'],
    ['a joined text that is one entry reads back whole', 'ja', { ...JAPANESE, 'Zona {0} · {1}': 'ゾーン {0} · {1}' }, 'ゾーン A · B', 'Zone A · B'],
  ])('%s', (_name, languageId, table, drawn, expected) => {
    setTranslationRuntime({ languageId, table, english: ENGLISH });
    expect(backTranslateForPdf(drawn)).toBe(expected);
  });

  it('an Arabic text shown with its arrow turned reads back as the English with the arrow forward', () => {
    const english = { ...ENGLISH, 'Vai →': 'Go →', 'Tratta (zona → zona)': 'Run (zone → zone)' };
    setTranslationRuntime({ languageId: 'ar', table: { 'Vai →': 'انتقل →', 'Tratta (zona → zona)': 'المسار (منطقة → منطقة)' }, english });
    expect(toPdfText('انتقل ←')).toBe('Go ->');
    expect(toPdfText('المسار (منطقة ← منطقة)')).toBe('Run (zone -> zone)');
  });

  it('leaves every text alone in a language whose script the typeface has', () => {
    setTranslationRuntime({ languageId: 'ru', table: { Cliente: '顧客' }, english: ENGLISH });
    expect(backTranslateForPdf('顧客')).toBe('顧客');
  });
});

describe('toPdfText', () => {
  it.each([
    ['hyphens the face lacks', 'A\u2010B\u2011C\u2012D', 'A-B-C-D'],
    ['narrow no-break space', '10\u202Fmm', '10 mm'],
    ['arrows', 'Uscita → matrice ← ingresso', 'Uscita -> matrice <- ingresso'],
    ['accents, dashes and ellipsis stay', 'Città — perché…', 'Città — perché…'],
  ])('%s', (_name, input, expected) => {
    expect(toPdfText(input)).toBe(expected);
  });

  it('converts lists element by element and passes other values unchanged', () => {
    setTranslationRuntime({ languageId: 'ja', table: JAPANESE, english: ENGLISH });
    expect(toPdfText(['顧客', 'a→b', 7])).toEqual(['Client', 'a->b', 7]);
    expect(toPdfText(42)).toBe(42);
    expect(toPdfText(null)).toBeNull();
  });
});

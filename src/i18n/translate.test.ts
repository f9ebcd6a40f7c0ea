import { afterEach, describe, expect, it } from 'vitest';
import { fillPlaceholders, setTranslationRuntime, translate, translateInContext, translatePlural } from './translate';

const english = { 'Apri {0}': 'Open {0}', '{n} cavo': '{n} cable', '{n} cavi': '{n} cables', 'undo|Annulla': 'Undo', 'plural|{n} info': '{n} info' };
const german = { 'Apri {0}': '{0} öffnen', 'plural|{n} cavi': { one: '{n} Kabel', other: '{n} Kabel' } };

afterEach(() => setTranslationRuntime({ languageId: 'it', table: null, english: {} }));

describe('translate', () => {
  it('shows the Italian text when there is no table, filling parameters', () => {
    expect(translate('Apri {0}', ['progetto'])).toBe('Apri progetto');
  });

  it('falls back from the current table to English, then to Italian', () => {
    setTranslationRuntime({ languageId: 'de', table: { 'Salva': 'Speichern' }, english });
    expect(translate('Salva')).toBe('Speichern');
    expect(translate('Apri {0}', ['x'])).toBe('Open x');
    expect(translate('Non tradotto')).toBe('Non tradotto');
  });

  it('uses context keys only in context', () => {
    setTranslationRuntime({ languageId: 'en', table: english, english });
    expect(translateInContext('undo', 'Annulla')).toBe('Undo');
    expect(translate('Annulla')).toBe('Annulla');
  });
});

describe('fillPlaceholders', () => {
  it.each([
    ['Apri {0}', undefined, 'Apri {0}'],
    ['{a} e {b}', { a: 1 }, '1 e {b}'],
    ['{a} e {b}', { a: null, b: 'x' }, '{a} e x'],
    ['{0}{1}{0}', ['x', 'y'], 'xyx'],
  ])('fills %s', (template, params, expected) => {
    expect(fillPlaceholders(template, params)).toBe(expected);
  });
});

describe('translatePlural', () => {
  it('chooses the Italian form by whether the count is exactly 1', () => {
    expect(translatePlural(1, '{n} cavo', '{n} cavi')).toBe('1 cavo');
    expect(translatePlural(0, '{n} cavo', '{n} cavi')).toBe('0 cavi');
  });

  it('uses the plural key of the current table with its plural rule', () => {
    setTranslationRuntime({ languageId: 'de', table: german, english, pluralRule: (n) => (n === 1 ? 'one' : 'other') });
    expect(translatePlural(3, '{n} cavo', '{n} cavi')).toBe('3 Kabel');
  });

  it('gives the English plural of phrases whose Italian forms are the same', () => {
    setTranslationRuntime({ languageId: 'en', table: english, english: { ...english, '{n} info': '{n} info' } });
    expect(translatePlural(2, '{n} info', '{n} info')).toBe('2 info');
  });
});

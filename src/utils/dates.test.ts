import { afterEach, describe, expect, it } from 'vitest';
import { initialiseInterfaceLanguage } from '../i18n';
import { formatDate, formatDateForInput, formatSampleDate, parseIsoDate, parseTypedDate, resolveDateFormat } from './dates';

afterEach(() => initialiseInterfaceLanguage('it'));

describe('parseIsoDate', () => {
  it.each([
    ['2026-03-27', true],
    [' 2024-02-29 ', true],
    ['2100-02-29', false],
    ['2000-02-29', true],
    ['2026-04-31', false],
    ['0000-01-01', false],
    ['2026-3-27', false],
    ['2026-13-01', false],
  ])('%j is an ISO date: %s', (text, valid) => {
    expect(parseIsoDate(text) !== null).toBe(valid);
  });
});

describe('formatDate', () => {
  it.each([
    ['dd/mm/yyyy', '27/03/2026'],
    ['dd.mm.yyyy', '27.03.2026'],
    ['dd-mm-yyyy', '27-03-2026'],
    ['yyyy-mm-dd', '2026-03-27'],
    ['mm/dd/yyyy', '03/27/2026'],
    ['dd MMM yyyy', '27 mar 2026'],
    ['dd/mm/yy', '27/03/26'],
    ['unknown', '2026-03-27'],
  ])('renders %s in Italian', (format, expected) => {
    expect(formatSampleDate(format)).toBe(expected);
  });

  it.each([
    ['en', '27 Mar 2026'],
    ['de', '27 Mrz 2026'],
    ['ja', '27 Mar 2026'],
  ])('uses the month abbreviations of %s, else English', (language, expected) => {
    initialiseInterfaceLanguage(language);
    expect(formatDate('2026-03-27', 'dd MMM yyyy')).toBe(expected);
  });

  it('returns empty for empty and other texts unchanged', () => {
    expect(formatDate('', 'dd/mm/yyyy')).toBe('');
    expect(formatDate(null, 'dd/mm/yyyy')).toBe('');
    expect(formatDate('domani', 'dd/mm/yyyy')).toBe('domani');
    expect(formatDate('2026-02-30', 'dd/mm/yyyy')).toBe('2026-02-30');
  });

  it('resolves the format: explicit, then preference, then ISO', () => {
    expect(resolveDateFormat('dd.mm.yyyy', 'dd/mm/yy')).toBe('dd.mm.yyyy');
    expect(resolveDateFormat('bad', 'dd/mm/yy')).toBe('dd/mm/yy');
    expect(resolveDateFormat(undefined, 'bad')).toBe('yyyy-mm-dd');
  });
});

describe('typed dates', () => {
  it.each([
    ['it', '27/3/26', '2026-03-27'],
    ['it', '27.03.2026.', '2026-03-27'],
    ['de', '27. 3. 2026', '2026-03-27'],
    ['it', '2026.3.27', '2026-03-27'],
    ['fil', '2026.3.27', '2026-03-27'],
    ['fil', '27/3/26', null],
    ['fil', '3/27/26', '2026-03-27'],
    ['it', '31/02/2026', null],
    ['it', '27/3/026', null],
    ['it', '  ', ''],
    ['it', '2026-03-27', '2026-03-27'],
    ['it', 'ieri', null],
  ])('in %s, %j reads as %j', (language, typed, expected) => {
    initialiseInterfaceLanguage(language);
    expect(parseTypedDate(typed)).toBe(expected);
  });

  it.each([
    ['it', '27/03/2026'],
    ['hu', '2026.03.27'],
    ['fil', '03/27/2026'],
    ['nl', '27-03-2026'],
    ['ja', '2026/03/27'],
  ])('shows a stored date in the order of %s', (language, expected) => {
    initialiseInterfaceLanguage(language);
    expect(formatDateForInput('2026-03-27')).toBe(expected);
    expect(parseTypedDate(expected)).toBe('2026-03-27');
  });
});

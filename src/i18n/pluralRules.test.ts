import { describe, expect, it } from 'vitest';
import { LANGUAGES } from './languages';
import { pluralCategory } from './pluralRules';

// Whole counts that exercise every branch: small numbers, teens, hundreds and the millions rule.
const COUNTS = [
  ...Array.from({ length: 230 }, (_, n) => n),
  1000, 1001, 1002, 1011, 1021, 1100, 1_000_000, 2_000_000, 1_000_001, 1_100_000, 10_000_000,
];

describe('pluralCategory', () => {
  it.each(LANGUAGES.map((l) => [l.id, l.locale]))('agrees with the platform for whole counts in %s', (id, locale) => {
    const platform = new Intl.PluralRules(locale);
    const mismatches = COUNTS.filter((n) => pluralCategory(id, n) !== platform.select(n)).map(
      (n) => `${n}: ${pluralCategory(id, n)} vs ${platform.select(n)}`,
    );
    expect(mismatches).toEqual([]);
  });

  it.each([
    ['ru', 11, 'many'],
    ['ru', 21, 'one'],
    ['lv', 0, 'zero'],
    ['fr', 0, 'one'],
    ['it', 1_000_000, 'many'],
    ['it', 0, 'other'],
    ['ar', 102, 'other'],
    ['xx', 5, 'other'],
    ['en', 2.7, 'other'],
    ['en', -1, 'one'],
    ['pl', Number.NaN, 'other'],
  ] as const)('%s of %s is %s', (id, n, category) => {
    expect(pluralCategory(id, n)).toBe(category);
  });
});

// Cardinal plural rules of the interface languages, for whole counts only (the runtime never asks
// for fractions). Written out rather than asked of the platform so workers and old web views agree.
import type { PluralCategory } from './translate';

type Rule = (n: number) => PluralCategory;

const between = (x: number, lo: number, hi: number) => x >= lo && x <= hi;

const oneOther: Rule = (n) => (n === 1 ? 'one' : 'other');
const zeroOrOne: Rule = (n) => (n <= 1 ? 'one' : 'other');
const otherOnly: Rule = () => 'other';
const millionsMany = (n: number) => n !== 0 && n % 1_000_000 === 0;
const oneManyOther: Rule = (n) => (n === 1 ? 'one' : millionsMany(n) ? 'many' : 'other');
const brazilian: Rule = (n) => (n <= 1 ? 'one' : millionsMany(n) ? 'many' : 'other');
const french: Rule = (n) => (n === 0 || n === 1 ? 'one' : millionsMany(n) ? 'many' : 'other');
const slavicEast = (n: number, rest: PluralCategory): PluralCategory => {
  const d = n % 10;
  const dd = n % 100;
  if (d === 1 && dd !== 11) return 'one';
  if (between(d, 2, 4) && !between(dd, 12, 14)) return 'few';
  return rest;
};
const croatian: Rule = (n) => slavicEast(n, 'other');
const russian: Rule = (n) => slavicEast(n, 'many');
const czech: Rule = (n) => (n === 1 ? 'one' : between(n, 2, 4) ? 'few' : 'other');
const polish: Rule = (n) => (n === 1 ? 'one' : slavicEast(n, 'many') === 'few' ? 'few' : 'many');
const icelandic: Rule = (n) => (n % 10 === 1 && n % 100 !== 11 ? 'one' : 'other');
const lithuanian: Rule = (n) => {
  const d = n % 10;
  const teen = between(n % 100, 11, 19);
  if (d === 1 && !teen) return 'one';
  if (between(d, 2, 9) && !teen) return 'few';
  return 'other';
};
const latvian: Rule = (n) => {
  const d = n % 10;
  const dd = n % 100;
  if (d === 0 || between(dd, 11, 19)) return 'zero';
  if (d === 1 && dd !== 11) return 'one';
  return 'other';
};
const romanian: Rule = (n) => (n === 1 ? 'one' : n === 0 || between(n % 100, 1, 19) ? 'few' : 'other');
const slovenian: Rule = (n) => {
  const dd = n % 100;
  return dd === 1 ? 'one' : dd === 2 ? 'two' : dd === 3 || dd === 4 ? 'few' : 'other';
};
const irish: Rule = (n) =>
  n === 1 ? 'one' : n === 2 ? 'two' : between(n, 3, 6) ? 'few' : between(n, 7, 10) ? 'many' : 'other';
const maltese: Rule = (n) => {
  const dd = n % 100;
  if (n === 1) return 'one';
  if (n === 2) return 'two';
  if (n === 0 || between(dd, 3, 10)) return 'few';
  if (between(dd, 11, 19)) return 'many';
  return 'other';
};
const hebrew: Rule = (n) => (n === 1 ? 'one' : n === 2 ? 'two' : 'other');
const arabic: Rule = (n) => {
  const dd = n % 100;
  if (n === 0) return 'zero';
  if (n === 1) return 'one';
  if (n === 2) return 'two';
  if (between(dd, 3, 10)) return 'few';
  if (between(dd, 11, 99)) return 'many';
  return 'other';
};
const filipino: Rule = (n) => (between(n, 1, 3) || ![4, 6, 9].includes(n % 10) ? 'one' : 'other');

const RULES: Readonly<Record<string, Rule>> = {
  ...Object.fromEntries(
    ['bg', 'da', 'de', 'el', 'en', 'et', 'fi', 'hu', 'nb', 'nl', 'sq', 'sv', 'sw', 'tr'].map((id) => [id, oneOther]),
  ),
  fa: zeroOrOne,
  hi: zeroOrOne,
  ...Object.fromEntries(['id', 'ja', 'ko', 'ms', 'th', 'vi', 'zh-Hans', 'zh-Hant'].map((id) => [id, otherOnly])),
  'es-ES': oneManyOther,
  'es-419': oneManyOther,
  it: oneManyOther,
  'pt-PT': oneManyOther,
  'pt-BR': brazilian,
  fr: french,
  hr: croatian,
  bs: croatian,
  'sr-Cyrl': croatian,
  ru: russian,
  uk: russian,
  cs: czech,
  sk: czech,
  pl: polish,
  is: icelandic,
  mk: icelandic,
  lt: lithuanian,
  lv: latvian,
  ro: romanian,
  sl: slovenian,
  ga: irish,
  mt: maltese,
  he: hebrew,
  ar: arabic,
  fil: filipino,
};

/** The plural category of a count: its absolute value cut to a whole number decides. */
export function pluralCategory(languageId: string, count: number): PluralCategory {
  const rule = Object.prototype.hasOwnProperty.call(RULES, languageId) ? RULES[languageId] : undefined;
  if (!rule || !Number.isFinite(count)) return 'other';
  return rule(Math.trunc(Math.abs(count)));
}


import { describe, expect, it } from 'vitest';
import type { HelpFeature } from '../catalogue';
import { queryTerms, searchHelpFeatures, stem, stopWordCount, termMatch } from './search';
import { seededRandom } from '../../utils/seededRandom';

const feature = (id: string, fields: Partial<Pick<HelpFeature, 'title' | 'where' | 'text' | 'keywords'>>): HelpFeature => ({
  id, title: '', where: '', text: '', keywords: [], requires: [], destination: { scope: 'project' }, ...fields,
});

describe('query terms', () => {
  it.each([
    ['stop words only', 'un il di', []],
    ['one letter', 'x', []],
    ['one digit', '5', ['5']],
    ['plural and singular', 'cables cable', ['cabl']],
    ['accents folded', 'città citta', ['citt']],
    ['the worked example', 'Quali cavi passano nel rack?', ['cav', 'passan', 'rack']],
    ['only the first 200 characters', `${'x '.repeat(100)}porta`, []],
  ])('%s', (_, query, terms) => expect(queryTerms(query)).toEqual(terms));

  it('stems in two steps and keeps short words', () => {
    expect(['cavo', 'cavi', 'cables', 'porte', 'rack', 'bus'].map(stem)).toEqual(['cav', 'cav', 'cabl', 'port', 'rack', 'bus']);
    expect(stopWordCount()).toBe(177);
  });

  it('matches a prefix of at least four characters and half the length', () => {
    expect(termMatch('port', ['portat'])).toBe(0.7);
    expect(termMatch('cav', ['cavallo'])).toBe(0);
    expect(termMatch('port', ['portatil'])).toBe(0.7);
    expect(termMatch('port', ['portatilissim'])).toBe(0);
    expect(termMatch('port', ['x', 'port'])).toBe(1);
  });
});

describe('searching the catalogue', () => {
  it('scores a title and text match as 2.7 times the idf', async () => {
    const candidates = [feature('a.one', { title: 'rack', text: 'rack' }), feature('a.two', { where: 'altro' })];
    const result = await searchHelpFeatures('rack', candidates);
    expect(result.matches).toEqual([{ id: 'a.one', score: expect.closeTo(2.7 * Math.log(1 + 2 / 2), 10), scoreKind: 'lexical' }]);
  });

  it('lists a feature covering half the query weight, never one covering none', async () => {
    const candidates = [feature('a.zone', { keywords: ['zona'] }), feature('a.subnet', { keywords: ['subnet'] }), feature('a.none', { title: 'altro' })];
    const result = await searchHelpFeatures('zona subnet', candidates);
    expect(result.matches.map((m) => m.id)).toEqual(['a.zone', 'a.subnet']);
  });

  it('keeps catalogue order among equal scores, lists at most five, and cuts below 0.35 of the top', async () => {
    const same = Array.from({ length: 7 }, (_, i) => feature(`a.f${i}`, { title: 'switch' }));
    expect((await searchHelpFeatures('switch', same)).matches.map((m) => m.id)).toEqual(['a.f0', 'a.f1', 'a.f2', 'a.f3', 'a.f4']);
    const ranked = [feature('a.weak', { text: 'switch' }), feature('a.strong', { keywords: ['switch'], title: 'switch' }), feature('a.mid', { title: 'switch' })];
    // strong: 3 + 0.2 × 2.5 = 3.5; mid: 2.5; weak: 1, below 0.35 × 3.5.
    expect((await searchHelpFeatures('switch', ranked)).matches.map((m) => m.id)).toEqual(['a.strong', 'a.mid']);
  });

  it('answers empty for nothing to search and fails when aborted', async () => {
    expect(await searchHelpFeatures('il di', [feature('a.x', { title: 'x' })])).toEqual({ status: 'empty', matches: [] });
    expect(await searchHelpFeatures('rack', [])).toEqual({ status: 'empty', matches: [] });
    const controller = new AbortController();
    controller.abort();
    await expect(searchHelpFeatures('rack', [feature('a.x', { title: 'rack' })], controller.signal)).rejects.toMatchObject({ name: 'AbortError', message: 'Aborted' });
    const later = new AbortController();
    const pending = searchHelpFeatures('rack', [feature('a.x', { title: 'rack' })], later.signal);
    later.abort();
    await expect(pending).rejects.toMatchObject({ name: 'AbortError' });
  });
});

describe('the prefix match', () => {
  // The definition word for word, to hold the indexed lookup to it.
  const reference = (term: string, fieldTokens: readonly string[]) => {
    let best = 0;
    for (const token of fieldTokens) {
      if (token === term) return 1;
      const [shorter, longer] = token.length < term.length ? [token, term] : [term, token];
      if (shorter.length >= 4 && shorter.length * 2 >= longer.length && longer.startsWith(shorter)) best = 0.7;
    }
    return best;
  };
  it('agrees with the definition on random words over a small alphabet', () => {
    const random = seededRandom(11);
    const word = () => Array.from({ length: 1 + Math.floor(random() * 9) }, () => 'abc'[Math.floor(random() * 3)]).join('');
    for (let round = 0; round < 2_000; round += 1) {
      const tokens = Array.from({ length: Math.floor(random() * 6) }, word);
      const term = word();
      expect(termMatch(term, tokens), `${term} in ${tokens.join(',')}`).toBe(reference(term, tokens));
    }
  });
});

import { describe, expect, it } from 'vitest';
import { apiDocCatalogue } from './apiDocs';
import { renderDocs, searchDocs } from './searchDocs';

const names = (query: unknown) => searchDocs(query).map((e) => e.name);

describe('the API documentation', () => {
  it('holds 30 entries, every kind with its list and get', () => {
    expect(apiDocCatalogue).toHaveLength(30);
    expect(apiDocCatalogue.slice(0, 6).map((e) => e.name)).toEqual(['projects.list', 'projects.summary', 'devices.list', 'devices.get', 'cables.list', 'cables.get']);
    expect(apiDocCatalogue.find((e) => e.name === 'printAreas.list')?.description).toContain('the "sheets" of the printed output');
  });

  it.each<[string, unknown, string[]]>([
    ['an empty query', '', ['projects.list', 'projects.summary', 'devices.list', 'devices.get', 'cables.list']],
    ['punctuation only', '?!, ()', ['projects.list', 'projects.summary', 'devices.list', 'devices.get', 'cables.list']],
    ['a name', 'errors', ['errors']],
  ])('%s', (_name, query, expected) => {
    expect(names(query).slice(0, expected.length)).toEqual(expected);
  });

  it('scores "addDevice" lower-cased: the haystack point but not the keyword points', () => {
    expect(names('addDevice')).toEqual(['proposal operations']);
    const entry = (name: string, keywords: string, description: string) => ({ name, keywords, description, signature: '', example: '' });
    const catalogue = [entry('first', '', 'adds with adddevice'), entry('second', 'addDevice', '')];
    // Equal scores keep catalogue order; a keyword match would have put "second" first.
    expect(searchDocs('addDevice', 5, catalogue).map((e) => e.name)).toEqual(['first', 'second']);
  });

  it('scores a query of 25 words on its first 20', () => {
    const filler = Array.from({ length: 20 }, () => 'zzz');
    expect(names([...filler, 'console', 'log', 'limits', 'errors', 'search'].join(' '))).toEqual([]);
    expect(names(['console', ...filler.slice(1)].join(' '))).toEqual(['console.log']);
  });

  it('renders entries as Markdown and a fixed text when nothing matches', () => {
    expect(renderDocs(searchDocs('console'))).toBe(
      '## console.log\n```ts\nconsole.log(...args): void\n```\nCollected and returned with the result (capped at 64 KiB / 5000 calls).',
    );
    expect(renderDocs(searchDocs('qwertyuiop'))).toBe('No match. Try: devices, cables, summary, search, errors, limits.');
    const two = renderDocs(searchDocs('errors limits', 2));
    expect(two.split('\n\n## ')).toHaveLength(2);
    expect(two).toContain('Example:\n```js\ntry {');
  });
});

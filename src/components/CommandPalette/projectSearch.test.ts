import { describe, expect, it } from 'vitest';
import { buildProjectSearchIndex, rankSearchText, searchProject, searchProjectIndex, type SearchLists } from './projectSearch';

const lists: SearchLists = {
  devices: [
    { id: 'd1', label: 'SW-01 uplink', uniqueCode: 'SW-010' },
    { id: 'd2', label: 'Switch core', uniqueCode: 'SW-01', type: { name: 'Switch 24p', manufacturer: 'Acme' } },
    { id: 'd3', label: 'Display 10' },
    { id: 'd4', label: 'Display 2' },
  ],
  cableRows: [
    { connectionId: 'c1', cableCode: 'SW-01-1', sourceLabel: 'Switch core', destinationLabel: 'Display 2' },
    { connectionId: 'c1', cableCode: 'SW-01-1', sourceLabel: 'Switch core', destinationLabel: 'Display 10' },
    { connectionId: 'c2', sourceLabel: 'A', destinationLabel: 'B' },
  ],
  networkEntries: [
    { type: 'device', id: 'd2', title: 'Switch core', subtitle: 'eth0 · 10.0.0.5', texts: ['10.0.0.5', 'core-sw.local'] },
    { type: 'subnet', id: 's1', title: '10.0.0.0/24', subtitle: 'Rete uffici', texts: ['10.0.0.0/24'] },
  ],
  issues: [{ id: 'i1', number: 7, title: 'Cavo danneggiato', statusLabel: 'Aperta' }],
  lifecycle: { state: 'as_built', label: 'As built' },
};

describe('project search ranking', () => {
  it('puts the device whose unique code is the query first, above a label that merely starts with it', () => {
    const hits = searchProject('sw-01', 60, lists);
    expect(hits[0]).toMatchObject({ id: 'd2', score: -1 });
    expect(hits.map((h) => h.id)).toEqual(['d2', 'd1', 'c1']);
  });

  it('finds a device by an interface address and shows the interface subtitle', () => {
    const hits = searchProject('10.0.0.5', 60, lists);
    expect(hits[0]).toMatchObject({ type: 'device', id: 'd2', subtitle: 'eth0 · 10.0.0.5', score: -1 });
    expect(searchProject('switch core', 60, lists)[0].subtitle).toBe('SW-01 · Switch 24p');
  });

  it('sorts equal scores by type, then titles with numbers by their value', () => {
    const hits = searchProject({ ...lists, query: 'display' });
    expect(hits.map((h) => h.title)).toEqual(['Display 2', 'Display 10']);
  });

  it('groups cable rows into one entry per connection and names cables without a code', () => {
    const entries = buildProjectSearchIndex(lists).filter((e) => e.type === 'connection');
    expect(entries.map((e) => [e.title, e.subtitle])).toEqual([
      ['SW-01-1', 'Switch core → Display 2, Display 10'],
      ['(senza codice)', 'A → B'],
    ]);
  });

  it.each([['#7'], ['7'], ['danneggiato']])('finds an issue by %s', (query) => {
    expect(searchProject(query, 60, lists).some((h) => h.id === 'i1')).toBe(true);
  });

  it('finds the lifecycle phase by its state with a hyphen', () => {
    expect(searchProject('as-built', 60, lists)[0]).toMatchObject({ type: 'lifecycle', title: 'Fase: As built' });
  });

  it('gives nothing for a blank query and respects the limit', () => {
    const entries = buildProjectSearchIndex(lists);
    expect(searchProjectIndex(entries, '   ')).toEqual([]);
    expect(searchProjectIndex(entries, 'd', 2)).toHaveLength(2);
  });

  it.each([
    ['abc', 'abc', 0],
    ['abcd', 'abc', 1],
    ['xabc', 'abc', 2],
    ['ab', 'abc', null],
  ])('rankSearchText(%s, %s) = %s', (text, query, rank) => {
    expect(rankSearchText(text, query)).toBe(rank);
  });
});

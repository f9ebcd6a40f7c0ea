import { beforeEach, describe, expect, it } from 'vitest';
import { resetLibraryEntries, saveOverride } from '../../library/libraryEntries';
import { DEVICE_LIBRARY } from '../../library/deviceTypes';
import type { DeviceType } from '../../library/types';
import { categoryChoices, emptyResultText, firstCards, makerChoices, NO_FILTERS, paletteGroups, paletteTypes, type PaletteFilters } from './paletteModel';
import { syntheticTypes } from './testing/syntheticTypes';

const custom = (id: string, name: string, extra: Partial<DeviceType> = {}): DeviceType => ({ id, name, category: 'custom', manufacturer: 'Acme Test', width: 100, height: 60, color: '#123456', ru: 0, ports: [], ...extra });
const CUSTOM = [custom('c-10', 'Box 10'), custom('c-2', 'Box 2', { partNumber: 'TST-77' }), custom('c-zone', 'Area test', { category: 'zone' })];

const view = (filters: Partial<PaletteFilters>, types = paletteTypes(CUSTOM)) =>
  paletteGroups(types, { ...NO_FILTERS, ...filters }).map((g) => [g.label, g.types.map((t) => t.id)]);

beforeEach(() => resetLibraryEntries());

describe('palette groups', () => {
  it.each<[string, Partial<PaletteFilters>, Array<[string, string[]]>]>([
    ['a name, any case, trimmed', { query: '  sWITCH 24 ' }, [['Rete', ['switch-24p']]]],
    ['a maker', { query: 'starlink' }, [['Rete', ['starlink-dish', 'starlink-router']]]],
    ['a model', { query: 'as4625' }, [['Rete', ['imp-net-0550']]]],
    ['a custom part number; custom boxes in natural order', { query: 'box' }, [['Personalizzati', ['c-2', 'c-10']]]],
    ['a part number', { query: 'tst-77' }, [['Personalizzati', ['c-2']]]],
    ['category and maker together', { category: 'networking', maker: 'Starlink' }, [['Rete', ['starlink-dish', 'starlink-router']]]],
    ['a category with a query', { category: 'zone', query: 'a' }, [['Zone / Segnaposto', ['c-zone', 'zone-generic']]]],
    ['a maker that the category lacks', { category: 'av', maker: 'Starlink' }, []],
  ])('by %s', (_name, filters, expected) => {
    expect(view(filters)).toEqual(expected);
  });

  it('orders groups by label and finds every built-in networking product by its part-number prefix in lower case', () => {
    expect(view({}).map(([label]) => label)).toEqual(['Audio/Video', 'Personalizzati', 'Rete', 'Zone / Segnaposto']);
    const networking = DEVICE_LIBRARY.filter((t) => t.category === 'networking').map((t) => t.id).sort();
    const found = paletteGroups(paletteTypes([]), { ...NO_FILTERS, query: 'qrl-net-' }).flatMap((g) => g.types.map((t) => t.id));
    expect(found.sort()).toEqual(networking);
  });

  it('shows built-in types with the scope override and never a custom type that reuses a built-in id', () => {
    saveOverride('router-4g', { name: 'Router di sede' });
    const types = paletteTypes([custom('router-4g', 'Impostor')]);
    expect(types.filter((t) => t.id === 'router-4g').map((t) => t.name)).toEqual(['Router di sede']);
  });

  it('offers the present categories by label and the makers sorted', () => {
    const types = paletteTypes(CUSTOM);
    expect(categoryChoices(types).map((c) => c.label)).toEqual(['Audio/Video', 'Personalizzati', 'Rete', 'Zone / Segnaposto']);
    expect(makerChoices(types)).toEqual(['Acme Test', 'Edge Core', 'Focal-JMlab', 'Generic', 'Starlink']);
  });

  it.each<[Partial<PaletteFilters>, string]>([
    [{ query: 'zzz', maker: 'Generic' }, 'Nessun dispositivo trovato per "zzz" con i filtri selezionati.'],
    [{ category: 'av', maker: 'Starlink' }, 'Nessun dispositivo trovato con i filtri selezionati.'],
    [{ query: ' zzz ' }, 'Nessun dispositivo trovato per "zzz".'],
    [{}, 'Nessun dispositivo trovato.'],
  ])('an empty result with %o reads its text', (filters, text) => {
    expect(emptyResultText({ ...NO_FILTERS, ...filters })).toBe(text);
  });
});

describe('palette paging', () => {
  it('cuts the groups after the first cards', () => {
    const groups = paletteGroups(paletteTypes(syntheticTypes(1649)), NO_FILTERS);
    expect(groups.reduce((n, g) => n + g.types.length, 0)).toBe(1668);
    const first = firstCards(groups, 120);
    expect(first.reduce((n, g) => n + g.types.length, 0)).toBe(120);
    expect(first[first.length - 1].types.length).toBeLessThanOrEqual(groups[first.length - 1].types.length);
    expect(firstCards(groups, 5000)).toEqual(groups);
  });
});

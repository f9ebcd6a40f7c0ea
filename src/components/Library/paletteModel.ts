// What the library palette shows for a query, a category and a maker: the types grouped by
// category, the choices of both filters, the page of cards and the text of an empty result.
import { translate } from '../../i18n';
import { categoryLabel } from '../../library/categories';
import { DEVICE_LIBRARY, getLiveDeviceType, isBaseType } from '../../library/deviceTypes';
import { getLibraryVersion } from '../../library/libraryEntries';
import type { DeviceType } from '../../library/types';
import { naturalCompare } from '../../utils/naturalOrder';

export const PALETTE_PAGE_SIZE = 120;

export interface PaletteFilters {
  query: string;
  /** A category id; empty for every category. */
  category: string;
  /** A maker; empty for every maker. */
  maker: string;
}

export const NO_FILTERS: PaletteFilters = Object.freeze({ query: '', category: '', maker: '' });

export interface PaletteGroup {
  category: string;
  label: string;
  types: DeviceType[];
}

let lastTypes: { custom: ReadonlyArray<DeviceType>; version: number; types: DeviceType[] } | null = null;

/**
 * The built-in types as the scope resolves them, then the scope's custom types; the same array
 * while the library is unchanged, so that what is derived from it is made once.
 */
export function paletteTypes(customTypes: ReadonlyArray<DeviceType>): DeviceType[] {
  const version = getLibraryVersion();
  if (lastTypes && lastTypes.custom === customTypes && lastTypes.version === version) return lastTypes.types;
  const builtins = DEVICE_LIBRARY.map((type) => getLiveDeviceType(type.id) ?? type);
  const types = [...builtins, ...customTypes.filter((type) => !isBaseType(type.id))];
  lastTypes = { custom: customTypes, version, types };
  return types;
}

/** Results kept per list of types (lists are never changed in place). */
function perList<T>(derive: (types: ReadonlyArray<DeviceType>) => T): (types: ReadonlyArray<DeviceType>) => T {
  const cache = new WeakMap<ReadonlyArray<DeviceType>, T>();
  return (types) => {
    let value = cache.get(types);
    if (value === undefined) {
      value = derive(types);
      cache.set(types, value);
    }
    return value;
  };
}

// Sorting by name once per list keeps every filtered group in order without sorting it again.
const byName = perList((types) => [...types].sort((a, b) => naturalCompare(a.name, b.name)));

const categoryOf = (type: DeviceType): string => (typeof type.category === 'string' && type.category !== '' ? type.category : 'custom');

// Types are immutable records: the lower-cased search text is made once per record.
const searchTexts = new WeakMap<DeviceType, string>();
function searchText(type: DeviceType): string {
  let text = searchTexts.get(type);
  if (text === undefined) {
    text = [type.name, type.partNumber, type.manufacturer, type.model].map((field) => (typeof field === 'string' ? field.toLowerCase() : '')).join('\u0000');
    searchTexts.set(type, text);
  }
  return text;
}

/** The trimmed query, lower-cased, is found in the name, part number, maker or model. */
export function matchesQuery(type: DeviceType, query: string): boolean {
  const needle = query.trim().toLowerCase();
  return needle === '' || searchText(type).includes(needle);
}

const byLabel = (a: { label: string }, b: { label: string }) => naturalCompare(a.label, b.label);

export const categoryChoices = perList((types): Array<{ id: string; label: string }> => {
  const ids = new Set(types.map(categoryOf));
  return [...ids].map((id) => ({ id, label: categoryLabel(id) })).sort(byLabel);
});

export const makerChoices = perList((types): string[] => {
  const makers = new Set<string>();
  for (const type of types) if (typeof type.manufacturer === 'string' && type.manufacturer.trim() !== '') makers.add(type.manufacturer);
  return [...makers].sort((a, b) => a.localeCompare(b));
});

export function paletteGroups(types: ReadonlyArray<DeviceType>, filters: PaletteFilters): PaletteGroup[] {
  const byCategory = new Map<string, DeviceType[]>();
  for (const type of byName(types)) {
    const category = categoryOf(type);
    if (filters.category !== '' && category !== filters.category) continue;
    if (filters.maker !== '' && type.manufacturer !== filters.maker) continue;
    if (!matchesQuery(type, filters.query)) continue;
    const list = byCategory.get(category);
    if (list) list.push(type);
    else byCategory.set(category, [type]);
  }
  return [...byCategory]
    .map(([category, list]) => ({ category, label: categoryLabel(category), types: list }))
    .sort(byLabel);
}

export const countTypes = (groups: ReadonlyArray<PaletteGroup>): number => groups.reduce((sum, group) => sum + group.types.length, 0);

/** The first `count` cards, group by group; groups left without cards are dropped. */
export function firstCards(groups: ReadonlyArray<PaletteGroup>, count: number): PaletteGroup[] {
  const shown: PaletteGroup[] = [];
  let left = count;
  for (const group of groups) {
    if (left <= 0) break;
    shown.push(group.types.length <= left ? group : { ...group, types: group.types.slice(0, left) });
    left -= group.types.length;
  }
  return shown;
}

export function emptyResultText(filters: PaletteFilters): string {
  const query = filters.query.trim();
  const filtered = filters.category !== '' || filters.maker !== '';
  if (query !== '' && filtered) return translate('Nessun dispositivo trovato per "{0}" con i filtri selezionati.', [query]);
  if (filtered) return translate('Nessun dispositivo trovato con i filtri selezionati.');
  if (query !== '') return translate('Nessun dispositivo trovato per "{0}".', [query]);
  return translate('Nessun dispositivo trovato.');
}

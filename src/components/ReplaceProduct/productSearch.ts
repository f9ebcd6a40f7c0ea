// Finding a second product of the library by name, maker, model or part number, and how a product
// is named in such a list.
import type { DeviceType } from '../../library/types';

export const PRODUCT_SEARCH_MIN_CHARS = 2;
export const PRODUCT_SEARCH_LIMIT = 30;

export type ProductSearchResult =
  | { kind: 'too-short' }
  | { kind: 'found'; types: DeviceType[]; truncated: boolean };

const fieldText = (value: unknown) => (typeof value === 'string' ? value : '');

/** The products (among `types`, those `eligible` lets through) whose name, maker, model and part number contain the query. */
export function searchProducts(types: ReadonlyArray<DeviceType>, query: string, eligible: (type: DeviceType) => boolean): ProductSearchResult {
  const needle = query.trim().toLowerCase();
  if (needle.length < PRODUCT_SEARCH_MIN_CHARS) return { kind: 'too-short' };
  const found: DeviceType[] = [];
  for (const type of types) {
    if (!eligible(type)) continue;
    const haystack = [type.name, type.manufacturer, type.model, type.partNumber].map(fieldText).join(' ').toLowerCase();
    if (!haystack.includes(needle)) continue;
    if (found.length === PRODUCT_SEARCH_LIMIT) return { kind: 'found', types: found, truncated: true };
    found.push(type);
  }
  return { kind: 'found', types: found, truncated: false };
}

/** Maker and model (or name) joined by " · ", or the name alone when the maker is unknown. */
export function productName(type: Pick<DeviceType, 'name' | 'manufacturer' | 'model'>): string {
  const maker = fieldText(type.manufacturer).trim();
  const model = fieldText(type.model).trim() || fieldText(type.name);
  return maker ? `${maker} · ${model}` : fieldText(type.name);
}

/** A line of a product list: its name and, when it has one, its part number. */
export function productChoiceLabel(type: Pick<DeviceType, 'name' | 'manufacturer' | 'model' | 'partNumber'>): string {
  const partNumber = fieldText(type.partNumber).trim();
  return partNumber ? `${productName(type)} · ${partNumber}` : productName(type);
}

// Canonical JSON: object keys sorted at every level, the input of every content digest, so that
// member order and indentation never change a digest.

// JavaScript lists integer-like keys first whatever the insertion order, so an object holding
// one cannot be re-ordered by copying; those rare documents take the slower writer.
const INDEX_LIKE_KEY = /^(?:0|[1-9]\d*)$/;

export function canonicalJson(value: unknown): string {
  let indexLikeKeys = false;
  // Records of one list mostly share their members' order: the sorted order of the last shape
  // is kept, and a record already in order is written as it is.
  let lastKeys: string[] | null = null;
  let lastSorted: string[] = [];
  let lastInOrder = false;
  // The native writer with a sorting replacer is several times faster than a hand-written one.
  const text = JSON.stringify(value, (_key, item: unknown) => {
    if (item === null || typeof item !== 'object' || Array.isArray(item)) return item;
    const record = item as Record<string, unknown>;
    const keys = Object.keys(record);
    if (!lastKeys || !sameKeys(keys, lastKeys)) {
      lastKeys = keys;
      lastSorted = keys.slice().sort();
      lastInOrder = sameKeys(keys, lastSorted);
      if (!indexLikeKeys && keys.some((key) => INDEX_LIKE_KEY.test(key))) indexLikeKeys = true;
    }
    if (lastInOrder) return record;
    const sorted: Record<string, unknown> = {};
    for (const key of lastSorted) sorted[key] = record[key];
    return sorted;
  });
  if (indexLikeKeys) return orderedJson(value);
  return text ?? 'null';
}

function orderedJson(value: unknown): string {
  if (value === null || typeof value !== 'object') return JSON.stringify(value) ?? 'null';
  const withToJson = value as { toJSON?: () => unknown };
  if (typeof withToJson.toJSON === 'function') return orderedJson(withToJson.toJSON());
  if (Array.isArray(value)) {
    return `[${value.map((item) => (item === undefined || typeof item === 'function' || typeof item === 'symbol' ? 'null' : orderedJson(item))).join(',')}]`;
  }
  const record = value as Record<string, unknown>;
  const members = Object.keys(record)
    .filter((key) => record[key] !== undefined && typeof record[key] !== 'function' && typeof record[key] !== 'symbol')
    .sort()
    .map((key) => `${JSON.stringify(key)}:${orderedJson(record[key])}`);
  return `{${members.join(',')}}`;
}

/**
 * Whether two values have the same canonical JSON, without writing either: member order and
 * members with no value do not matter. Library syncs compare thousands of records per pass, so
 * plain JSON data is walked directly; anything with its own JSON form takes the slow path.
 */
export function canonicalEqual(a: unknown, b: unknown): boolean {
  if (a === b) return true;
  const typeA = typeof a;
  if (typeA === typeof b && (typeA === 'string' || typeA === 'boolean')) return false;
  const ta = jsonKind(a);
  const tb = jsonKind(b);
  if (ta === 'other' || tb === 'other') return canonicalJson(a) === canonicalJson(b);
  if (ta !== tb) return false;
  if (ta === 'null') return true;
  if (ta === 'array') {
    const x = a as unknown[];
    const y = b as unknown[];
    if (x.length !== y.length) return false;
    for (let i = 0; i < x.length; i += 1) if (!canonicalEqual(arrayItem(x[i]), arrayItem(y[i]))) return false;
    return true;
  }
  if (ta === 'object') {
    const x = a as Record<string, unknown>;
    const y = b as Record<string, unknown>;
    const keysX = Object.keys(x);
    const keysY = Object.keys(y);
    // A record compared with an earlier copy of itself has its members in the same order.
    if (sameKeys(keysX, keysY)) {
      for (const key of keysX) {
        const valueX = x[key];
        const valueY = y[key];
        if (hasJsonValue(valueX) !== hasJsonValue(valueY) || !canonicalEqual(valueX, valueY)) return false;
      }
      return true;
    }
    let counted = 0;
    for (const key of keysX) {
      if (!hasJsonValue(x[key])) continue;
      counted += 1;
      if (!Object.prototype.hasOwnProperty.call(y, key) || !canonicalEqual(x[key], y[key])) return false;
    }
    for (const key of keysY) if (hasJsonValue(y[key])) counted -= 1;
    return counted === 0;
  }
  if (ta === 'number') return jsonNumber(a as number) === jsonNumber(b as number);
  return false;
}

function sameKeys(x: string[], y: string[]): boolean {
  if (x.length !== y.length) return false;
  for (let i = 0; i < x.length; i += 1) if (x[i] !== y[i]) return false;
  return true;
}

type JsonKind = 'null' | 'boolean' | 'number' | 'string' | 'array' | 'object' | 'other';

function jsonKind(value: unknown): JsonKind {
  if (value === null || value === undefined) return 'null';
  switch (typeof value) {
    case 'boolean':
      return 'boolean';
    case 'number':
      return Number.isFinite(value) ? 'number' : 'null';
    case 'string':
      return 'string';
    case 'object':
      if (Array.isArray(value)) return 'array';
      return typeof (value as { toJSON?: unknown }).toJSON === 'function' ? 'other' : 'object';
    default:
      return 'other';
  }
}

const hasJsonValue = (value: unknown): boolean => value !== undefined && typeof value !== 'function' && typeof value !== 'symbol';
const arrayItem = (value: unknown): unknown => (hasJsonValue(value) ? value : null);
// -0 writes as 0 in JSON.
const jsonNumber = (value: number): number => (value === 0 ? 0 : value);

// Canonical JSON: object keys sorted at every level, the input of every content digest, so that
// member order and indentation never change a digest.

// JavaScript lists integer-like keys first whatever the insertion order, so an object holding
// one cannot be re-ordered by copying; those rare documents take the slower writer.
const INDEX_LIKE_KEY = /^(?:0|[1-9]\d*)$/;

export function canonicalJson(value: unknown): string {
  let indexLikeKeys = false;
  // The native writer with a sorting replacer is several times faster than a hand-written one.
  const text = JSON.stringify(value, (_key, item: unknown) => {
    if (item === null || typeof item !== 'object' || Array.isArray(item)) return item;
    const record = item as Record<string, unknown>;
    const keys = Object.keys(record).sort();
    const sorted: Record<string, unknown> = {};
    for (const key of keys) {
      if (!indexLikeKeys && INDEX_LIKE_KEY.test(key)) indexLikeKeys = true;
      sorted[key] = record[key];
    }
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

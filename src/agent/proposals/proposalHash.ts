// The text proposal fingerprints are taken of. Unlike the storage writer, a member without a JSON
// value is written as null rather than dropped: a fingerprint stands for every member a record
// names, so a member left unset must read the same as one set to null, never vanish.
import { sha256Hex } from '../consents/tokens';

export function proposalCanonicalJson(value: unknown): string {
  if (Array.isArray(value)) return `[${value.map(proposalCanonicalJson).join(',')}]`;
  if (typeof value === 'object' && value !== null) {
    // Default sort compares UTF-16 code units, which is the order the fingerprint is defined in.
    const names = Object.keys(value).sort();
    const members = names.map((name) => `${JSON.stringify(name)}:${proposalCanonicalJson((value as Record<string, unknown>)[name])}`);
    return `{${members.join(',')}}`;
  }
  const text = JSON.stringify(value);
  return text === undefined ? 'null' : text;
}

/** 64 lower-case hex digits: SHA-256 of the canonical JSON of the value. */
export const proposalHash = (value: unknown): Promise<string> => sha256Hex(proposalCanonicalJson(value));

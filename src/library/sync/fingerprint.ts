// Tombstone fingerprints: a short hash of the canonical JSON of deleted data, so that a version
// the cloud deleted is recognised when it comes back (from a backup, another device) without
// keeping the deleted data itself.
import { canonicalJson } from '../../storage/canonicalJson';

/** cyrb53: a 53-bit string hash, seeded; the value fits a double exactly. */
export function cyrb53(text: string, seed = 0): number {
  let h1 = 0xdeadbeef ^ seed;
  let h2 = 0x41c6ce57 ^ seed;
  for (let i = 0; i < text.length; i += 1) {
    const ch = text.charCodeAt(i);
    h1 = Math.imul(h1 ^ ch, 2654435761);
    h2 = Math.imul(h2 ^ ch, 1597334677);
  }
  h1 = Math.imul(h1 ^ (h1 >>> 16), 2246822507) ^ Math.imul(h2 ^ (h2 >>> 13), 3266489909);
  h2 = Math.imul(h2 ^ (h2 >>> 16), 2246822507) ^ Math.imul(h1 ^ (h1 >>> 13), 3266489909);
  return 4294967296 * (2097151 & h2) + (h1 >>> 0);
}

export const fingerprintOfText = (canonicalText: string): string => cyrb53(canonicalText, 0).toString(36);

export const tombstoneFingerprint = (data: unknown): string => fingerprintOfText(canonicalJson(data));

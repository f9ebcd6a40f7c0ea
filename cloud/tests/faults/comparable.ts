// Two copies of a project agree when their records agree, whatever order their lists are in.
import { canonicalJson } from '../../../src/storage/canonicalJson';
import { ENTITY_COLLECTIONS } from '../../../src/storage/cloud/patches';

const LISTS = new Set(Object.values(ENTITY_COLLECTIONS));

/** The project as text: keys sorted at every level (the cloud stores objects with its own key order), record lists ordered by id. */
export function comparableBundle(bundle: Readonly<Record<string, unknown>>): string {
  const out: Record<string, unknown> = {};
  for (const key of Object.keys(bundle).sort()) {
    const value = bundle[key];
    out[key] = LISTS.has(key) && Array.isArray(value) ? [...value].sort((a, b) => String((a as { id: string }).id).localeCompare(String((b as { id: string }).id))) : value;
  }
  return canonicalJson(out);
}

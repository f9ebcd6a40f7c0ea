// Records the bundle derives when it is built rather than through an edit: the snapshots of the
// library types the project uses. A change of those shows up only in the built bundle, so it is
// compared with the last one the outbox accounted for and marked like any edit.
import { canonicalJson } from '../canonicalJson';
import { markEntityDeleted, markEntityDirty, outboxLocalId } from './outbox';

let baseline: { localId: string | null; records: Map<string, string> } | null = null;

function fingerprints(bundle: Readonly<Record<string, unknown>> | null): Map<string, string> {
  const records = new Map<string, string>();
  const list = bundle && Array.isArray(bundle.deviceTypeFallbacks) ? bundle.deviceTypeFallbacks : [];
  for (const record of list) {
    if (record && typeof record === 'object' && typeof (record as { id?: unknown }).id === 'string') {
      records.set((record as { id: string }).id, canonicalJson(record));
    }
  }
  return records;
}

/** The outbox now accounts for this bundle's derived records (a project opened, merged or replaced). */
export function resetDerivedBaseline(bundle: Readonly<Record<string, unknown>> | null): void {
  baseline = { localId: outboxLocalId(), records: fingerprints(bundle) };
}

/** Marks derived records that differ from the baseline; the first bundle seen becomes the baseline. */
export function trackDerivedEntities(bundle: Readonly<Record<string, unknown>>): void {
  const localId = outboxLocalId();
  const current = fingerprints(bundle);
  if (!baseline || baseline.localId !== localId) {
    baseline = { localId, records: current };
    return;
  }
  for (const [id, text] of current) if (baseline.records.get(id) !== text) markEntityDirty({ type: 'device_type_fallback', id });
  for (const id of baseline.records.keys()) if (!current.has(id)) markEntityDeleted({ type: 'device_type_fallback', id });
  baseline = { localId, records: current };
}

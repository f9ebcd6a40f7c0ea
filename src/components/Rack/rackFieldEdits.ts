// Typing in a rack's name or number fields writes the rack at every keystroke, and the whole edit
// of one field (from focus to blur) is one undo step. Racks live in the catalogue store, outside
// the project document, so the write goes through the project step that carries store records
// with what stood before them: undo restores the rack as it was when the field was entered.
import { getRacks, type Rack } from '../../project/catalogue/stores';
import { commitCadTransaction, createCadTransaction, recordStoreUpsert, type ApplyCadTransaction } from '../DeviceLayout/cad/transaction';

export type RackFieldPatch = Partial<Pick<Rack, 'name' | 'totalU' | 'outletsPerStrip'>>;

export const RACK_UNITS_MIN = 1;
export const RACK_UNITS_MAX = 60;

/** The patch as the rack may hold it, or null when the typed text gives nothing to write yet. */
export function normalizeRackFieldPatch(patch: RackFieldPatch): RackFieldPatch | null {
  const out: RackFieldPatch = {};
  if ('name' in patch) {
    const name = typeof patch.name === 'string' ? patch.name.trim() : '';
    if (name) out.name = name;
  }
  if ('totalU' in patch) {
    const units = Number(patch.totalU);
    if (Number.isFinite(units)) out.totalU = Math.min(RACK_UNITS_MAX, Math.max(RACK_UNITS_MIN, Math.round(units)));
  }
  if ('outletsPerStrip' in patch) {
    const outlets = Number(patch.outletsPerStrip);
    if (Number.isFinite(outlets)) out.outletsPerStrip = Math.max(1, Math.round(outlets));
  }
  return Object.keys(out).length ? out : null;
}

/**
 * Writes the fields of one rack as an undoable step; steps of the same `editId` join one step.
 * Returns whether anything was written.
 */
export function writeRackFields(rackId: string, patch: RackFieldPatch, apply: ApplyCadTransaction, editId: string | null): boolean {
  const rack = getRacks().find((r) => r.id === rackId);
  const normalized = normalizeRackFieldPatch(patch);
  if (!rack || !normalized) return false;
  const changed = (Object.keys(normalized) as (keyof RackFieldPatch)[]).some((k) => !Object.is(rack[k], normalized[k]));
  if (!changed) return false;
  const t = createCadTransaction();
  recordStoreUpsert(t, 'rack', { ...rack, ...normalized });
  return commitCadTransaction(t, apply, '', editId) !== null;
}

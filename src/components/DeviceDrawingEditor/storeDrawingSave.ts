// Saving a placed device's or a rack accessory's drawing into the open project. The store may
// refuse the write (a project opened read-only, an object a colleague removed meanwhile): the
// editor then says why and keeps its changes, instead of showing "Salvato" over a drawing that was
// never written.
import { translate } from '../../i18n';
import type { ProjectState } from '../../project/records';
import type { ProjectStoreApi } from '../../project/store';
import { canonicalEqual } from '../../storage/canonicalJson';

type Store = Pick<ProjectStoreApi, 'canEdit' | 'dispatch'>;

/** The project objects that carry a drawing of their own, and the action that writes it. */
const DRAWING_OWNERS = {
  device: { action: 'SET_DEVICE_STYLE', records: (state: ProjectState) => state.devices },
  accessory: { action: 'SET_RACK_ACCESSORY_STYLE', records: (state: ProjectState) => state.rackAccessories },
} as const;

/** Writes a drawing patch; null once the object holds it, else the text of the refusal. */
export function saveProjectDrawing(store: Store, kind: keyof typeof DRAWING_OWNERS, id: string, patch: Record<string, unknown>): string | null {
  const refused = translate('Non hai i permessi per modificare questo progetto.');
  if (!store.canEdit) return refused;
  const owner = DRAWING_OWNERS[kind];
  const after: ProjectState = store.dispatch({ type: owner.action, id, patch });
  const written = (owner.records(after) as ReadonlyArray<{ id: string }>).find((record) => record.id === id) as unknown as Record<string, unknown> | undefined;
  if (!written) return translate('Dispositivo o accessorio non trovato.');
  // The only other refusal is the user's role in the project.
  return Object.entries(patch).every(([field, value]) => canonicalEqual(written[field], value)) ? null : refused;
}

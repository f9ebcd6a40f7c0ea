// Saving a placed device's drawing into the open project. The store may refuse the write (a project
// opened read-only, a device a colleague removed meanwhile): the editor then says why and keeps its
// changes, instead of showing "Salvato" over a drawing that was never written.
import { translate } from '../../i18n';
import type { ProjectState } from '../../project/records';
import type { ProjectStoreApi } from '../../project/store';
import { canonicalEqual } from '../../storage/canonicalJson';

type Store = Pick<ProjectStoreApi, 'canEdit' | 'dispatch'>;

/** Writes a device's drawing patch; null once the device holds it, else the text of the refusal. */
export function saveDeviceDrawing(store: Store, deviceId: string, patch: Record<string, unknown>): string | null {
  const refused = translate('Non hai i permessi per modificare questo progetto.');
  if (!store.canEdit) return refused;
  const after: ProjectState = store.dispatch({ type: 'SET_DEVICE_STYLE', id: deviceId, patch });
  const device = after.devices.find((d) => d.id === deviceId) as unknown as Record<string, unknown> | undefined;
  if (!device) return translate('Dispositivo o accessorio non trovato.');
  // The only other refusal is the user's role in the project.
  return Object.entries(patch).every(([field, value]) => canonicalEqual(device[field], value)) ? null : refused;
}

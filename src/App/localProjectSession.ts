// Opening and leaving projects over the local project store of the signed-in account. The open
// project's own save goes through autosave, so its session marker and retry ladder see it.
import { hydrateCatalogueStores } from '../project/catalogue/stores';
import {
  beginProjectHydration,
  endProjectHydration,
  flushLocalSave,
  getLocalSaveError,
  getPersistenceState,
  getProjectMeta,
  loadProjectBundle,
  persistBlockReason,
  saveProjectBundle,
} from '../storage';
import { translate } from '../i18n';
import type { ProjectSessionServices } from './projectSession';

async function saveOpenProject(id: string, bundle: Readonly<Record<string, unknown>>): Promise<void> {
  if (getPersistenceState().localId !== id) {
    await saveProjectBundle(id, bundle);
    return;
  }
  if (await flushLocalSave()) return;
  const error = getLocalSaveError();
  // No error means the guard held the write back; the last saved copy stands.
  if (error) throw new Error(error.message || translate('Salvataggio locale non riuscito.'));
}

export const localProjectSession: ProjectSessionServices = {
  getProjectMeta: async (id) => (await getProjectMeta(id)) ?? null,
  loadProjectBundle: (id) => loadProjectBundle(id),
  saveProjectBundle: saveOpenProject,
  beginProjectHydration: (id) => void beginProjectHydration(id),
  endProjectHydration,
  persistBlockReason: (id) => persistBlockReason(id),
  replaceCatalogueStores: (bundle) => hydrateCatalogueStores(bundle),
};

// The last step of an import: new types into the library, then a new local project with the
// zones, floors and devices of the plan. Nothing is rolled back: types already written stay, and
// the import can simply run again.
import { translate } from '../../../i18n';
import { getLiveDeviceType } from '../../../library/deviceTypes';
import { computeTypeFallbacks } from '../../../project/typeFallbacks';
import { createProject, emptyProjectBundle } from '../../../storage';
import type { ImportLibrary } from './importLibrary';
import { buildImportedProject } from './importedProject';
import type { ImportPlan } from './importPlan';

export interface ImportRequest {
  plan: ImportPlan;
  name: string;
  libraryScope?: string | null;
  carryFromScope?: string | null;
  library: ImportLibrary;
}

export async function createImportedProject({ plan, name, libraryScope, carryFromScope, library }: ImportRequest): Promise<string> {
  if (!libraryScope) throw new Error(translate('Destinazione della libreria non specificata: importazione annullata.'));

  const present = new Set<string>();
  if (carryFromScope && carryFromScope !== libraryScope && library.carryOverLibrary) {
    await library.syncLibrary?.().catch(() => undefined);
    const typeIds = [...new Set(plan.deviceInstances.map((instance) => instance.typeId))];
    const carried = await library.carryOverLibrary({ typeIds, sourceScope: carryFromScope, destScope: libraryScope });
    for (const id of carried.presentTypeIds) present.add(id);
  }
  const newTypes = plan.newDeviceTypes.filter((type) => !present.has(type.id));
  if (newTypes.length > 0) await library.recordImportedTypes(newTypes, libraryScope);

  const { zones, floors, devices } = buildImportedProject(plan);
  const newTypeById = new Map(plan.newDeviceTypes.map((type) => [type.id, type]));
  const bundle = emptyProjectBundle();
  bundle.zones = zones;
  bundle.floors = floors;
  bundle.devices = devices;
  // The project keeps its own copy of every type it uses, as a saved project does.
  bundle.deviceTypeFallbacks = computeTypeFallbacks({
    devices,
    connections: [],
    kitInstances: [],
    currentFallbacks: [],
    resolveLiveType: (id) => newTypeById.get(id) ?? getLiveDeviceType(id),
  });
  return createProject(name.trim() || translate('Progetto importato'), bundle);
}

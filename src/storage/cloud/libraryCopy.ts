// "Copia libreria" as the page runs it: the project's bundles read as a move reads them, the
// device library's carry-over between two scopes, and this device's pending library changes sent
// first so that the source scope in the cloud is complete.
import { syncLibrary } from '../../library/sync/librarySync';
import type { CarryOverPlan as LibraryPlan, CarryOverResult as LibraryResult } from '../../library/transfer/carryOver';
import { carryOverCounts, isEmptyCarryOverPlan } from '../../library/transfer/carryOver';
import { typeIdsUsedByProjects, type ProjectLibraryUse } from '../../library/transfer/projectTypeIds';
import { applyCarryOver as applyPageCarryOver, planCarryOver as planPageCarryOver } from '../../library/transfer/pageTransfer';
import { moveService } from './moveService';
import { copyProjectLibrary, type CarryOverPlan, type MoveService } from './projectMove';

/** The library operations a copy needs, over whichever backend the library talks to. */
export interface LibraryCarryOver {
  flush: () => Promise<unknown>;
  plan: (request: { typeIds: ReadonlyArray<string>; sourceScope: string; destScope: string }) => Promise<LibraryPlan>;
  apply: (destScope: string, plan: LibraryPlan) => Promise<LibraryResult>;
}

const pageCarryOver: LibraryCarryOver = { flush: syncLibrary, plan: planPageCarryOver, apply: applyPageCarryOver };

/** The carry-over operations of a move service, backed by the device library's own plan. */
export function carryOverOperations(library: LibraryCarryOver): Pick<MoveService, 'flushLibrary' | 'planCarryOver' | 'applyCarryOver'> {
  // The library's own plan behind each summary handed to the move code.
  const plans = new WeakMap<CarryOverPlan, LibraryPlan>();
  return {
    async flushLibrary() {
      await library.flush();
    },
    async planCarryOver({ bundles, sourceScope, destScope }) {
      const plan = await library.plan({ typeIds: typeIdsUsedByProjects(...(bundles as ReadonlyArray<ProjectLibraryUse>)), sourceScope, destScope });
      const summary: CarryOverPlan = {
        customTypes: plan.customsToCopy.map(({ id, name }) => ({ id, name })),
        fixes: plan.overridesToInsert.length + plan.overridesToMerge.length,
        unresolvedToday: [...plan.unresolved],
        conflicts: plan.conflicts.map(({ id, name }) => ({ id, name })),
        entries: [...plan.customsToCopy, ...plan.overridesToInsert, ...plan.overridesToMerge],
      };
      plans.set(summary, plan);
      return summary;
    },
    async applyCarryOver(summary, destScope) {
      const plan = plans.get(summary);
      if (!plan || isEmptyCarryOverPlan(plan)) return { failed: 0, types: 0, fixes: 0, imagesNotCarried: 0 };
      const result = await library.apply(destScope, plan);
      return { failed: result.failed.length, ...carryOverCounts(plan, result) };
    },
  };
}

/** Copies the types a cloud project uses from one library scope into another, without moving it. */
export function copyLibraryOfProject(
  request: { cloudProjectId: string; sourceScope: string; destScope: string },
  service: MoveService = { ...moveService, ...carryOverOperations(pageCarryOver) },
): Promise<{ ok: boolean; message: string }> {
  return copyProjectLibrary(request, service);
}

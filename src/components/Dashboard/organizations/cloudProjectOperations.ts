// The start screen's cloud project flows as an organization page's rows use them: the same busy
// mark, move and cloud deletion as the project list, and the library copy as one operation of its row.
import { copyLibraryOfProject } from '../../../storage/cloud/libraryCopy';
import type { OrganizationChoice } from '../../../storage/cloud';
import { cloudBusyId, type useCloudProjectActions } from '../cloud/useCloudProjectActions';
import type { CloudProjectOperations } from './organizationProjectActions';

interface Sources {
  actions: Pick<ReturnType<typeof useCloudProjectActions>, 'moveProject' | 'deleteFromCloud'>;
  busyId: string | null;
  /** Runs one project operation at a time under the given busy id. */
  runBusy: (busyId: string, action: () => Promise<void>) => Promise<void>;
  organizations: readonly OrganizationChoice[];
  copyLibrary?: typeof copyLibraryOfProject;
}

export function cloudProjectOperations({ actions, busyId, runBusy, organizations, copyLibrary = copyLibraryOfProject }: Sources): CloudProjectOperations {
  return {
    busyId,
    organizations,
    move: (project, destination, clientId, onSuccess, onFailure) => actions.moveProject(project, null, destination, clientId, onSuccess, onFailure),
    deleteFromCloud: actions.deleteFromCloud,
    async copyLibrary(project, scopes) {
      let outcome: { ok: boolean; message: string } | null = null;
      await runBusy(cloudBusyId(project.id), async () => {
        outcome = await copyLibrary({ cloudProjectId: project.id, ...scopes });
      });
      return outcome;
    },
  };
}

// What the project list does with the cloud: download a cloud project as a local copy, save a local
// project to the cloud (first save or a new revision), resolve a refused save, delete a cloud project.
import { useState } from 'react';
import { sourceText, translate } from '../../../i18n';
import type { ProjectMeta } from '../../../storage';
import {
  CloudError,
  createLocalCopy,
  deleteCloudProject,
  loadCloudProject,
  moveCloudProject,
  moveService,
  overwriteCloudWithLocal,
  relinkLocalCopies,
  type MoveDestination,
  replaceLocalWithCloud,
  saveLinkedProjectToCloud,
  saveLocalProjectToCloud,
  type CloudProjectSummary,
} from '../../../storage/cloud';
import { isLinkedToUser } from '../../../utils/shared';
import { useConfirm } from '../../confirm/ConfirmProvider';
import type { MovableProject } from '../MoveProjectDialog';
import { cloudErrorText, type DashboardCloud } from './useDashboardCloud';

export interface SaveConflict {
  project: ProjectMeta;
  currentRevision: number;
  currentUpdatedAt: string | null;
}

interface Context {
  userId: string;
  cloud: DashboardCloud;
  /** Runs one project operation at a time under the given busy id. */
  runBusy: (busyId: string, action: () => Promise<void>) => Promise<void>;
  setRowError: (id: string, message: string | null) => void;
  reloadProjects: () => Promise<void>;
  onOpenProject: (localId: string) => Promise<boolean>;
}

export const cloudBusyId = (cloudProjectId: string) => `cloud-${cloudProjectId}`;

/** How a cloud deletion asks and where its failure goes. */
export interface DeletionPlace {
  question: (name: string) => string;
  /** The fallback text of a failure, untranslated. */
  failure: string;
  /** Shows a failure; null clears the line before the deletion runs. */
  report: (message: string | null) => void;
}

export function useCloudProjectActions({ userId, cloud, runBusy, setRowError, reloadProjects, onOpenProject }: Context) {
  const confirm = useConfirm();
  const [conflict, setConflict] = useState<SaveConflict | null>(null);
  const [conflictBusy, setConflictBusy] = useState<string | null>(null);
  const reloadBoth = () => Promise.all([reloadProjects(), cloud.reloadCloudProjects()]);
  const dashboardDeletion: DeletionPlace = {
    question: (name) => translate("Eliminare {0} dal cloud? L'operazione non è reversibile. Un'eventuale copia locale non verrà toccata.", [`"${name}"`]),
    failure: sourceText('Eliminazione cloud non riuscita.'),
    report: (message) => cloud.setCloudListError(message ?? ''),
  };

  const downloadCloudProject = (row: Pick<CloudProjectSummary, 'id'>, open: boolean) =>
    runBusy(cloudBusyId(row.id), async () => {
      cloud.setCloudListError('');
      let localId: string;
      try {
        localId = await createLocalCopy(await loadCloudProject(row.id), userId);
        await reloadProjects();
      } catch (error) {
        cloud.setCloudListError(cloudErrorText(error, sourceText('Scaricamento non riuscito.')));
        return;
      }
      if (open) await onOpenProject(localId);
    });

  /** A cloud project opened from elsewhere: its linked local copy if there is one, else a new one. */
  const openCloudProject = async (row: Pick<CloudProjectSummary, 'id'>, projects: readonly ProjectMeta[]) => {
    const local = projects.find((p) => p.cloudProjectId === row.id && isLinkedToUser(p, userId));
    if (local) await onOpenProject(local.id);
    else await downloadCloudProject(row, true);
  };

  const saveToCloud = (project: ProjectMeta, organizationId: string | null = null, clientId: string | null = null) =>
    runBusy(project.id, async () => {
      try {
        if (isLinkedToUser(project, userId)) await saveLinkedProjectToCloud(project.id);
        else await saveLocalProjectToCloud({ localId: project.id, name: project.name, organizationId, clientId, userId });
        await reloadBoth();
      } catch (error) {
        if (error instanceof CloudError && error.kind === 'conflict') {
          setConflict({ project, currentRevision: error.currentRevision ?? 0, currentUpdatedAt: error.currentUpdatedAt ?? null });
          return;
        }
        setRowError(project.id, cloudErrorText(error, sourceText('Salvataggio cloud non riuscito.')));
      }
    });

  const resolveConflict = async (keep: 'cloud' | 'local') => {
    if (!conflict) return;
    const { project, currentRevision } = conflict;
    const label = keep === 'cloud' ? translate('Scarica versione cloud') : translate('Sovrascrivi cloud con la versione locale');
    setConflictBusy(label);
    try {
      if (keep === 'cloud') await replaceLocalWithCloud(project.id, userId, { keepLocal: true, localRevision: currentRevision });
      else await overwriteCloudWithLocal(project.id, currentRevision);
      setConflict(null);
      await reloadBoth();
    } catch {
      setConflict(null);
      setRowError(project.id, translate(keep === 'cloud' ? 'Scaricamento non riuscito.' : 'Salvataggio non riuscito.'));
    } finally {
      setConflictBusy(null);
    }
  };

  /**
   * Asks, then deletes a cloud project and reloads the cloud list. The dashboard's cloud list asks
   * and reports in its own words; another screen may give its question, fallback and error line.
   */
  const deleteFromCloud = async (row: Pick<CloudProjectSummary, 'id' | 'name'>, place: DeletionPlace = dashboardDeletion) => {
    if ((await confirm(place.question(row.name))) !== true) return;
    await runBusy(cloudBusyId(row.id), async () => {
      place.report(null);
      try {
        await deleteCloudProject(row.id);
        await cloud.reloadCloudProjects();
      } catch (error) {
        place.report(cloudErrorText(error, place.failure));
      }
    });
  };

  /**
   * Moves a cloud project; the message goes to the success line, or to the row (or the cloud list)
   * that asked, or to the given failure line.
   */
  const moveProject = (
    project: MovableProject,
    localId: string | null,
    destination: MoveDestination,
    clientId: string | null,
    onSuccess: (message: string) => void,
    onFailure?: (message: string) => void,
  ) =>
    runBusy(localId ?? cloudBusyId(project.cloudProjectId), async () => {
      const outcome = await moveCloudProject(
        {
          cloudProjectId: project.cloudProjectId,
          ownerId: project.ownerId,
          sourceOrganizationId: project.organizationId,
          destinationOrganizationId: destination.organizationId,
          clientId,
          projectName: project.name,
          destinationName: destination.name,
        },
        moveService,
        relinkLocalCopies,
      );
      if (outcome.ok) onSuccess(outcome.message);
      else if (onFailure) onFailure(outcome.message);
      else if (localId) setRowError(localId, outcome.message);
      else cloud.setCloudListError(outcome.message);
      await reloadBoth();
    });

  return { moveProject, downloadCloudProject, openCloudProject, saveToCloud, deleteFromCloud, conflict, conflictBusy, resolveConflict, closeConflict: () => setConflict(null) };
}

// What one project row of an organization page offers, and to whom: the library copy to those who
// manage the organization, the move to the project's owner, sharing to those who manage the
// project, the cloud deletion where the project's
// capabilities allow it. New row actions join the list here, in the order the row shows them.
import { translate } from '../../../i18n';
import type { MoveDestination, OrganizationChoice } from '../../../storage/cloud';
import type { MovableProject } from '../MoveProjectDialog';
import type { DeletionPlace } from '../cloud/useCloudProjectActions';
import type { ProjectRowAction } from '../cloud/ProjectRowActions';
import type { CloudProjectRow } from './cloudProjectRows';

/** The project operations of the start screen that an organization's rows use. */
export interface CloudProjectOperations {
  /** The row being worked on: `cloud-` and a cloud id, or another busy mark of the start screen. */
  busyId: string | null;
  /** The user's organizations with the user's role, for the move's destinations. */
  organizations: readonly OrganizationChoice[];
  move: (project: MovableProject, destination: MoveDestination, clientId: string | null, onSuccess: (message: string) => void, onFailure: (message: string) => void) => Promise<void>;
  deleteFromCloud: (project: Pick<CloudProjectRow, 'id' | 'name'>, place: DeletionPlace) => Promise<void>;
  /** Copies the library the project uses from one scope into another, as one busy operation of its row. */
  copyLibrary: (project: Pick<CloudProjectRow, 'id'>, scopes: { sourceScope: string; destScope: string }) => Promise<{ ok: boolean; message: string } | null>;
}

export interface OrganizationRowContext {
  userId: string;
  /** Whether the user is an owner or an admin of the organization. */
  canManage: boolean;
}

export interface OrganizationRowHandlers {
  copyLibrary: () => void;
  move: () => void;
  share: () => void;
  deleteFromCloud: () => void;
}

export function organizationProjectRowActions(project: CloudProjectRow, context: OrganizationRowContext, handlers: OrganizationRowHandlers): ProjectRowAction[] {
  const actions: ProjectRowAction[] = [];
  if (context.canManage) {
    actions.push({
      id: 'copy-library',
      label: translate('Copia libreria'),
      title: translate('Copia nella libreria di questa organizzazione i tipi personalizzati e le tue modifiche ai dispositivi usati da questo progetto'),
      onSelect: handlers.copyLibrary,
    });
  }
  if (project.ownerId === context.userId) {
    actions.push({ id: 'move', label: translate('Sposta…'), title: translate('Sposta il progetto tra progetti personali e organizzazioni'), onSelect: handlers.move });
  }
  if (project.canManage) actions.push({ id: 'share', label: translate('Condivisione'), onSelect: handlers.share });
  if (project.canDelete) actions.push({ id: 'delete-cloud', label: translate('Elimina cloud'), danger: true, onSelect: handlers.deleteFromCloud });
  return actions;
}

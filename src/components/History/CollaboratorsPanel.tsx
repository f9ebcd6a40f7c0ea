// Who works on the open project and as what, with the way into the sharing dialog for those who
// manage access; each change of access made there is recorded in the project's log on closing.
import { useCallback, useEffect, useRef, useState } from 'react';
import { translate, translateWithElements } from '../../i18n';
import { useProject } from '../../project/store';
import { getProjectMeta } from '../../storage';
import { useAuthOptional } from '../../storage/auth/AuthProvider';
import { useSyncStatus } from '../../storage/cloud';
import { listProjectMembers, type ProjectMember } from '../Dashboard/organizations/organizationsApi';
import { memberChangeEvents, roleLabel } from './collaborators';
import { ProjectSharingDialog } from './ProjectSharingDialog';

const errorText = (error: unknown, fallback: string) => (error instanceof Error && error.message ? error.message : fallback);

export function CollaboratorsPanel({ projectId }: { projectId: string }) {
  const project = useProject();
  const { cloudProjectId } = useSyncStatus();
  const userId = useAuthOptional()?.user?.id ?? null;
  const [link, setLink] = useState<{ ownerId: string | null; organizationId: string | null } | null>(null);
  const [members, setMembers] = useState<ProjectMember[]>([]);
  const [error, setError] = useState<string | null>(null);
  const [sharing, setSharing] = useState(false);

  useEffect(() => {
    let live = true;
    getProjectMeta(projectId).then(
      (meta) => live && setLink({ ownerId: meta?.cloudOwnerId ?? null, organizationId: meta?.cloudOrganizationId ?? null }),
      () => live && setLink({ ownerId: null, organizationId: null }),
    );
    return () => {
      live = false;
    };
  }, [projectId, cloudProjectId]);

  const load = useCallback(async (): Promise<ProjectMember[] | null> => {
    if (!cloudProjectId) return null;
    try {
      const list = await listProjectMembers(cloudProjectId);
      setMembers(list);
      setError(null);
      return list;
    } catch (failure) {
      setError(errorText(failure, translate('Membri non disponibili (offline?).')));
      return null;
    }
  }, [cloudProjectId]);
  useEffect(() => {
    void load();
  }, [load]);

  const shownAtOpening = useRef<ProjectMember[]>([]);
  const openSharing = async () => {
    shownAtOpening.current = (await load()) ?? members;
    setSharing(true);
  };
  const closeSharing = async () => {
    setSharing(false);
    const before = shownAtOpening.current;
    const after = await load();
    // Access already changed on the server; a failure to log it must not undo or block that.
    if (after) for (const draft of memberChangeEvents(before, after)) project.recordProjectAuditEvent(draft);
  };

  if (!cloudProjectId) {
    return (
      <section className="collaborators" data-role="collaborators">
        <p>{translateWithElements('Progetto {0}: un solo utente — tu ({1}).', [<strong key="local">{translate('Solo locale')}</strong>, roleLabel(project.accessRole)])}</p>
        <p className="history-muted">{translate('La condivisione con ruoli (Editor, Visualizzatore, Tecnico) è disponibile per i progetti di un’organizzazione salvati nel cloud.')}</p>
      </section>
    );
  }
  const ownerId = link?.ownerId ?? null;
  const organizationId = link?.organizationId ?? null;
  return (
    <section className="collaborators" data-role="collaborators">
      <p>
        {translate('Il tuo ruolo:')} <strong data-role="my-role">{roleLabel(project.accessRole)}</strong>
      </p>
      {error && (
        <p className="history-warning" role="status">
          {error}
        </p>
      )}
      <ul className="history-list" data-role="collaborator-list">
        {ownerId && (
          <li>
            {ownerId === userId ? translate('Tu') : translate('Proprietario del progetto')} · {roleLabel('owner')}
          </li>
        )}
        {members.map((member) => (
          <li key={member.userId}>
            {member.email}
            {member.userId === userId ? ` ${translate('(tu)')}` : ''} · {roleLabel(member.role)}
          </li>
        ))}
      </ul>
      {members.length === 0 && <p className="history-muted">{translate('Nessun membro aggiunto oltre al proprietario e agli amministratori dell’organizzazione.')}</p>}
      {project.can('members.manage') && organizationId && (
        <button type="button" className="button button--secondary button--small" onClick={() => void openSharing()}>
          {translate('Gestisci accesso…')}
        </button>
      )}
      {sharing && organizationId && <ProjectSharingDialog cloudProjectId={cloudProjectId} organizationId={organizationId} ownerId={ownerId} onClose={() => void closeSharing()} />}
    </section>
  );
}

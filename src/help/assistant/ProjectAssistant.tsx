// The assistant inside an open project: its live context comes from the project's role, its sync
// session and its organization, and its way to a feature is the workspace's own navigation.
import { useCallback, useEffect, useRef, useState } from 'react';
import { useAuth } from '../../storage/auth/AuthProvider';
import { getProjectMeta } from '../../storage';
import { useProjectOptional } from '../../project/store';
import { useGoTo } from '../../components/GoTo/GoToProvider';
import { isDesktop, isStoreBuild } from '../../utils/runtimeInfo';
import { AssistantHost } from './AssistantPanel';
import type { AssistantAction, LiveContext } from './availability';

export function ProjectAssistant({ projectId, cloudProjectId }: { projectId: string; cloudProjectId: string | null }) {
  const { user } = useAuth();
  const goTo = useGoTo();
  const project = useProjectOptional();
  // A frozen snapshot has no role: nothing that needs one is offered there.
  const role = project && 'accessRole' in project && typeof project.accessRole === 'string' ? project.accessRole : '';
  const can = project && 'can' in project && typeof project.can === 'function' ? (project.can as (permission: string) => boolean) : undefined;
  const [organization, setOrganization] = useState(false);
  const currentUserId = useRef(user?.id ?? null);
  currentUserId.current = user?.id ?? null;

  useEffect(() => {
    let live = true;
    getProjectMeta(projectId).then(
      (meta) => live && setOrganization(Boolean(meta?.cloudOrganizationId)),
      () => live && setOrganization(false),
    );
    return () => {
      live = false;
    };
  }, [projectId]);

  const getLive = useCallback(
    (): LiveContext => ({
      isDesktop: isDesktop(),
      isStoreBuild: isStoreBuild(),
      signedIn: currentUserId.current !== null,
      inProject: true,
      organization,
      ownerOrAdmin: role === 'owner' || role === 'org-admin',
      cloudProject: cloudProjectId !== null,
      projectOwner: role === 'owner',
      can,
    }),
    [organization, role, cloudProjectId, can],
  );

  const onNavigate = useCallback(
    async (action: AssistantAction, forUser: string | null) => {
      if (action.type !== 'project' || !goTo || forUser === null || forUser !== currentUserId.current) return false;
      goTo.openView(action.view);
      return true;
    },
    [goTo],
  );

  return <AssistantHost userId={user?.id ?? null} getLive={getLive} onNavigate={onNavigate} />;
}

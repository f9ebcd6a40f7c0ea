// The open project's store around the workspace, created anew for every project, with the
// bindings that keep it saved and the view of it that the workspace frame reads.
import type { ReactNode } from 'react';
import { ProjectProvider } from '../project/store';
import { useAuth } from '../storage/auth/AuthProvider';
import { WorkspaceBindingContext } from '../components/Workspace/WorkspaceBinding';
import { useOpenProjectBinding } from '../components/Workspace/useOpenProjectBinding';
import { useProjectWorkspaceBinding } from '../components/Workspace/useProjectWorkspaceBinding';
import { useSyncStatus } from '../storage/cloud';

function OpenProjectBindings({ projectId, children }: { projectId: string; children: ReactNode }) {
  const { user } = useAuth();
  const resolution = useOpenProjectBinding(projectId, user?.id ?? null);
  // The sync session names the cloud project while this one is bound to it.
  const { cloudProjectId } = useSyncStatus();
  const binding = useProjectWorkspaceBinding(projectId, cloudProjectId, resolution);
  return <WorkspaceBindingContext.Provider value={binding}>{children}</WorkspaceBindingContext.Provider>;
}

export interface LocalOpenProjectScopeProps {
  projectId: string;
  initialProject: Readonly<Record<string, unknown>>;
  canEdit: boolean;
  accessRole: string;
  children: ReactNode;
}

export default function LocalOpenProjectScope({ projectId, initialProject, canEdit, accessRole, children }: LocalOpenProjectScopeProps) {
  return (
    <ProjectProvider initialProject={initialProject} initialCanEdit={canEdit} initialAccessRole={accessRole}>
      <OpenProjectBindings projectId={projectId}>{children}</OpenProjectBindings>
    </ProjectProvider>
  );
}

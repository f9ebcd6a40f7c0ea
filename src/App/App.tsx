// The application root behind the sign-in gate: the projects dashboard, or one open project in
// the workspace. Opening and leaving go through `ProjectSessionServices`, given by the local
// project store; what the workspace reads of the open project comes through `WorkspaceBinding`.
import { createContext, lazy, Suspense, useCallback, useContext, useEffect, useMemo, useRef, useState, type ComponentType, type ReactNode } from 'react';
import { availableSection, type DashboardSection } from '../components/CommandPalette/dashboardSections';
import { recordRecentProject } from '../components/CommandPalette/navigationPrefs';
import { updateNavigationPrefs } from '../components/CommandPalette/navigationPrefsStore';
import { useConfirm } from '../components/confirm/ConfirmProvider';
import { DashboardRoot } from '../components/Dashboard/DashboardRoot';
import { createRecoveryCopy } from '../storage';
import { isDesktop } from '../utils/shellBridge';
import { FirstUseGuide } from '../help/guides/FirstUseGuide';
import { AgentProposalsNoticeSlot } from '../components/AgentProposals/AgentProposalsNoticeSlot';
import { hasPermission } from '../project/neighbours';
import { openProjectSession, releaseProjectSession, saveBeforeLeaving, type ProjectBundleLike, type ProjectSessionServices } from './projectSession';
import { projectShellBridge } from '../project/projectShellBridge';
import { resolveUnsavedLeave } from './unsavedLeave';
import type { ViewId } from '../components/Workspace/views';

// The workspace is not part of the first screen: it loads when a project is opened.
const OpenProject = lazy(() => import('./OpenProject'));

export const ProjectSessionContext = createContext<ProjectSessionServices | null>(null);

/** Wraps the open project's store around the workspace; it is created anew for every project. */
export type OpenProjectScope = ComponentType<{ projectId: string; initialProject: ProjectBundleLike; canEdit: boolean; accessRole: string; children: ReactNode }>;
export const OpenProjectScopeContext = createContext<OpenProjectScope | null>(null);

/** The open project's bundle at the moment it is asked for; null while saving it is blocked. */
export type BundleGetter = () => ProjectBundleLike | null;

interface OpenState {
  id: string;
  name: string;
  initialProject: ProjectBundleLike;
  canEdit: boolean;
  accessRole: string;
}

export function App() {
  const services = useContext(ProjectSessionContext);
  const Scope = useContext(OpenProjectScopeContext);
  const confirm = useConfirm();
  const [open, setOpen] = useState<OpenState | null>(null);
  const [section, setSection] = useState<DashboardSection>('projects');
  const [view, setView] = useState<ViewId>('overview');
  const activeId = useRef<string | null>(null);
  activeId.current = open?.id ?? null;

  const openProject = useCallback(
    async (id: string): Promise<boolean> => {
      if (!services) return false;
      const opened = await openProjectSession(id, services);
      if (!opened) return false;
      setOpen({ id, name: opened.name, initialProject: opened.bundle, canEdit: opened.canEdit, accessRole: opened.accessRole });
      setView(opened.view);
      updateNavigationPrefs((prefs) => recordRecentProject(prefs, id, Date.now()));
      return true;
    },
    [services],
  );

  const leaveProject = useCallback(
    async (getBundle: BundleGetter) => {
      const id = activeId.current;
      if (services && id) {
        try {
          await saveBeforeLeaving(id, getBundle(), services);
        } catch (error) {
          // The edits exist only here: the project stays open until they are safe or the user stays.
          const choice = await resolveUnsavedLeave(error, {
            confirm,
            retrySave: () => saveBeforeLeaving(id, getBundle(), services),
            keepRecoveryCopy: async () => {
              const bundle = getBundle();
              if (!bundle) throw new Error('no bundle');
              await createRecoveryCopy({ projectId: id, projectName: open?.name ?? null, kind: 'unsaved-leave', bundle });
            },
          });
          if (choice === 'stay') return;
        }
        releaseProjectSession(services);
      }
      setOpen(null);
      setSection('projects');
    },
    [services, confirm, open?.name],
  );

  // The open project's role decides which steps of its views' guides apply to this user.
  const canEdit = open?.canEdit ?? false;
  const accessRole = open?.accessRole ?? null;
  const can = useMemo(
    () => (accessRole === null ? undefined : (permission: string) => (permission === 'edit' ? canEdit && hasPermission(accessRole, 'edit') : hasPermission(accessRole, permission))),
    [canEdit, accessRole],
  );

  useEffect(() => {
    if (isDesktop()) return projectShellBridge.publishShell({ open: openProject, activeId: () => activeId.current });
  }, [openProject]);

  return (
    <div data-testid="app-root" className="app-root">
      {open === null ? (
        <DashboardRoot onOpenProject={openProject} preProjectView={section} setPreProjectView={setSection} />
      ) : Scope ? (
        <Suspense fallback={null}>
          <Scope key={open.id} projectId={open.id} initialProject={open.initialProject} canEdit={open.canEdit} accessRole={open.accessRole}>
            <OpenProject projectId={open.id} view={view} setView={setView} onLeave={leaveProject} />
          </Scope>
        </Suspense>
      ) : null}
      {open === null ? <FirstUseGuide scope="dashboard" screen={availableSection(section)} /> : <FirstUseGuide scope="project" screen={view} can={can} />}
      <AgentProposalsNoticeSlot projectId={open?.id ?? null} />
    </div>
  );
}

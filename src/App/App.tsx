// The application root behind the sign-in gate: the projects dashboard, or one open project in
// the workspace. Opening and leaving go through `ProjectSessionServices`, given by the local
// project store; what the workspace reads of the open project comes through `WorkspaceBinding`.
import { createContext, lazy, Suspense, useCallback, useContext, useEffect, useRef, useState, type ReactNode } from 'react';
import { availableSection, type DashboardSection } from '../components/CommandPalette/dashboardSections';
import { recordRecentProject } from '../components/CommandPalette/navigationPrefs';
import { updateNavigationPrefs } from '../components/CommandPalette/navigationPrefsStore';
import { isDesktop } from '../utils/shellBridge';
import { leaveProjectSession, openProjectSession, type ProjectBundleLike, type ProjectSessionServices } from './projectSession';
import { projectShellBridge } from '../project/projectShellBridge';
import type { ViewId } from '../components/Workspace/views';

// The workspace is not part of the first screen: it loads when a project is opened.
const OpenProject = lazy(() => import('./OpenProject'));

export const ProjectSessionContext = createContext<ProjectSessionServices | null>(null);

/** Wraps the open project's store around the workspace; it is created anew for every project. */
export type OpenProjectScope = (props: { projectId: string; initialProject: ProjectBundleLike; canEdit: boolean; accessRole: string; children: ReactNode }) => ReactNode;
export const OpenProjectScopeContext = createContext<OpenProjectScope | null>(null);

interface OpenState {
  id: string;
  initialProject: ProjectBundleLike;
  canEdit: boolean;
  accessRole: string;
}

export function App() {
  const services = useContext(ProjectSessionContext);
  const Scope = useContext(OpenProjectScopeContext);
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
      setOpen({ id, initialProject: opened.bundle, canEdit: opened.canEdit, accessRole: opened.accessRole });
      setView(opened.view);
      updateNavigationPrefs((prefs) => recordRecentProject(prefs, id, Date.now()));
      return true;
    },
    [services],
  );

  const leaveProject = useCallback(
    async (bundle: ProjectBundleLike | null) => {
      if (services) await leaveProjectSession(activeId.current, bundle, services);
      setOpen(null);
      setSection('projects');
    },
    [services],
  );

  useEffect(() => {
    if (isDesktop()) return projectShellBridge.publishShell({ open: openProject, activeId: () => activeId.current });
  }, [openProject]);

  return (
    <div data-testid="app-root" className="app-root">
      {open === null ? (
        <main className="dashboard-root" data-view="dashboard" data-section={availableSection(section)} />
      ) : Scope ? (
        <Scope key={open.id} projectId={open.id} initialProject={open.initialProject} canEdit={open.canEdit} accessRole={open.accessRole}>
          <Suspense fallback={null}>
            <OpenProject projectId={open.id} view={view} setView={setView} onLeave={leaveProject} />
          </Suspense>
        </Scope>
      ) : null}
    </div>
  );
}

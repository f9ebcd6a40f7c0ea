// The start screen of a signed-in user while no project is open: it owns the project list and the
// marks shared by its rows, routes the sections and opens projects in the workspace.
import { useCallback, useEffect, useRef, useState, type ReactNode } from 'react';
import { translate } from '../../i18n';
import { listProjects, type ProjectMeta } from '../../storage';
import { useAuth } from '../../storage/auth/AuthProvider';
import { setLibraryScope } from '../../library/sync/librarySync';
import { pruneNavigationPrefs } from '../CommandPalette/navigationPrefs';
import { updateNavigationPrefs } from '../CommandPalette/navigationPrefsStore';
import { DashboardCommandPalette, type LocalProjectMeta } from '../CommandPalette/DashboardCommandPalette';
import { availableSection, type DashboardSection } from '../CommandPalette/dashboardSections';
import { useCommandPaletteHotkey } from '../CommandPalette/paletteHotkey';
import { DashboardShell } from './DashboardShell';
import { ProjectsView } from './ProjectsView';
import { PreferencesView } from './PreferencesView';
import { AboutView } from './AboutView';
import { UpdatesView } from '../Updates';
import { LibraryBrowserView } from '../Library/LibraryBrowserView';
import { useLibraryTypeEditor } from './useLibraryTypeEditor';

/** Announced when local projects are created away from the start screen. */
export const PROJECT_LIST_CHANGED_EVENT = 'quorl:project-list-changed';

export interface DashboardRootProps {
  /** Opens a local project in the workspace; false when this account has no such project. */
  onOpenProject: (localId: string) => Promise<boolean>;
  preProjectView: DashboardSection;
  setPreProjectView: (section: DashboardSection) => void;
}

export function DashboardRoot({ onOpenProject, preProjectView, setPreProjectView }: DashboardRootProps) {
  const { user } = useAuth();
  const section = availableSection(preProjectView);
  const [projects, setProjects] = useState<ProjectMeta[]>([]);
  const [loading, setLoading] = useState(true);
  const [paletteOpen, setPaletteOpen] = useState(false);
  const [rowErrors, setRowErrors] = useState<Readonly<Record<string, string>>>({});
  const mounted = useRef(true);
  const latestLoad = useRef(0);

  // Loads can overlap (a change announced while the first list loads): only the latest one counts.
  const reloadProjects = useCallback(async () => {
    const load = ++latestLoad.current;
    try {
      const list = await listProjects();
      if (!mounted.current || load !== latestLoad.current) return;
      setProjects(list);
      updateNavigationPrefs((prefs) => pruneNavigationPrefs(prefs, list.map((p) => p.id)));
    } catch {
      // A failed reload keeps the previous list.
    } finally {
      if (mounted.current) setLoading(false);
    }
  }, []);

  useEffect(() => {
    mounted.current = true;
    void reloadProjects();
    const onChanged = () => void reloadProjects();
    window.addEventListener(PROJECT_LIST_CHANGED_EVENT, onChanged);
    return () => {
      mounted.current = false;
      window.removeEventListener(PROJECT_LIST_CHANGED_EVENT, onChanged);
    };
  }, [reloadProjects, user?.id]);

  // The start page works in the user's personal library; set one tick after mount, cleared when
  // the page goes or the user changes.
  const userId = user?.id ?? null;
  useEffect(() => {
    if (!userId) return;
    const timer = setTimeout(() => setLibraryScope(`acct:${userId}`), 0);
    return () => {
      clearTimeout(timer);
      setLibraryScope(null);
    };
  }, [userId]);

  const setRowError = useCallback((id: string, message: string | null) => {
    setRowErrors((errors) => {
      if (message === null) {
        if (!(id in errors)) return errors;
        const { [id]: _cleared, ...rest } = errors;
        return rest;
      }
      return { ...errors, [id]: message };
    });
  }, []);

  const handleOpenLocalProject = useCallback(
    async (project: Pick<ProjectMeta, 'id'>) => {
      setRowError(project.id, null);
      try {
        if (!(await onOpenProject(project.id))) setRowError(project.id, translate('Progetto non trovato.'));
      } catch (error) {
        setRowError(project.id, error instanceof Error && error.message ? error.message : translate('Apertura non riuscita.'));
      }
    },
    [onOpenProject, setRowError],
  );

  useCommandPaletteHotkey(useCallback(() => setPaletteOpen((open) => !open), []));

  // Leaving the library section, opening a project or signing out first closes an open device type.
  const typeEditor = useLibraryTypeEditor();
  const { leaveEditor } = typeEditor;
  const changeSection = useCallback(
    async (next: DashboardSection) => {
      if (await leaveEditor()) setPreProjectView(next);
    },
    [leaveEditor, setPreProjectView],
  );

  if (!user) return null;

  let view: ReactNode;
  if (section === 'preferences') view = <PreferencesView />;
  else if (section === 'about') view = <AboutView onNavigate={changeSection} />;
  else if (section === 'library') view = <LibraryBrowserView {...typeEditor.viewProps} />;
  else if (section === 'updates') view = <UpdatesView onOpenSupport={() => setPreProjectView('support')} />;
  else
    view = (
      <ProjectsView
        projects={projects}
        loading={loading}
        rowErrors={rowErrors}
        setRowError={setRowError}
        reloadProjects={reloadProjects}
        onOpenProject={onOpenProject}
        handleOpenLocalProject={handleOpenLocalProject}
      />
    );

  return (
    <>
      <DashboardShell activeSection={section} onChangeSection={changeSection} onOpenSearch={() => setPaletteOpen(true)} beforeSignOut={leaveEditor}>
        {view}
      </DashboardShell>
      <DashboardCommandPalette
        open={paletteOpen}
        onClose={() => setPaletteOpen(false)}
        user={user}
        projects={projects as readonly LocalProjectMeta[]}
        myOrganizations={[]}
        onOpenLocal={(meta) => {
          setPaletteOpen(false);
          void leaveEditor().then((left) => {
            if (left) void handleOpenLocalProject(meta);
          });
        }}
        onSection={(next) => {
          setPaletteOpen(false);
          void changeSection(next);
        }}
      />
    </>
  );
}

// The start screen of a signed-in user while no project is open: it owns the local and cloud project
// lists and the marks shared by their rows, routes the sections and opens projects in the workspace,
// asking first when the cloud holds a newer version of a local copy.
import { useCallback, useEffect, useMemo, useRef, useState, useSyncExternalStore, type ReactNode } from 'react';
import { sourceText, translate } from '../../i18n';
import { getLocalDataOwner, listProjects, subscribeLocalDataOwner, type ProjectMeta } from '../../storage';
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
import { OrganizationsView } from './organizations/OrganizationsView';
import { organizationRoleLabel } from './organizations/organizationsApi';
import { useMyOrganizations } from './organizations/useMyOrganizations';
import { organizationTemplateStore } from './organizations/organizationStandards';
import { ClientsView } from './clients/ClientsView';
import { listClients } from './clients/clientsApi';
import { ProfileView } from './profile/ProfileView';
import { SupportView } from '../../help/support/SupportView';
import type { SupportRequestHandOff } from '../../help/support/SupportRequestForm';
import { AssistantHost } from '../../help/assistant/AssistantPanel';
import { assistantPaletteGroup } from '../../help/assistant/assistantState';
import type { AssistantAction, LiveContext } from '../../help/assistant/availability';
import { isSectionAvailable } from '../CommandPalette/dashboardSections';
import { isDesktop, isStoreBuild } from '../../utils/runtimeInfo';

/** The palette's client rows of one organization. */
const paletteClients = async (organizationId: string) =>
  (await listClients(organizationId)).map((c) => ({ id: c.id, displayName: c.displayName, legalName: c.legalName ?? undefined, archived: c.archivedAt !== null }));
import { replaceLocalWithCloud } from '../../storage/cloud';
import { cloudProjectOperations } from './organizations/cloudProjectOperations';
import type { PartnerOfferContext } from './organizations/OrganizationPage';
import { partnerOfferServices } from './excelImport/partnerOfferServices';
import { isLinkedToUser } from '../../utils/shared';
import { NewerCloudPrompt } from './cloud/NewerCloudPrompt';
import { cloudErrorText, useDashboardCloud } from './cloud/useDashboardCloud';
import { useCloudProjectActions } from './cloud/useCloudProjectActions';
import { LibraryBrowserView } from '../Library/LibraryBrowserView';
import { renderLibraryDeviceForm } from '../TypeEditor/CustomDeviceForm';
import { DeviceTypePage } from '../TypeEditor/DeviceTypePage';
import { useLibraryTypeEditor } from './useLibraryTypeEditor';
import { useLibraryBackupActions } from '../LibraryBackup/useLibraryBackupActions';

const assistantGroups = (query: string) => [assistantPaletteGroup(query)];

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
  const myOrganizations = useMyOrganizations(user?.id);
  const paletteOrganizations = useMemo(
    () => myOrganizations.organizations.map((o) => ({ id: o.id, name: o.name, role: organizationRoleLabel(o.myRole) })),
    [myOrganizations.organizations],
  );
  const [busyId, setBusyId] = useState<string | null>(null);
  const [newerCloudPrompt, setNewerCloudPrompt] = useState<ProjectMeta | null>(null);
  const mounted = useRef(true);
  const latestLoad = useRef(0);
  // The list is the local data owner's: it loads as soon as the owner is known, while the screen
  // is drawn, and again only when the owner changes.
  const owner = useSyncExternalStore(subscribeLocalDataOwner, getLocalDataOwner);
  // The first read starts with the first render instead of after it, so the database works while
  // the screen is built rather than once it is drawn.
  const firstRead = useRef<Promise<ProjectMeta[]> | null | undefined>(undefined);
  if (firstRead.current === undefined) {
    firstRead.current = listProjects();
    firstRead.current.catch(() => undefined);
  }

  // Loads can overlap (a change announced while the first list loads): only the latest one counts,
  // and an earlier one neither shows its list nor ends the loading state.
  const reloadProjects = useCallback(async () => {
    const load = ++latestLoad.current;
    const isLatest = () => mounted.current && load === latestLoad.current;
    try {
      const started = firstRead.current;
      firstRead.current = null;
      const list = await (started ?? listProjects());
      if (!isLatest()) return;
      setProjects(list);
      updateNavigationPrefs((prefs) => pruneNavigationPrefs(prefs, list.map((p) => p.id)));
    } catch {
      // A failed reload keeps the previous list.
    } finally {
      if (isLatest()) setLoading(false);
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
  }, [reloadProjects, owner]);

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

  // Move and save destinations: the organizations the user is a member of.
  const memberOrganizations = useMemo(
    () => myOrganizations.organizations.flatMap((o) => (o.myRole ? [{ id: o.id, name: o.name, role: o.myRole }] : [])),
    [myOrganizations.organizations],
  );
  const cloud = useDashboardCloud(user?.id ?? null, projects, !loading, reloadProjects, memberOrganizations);

  const openLocal = useCallback(
    async (id: string) => {
      setRowError(id, null);
      try {
        if (!(await onOpenProject(id))) setRowError(id, translate('Progetto non trovato.'));
      } catch (error) {
        setRowError(id, error instanceof Error && error.message ? error.message : translate('Apertura non riuscita.'));
      }
    },
    [onOpenProject, setRowError],
  );

  /** A linked copy whose cloud row moved on opens only through the newer-cloud prompt. */
  const handleOpenLocalProject = useCallback(
    async (project: Pick<ProjectMeta, 'id'>) => {
      const meta = projects.find((p) => p.id === project.id);
      const row = meta?.cloudProjectId ? cloud.cloudById.get(meta.cloudProjectId) : undefined;
      if (meta && user && row && cloud.cloudProjects !== null && isLinkedToUser(meta, user.id)) {
        await cloud.catchUpRole(meta);
        if (row.cloudRevision > (meta.cloudRevision ?? 0)) {
          setNewerCloudPrompt(meta);
          return;
        }
      }
      await openLocal(project.id);
    },
    [projects, cloud, user, openLocal],
  );

  const downloadNewerAndOpen = async (project: ProjectMeta) => {
    if (!user || busyId !== null) return;
    setBusyId(project.id);
    cloud.setCloudListError('');
    try {
      await replaceLocalWithCloud(project.id, user.id);
      setNewerCloudPrompt(null);
      await openLocal(project.id);
    } catch (error) {
      setNewerCloudPrompt(null);
      cloud.setCloudListError(cloudErrorText(error, sourceText('Scaricamento non riuscito.')));
    } finally {
      if (mounted.current) setBusyId(null);
    }
  };

  /** One project operation at a time, for the palette's cloud rows. */
  const runBusy = async (id: string, action: () => Promise<void>) => {
    if (busyId !== null) return;
    setBusyId(id);
    try {
      await action();
    } finally {
      if (mounted.current) setBusyId(null);
    }
  };
  const paletteCloud = useCloudProjectActions({ userId: user?.id ?? '', cloud, runBusy, setRowError, reloadProjects, onOpenProject });

  // The organization pages' project rows share the start screen's busy mark and cloud flows.
  const projectOperations = cloudProjectOperations({
    actions: paletteCloud,
    busyId,
    runBusy,
    organizations: memberOrganizations,
  });
  const openCloudRow = (row: { id: string }) => void paletteCloud.openCloudProject(row, projects);
  const partnerOffer: PartnerOfferContext | undefined = user
    ? {
        services: partnerOfferServices(user.id),
        reloadLists: async () => {
          await Promise.all([reloadProjects(), cloud.reloadCloudProjects()]);
        },
        onOpenProject: (localId) => void onOpenProject(localId),
      }
    : undefined;

  // Leaving the library section, opening a project or signing out first closes an open device type.
  const typeEditor = useLibraryTypeEditor();
  // A face drawing open full screen owns the keyboard: the palette shortcut waits until it closes.
  useCommandPaletteHotkey(useCallback(() => setPaletteOpen((open) => !open), []), typeEditor.viewProps.editor?.drawing == null);
  const openPalette = useCallback(() => setPaletteOpen(true), []);

  const libraryBackup = useLibraryBackupActions();
  const { leaveEditor } = typeEditor;
  const changeSection = useCallback(
    async (next: DashboardSection) => {
      if (await leaveEditor()) setPreProjectView(next);
    },
    [leaveEditor, setPreProjectView],
  );

  // The assistant acts for the user it was opened by: after a sign-out or a switch it goes nowhere.
  const currentUserId = useRef(user?.id ?? null);
  currentUserId.current = user?.id ?? null;
  const organizations = myOrganizations.organizations;
  const getAssistantLive = useCallback(
    (): LiveContext => ({
      isDesktop: isDesktop(),
      isStoreBuild: isStoreBuild(),
      signedIn: currentUserId.current !== null,
      inProject: false,
      organization: organizations.length > 0,
      ownerOrAdmin: organizations.some((org) => org.myRole === 'owner' || org.myRole === 'admin'),
      sectionAvailable: isSectionAvailable,
    }),
    [organizations],
  );
  const assistantNavigate = useCallback(
    async (action: AssistantAction, forUser: string | null) => {
      if (action.type !== 'dashboard' || forUser === null || forUser !== currentUserId.current) return false;
      if (!(await leaveEditor()) || forUser !== currentUserId.current) return false;
      setPreProjectView(action.section);
      return true;
    },
    [leaveEditor, setPreProjectView],
  );

  // A question the assistant hands to the support page stays here until the help form has taken it.
  const [supportRequest, setSupportRequest] = useState<SupportRequestHandOff | null>(null);
  const supportRequestCount = useRef(0);
  const askHelp = useCallback(
    async (question: string, forUser: string | null) => {
      if (forUser === null || forUser !== currentUserId.current) return false;
      if (!(await leaveEditor()) || forUser !== currentUserId.current) return false;
      supportRequestCount.current += 1;
      setSupportRequest({ id: supportRequestCount.current, userId: forUser, question });
      setPreProjectView('support');
      return true;
    },
    [leaveEditor, setPreProjectView],
  );
  const supportRequestHandled = useCallback((id: number) => setSupportRequest((current) => (current?.id === id ? null : current)), []);

  if (!user) return null;

  let view: ReactNode;
  if (section === 'preferences') view = <PreferencesView />;
  else if (section === 'about') view = <AboutView onNavigate={changeSection} />;
  else if (section === 'library') view = <LibraryBrowserView {...typeEditor.viewProps} TypePage={DeviceTypePage} backup={libraryBackup} renderNewDeviceForm={renderLibraryDeviceForm} />;
  else if (section === 'organizations')
    view = (
      <OrganizationsView
        myOrganizations={myOrganizations.organizations}
        refreshOrganizations={async () => void (await myOrganizations.refresh())}
        cloudProjects={cloud.cloudProjects ?? undefined}
        onOpenLocalCopy={openCloudRow}
        userId={user.id}
        projectOperations={projectOperations}
        partnerOffer={partnerOffer}
      />
    );
  else if (section === 'clients') view = <ClientsView myOrganizations={myOrganizations.organizations} cloudProjects={cloud.cloudProjects ?? undefined} onOpenLocalCopy={openCloudRow} />;
  else if (section === 'profile') view = <ProfileView />;
  else if (section === 'updates') view = <UpdatesView onOpenSupport={() => setPreProjectView('support')} />;
  else if (section === 'support') view = <SupportView onNavigate={changeSection} request={supportRequest} onRequestHandled={supportRequestHandled} />;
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
        myOrganizations={myOrganizations.organizations}
        refreshOrganizations={myOrganizations.refresh}
        organizationTemplates={organizationTemplateStore}
        userId={user.id}
        cloud={cloud}
        busyId={busyId}
        setBusyId={setBusyId}
      />
    );

  return (
    <>
      <DashboardShell activeSection={section} onChangeSection={changeSection} onOpenSearch={openPalette} beforeSignOut={leaveEditor}>
        {view}
      </DashboardShell>
      <DashboardCommandPalette
        open={paletteOpen}
        onClose={() => setPaletteOpen(false)}
        user={user}
        projects={projects as readonly LocalProjectMeta[]}
        myOrganizations={paletteOrganizations}
        loadClients={paletteClients}
        cloudProjects={cloud.cloudProjects ?? undefined}
        onOpenCloud={(row) => {
          setPaletteOpen(false);
          void paletteCloud.openCloudProject(row, projects);
        }}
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
        assistantGroups={assistantGroups}
      />
      <AssistantHost userId={user.id} getLive={getAssistantLive} onNavigate={assistantNavigate} onAskHelp={askHelp} />
      {newerCloudPrompt && (
        <NewerCloudPrompt
          name={newerCloudPrompt.name}
          busy={busyId === newerCloudPrompt.id}
          onOpenLocal={() => {
            const id = newerCloudPrompt.id;
            setNewerCloudPrompt(null);
            void openLocal(id);
          }}
          onDownloadAndOpen={() => void downloadNewerAndOpen(newerCloudPrompt)}
          onCancel={() => setNewerCloudPrompt(null)}
        />
      )}
    </>
  );
}

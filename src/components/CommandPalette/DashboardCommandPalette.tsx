// The start page's palette: local and cloud projects, organizations, clients and sections.
import { useCallback, useEffect, useState } from 'react';
import { translate } from '../../i18n';
import { CommandPalette } from './CommandPalette';
import type { PaletteGroup } from './paletteTypes';
import { rankSearchText } from './projectSearch';
import { toggleFavoriteProject } from './navigationPrefs';
import { updateNavigationPrefs, useNavigationPrefs } from './navigationPrefsStore';
import { DASHBOARD_SECTIONS, isSectionAvailable, type DashboardSection } from './dashboardSections';
import { isLinkedToUser, type CloudLinkMeta } from '../../utils/shared';

export interface LocalProjectMeta extends CloudLinkMeta {
  id: string;
  name: string;
}
export interface CloudProjectRow {
  id: string;
  name: string;
  organizationName?: string | null;
}
export interface OrganizationRow {
  id: string;
  name: string;
  role: string;
}
export interface ClientRow {
  id: string;
  displayName: string;
  legalName?: string;
  organizationName: string;
  archived?: boolean;
}

/** The best rank of a record over its named fields; a missing or empty field never matches. */
export function rankMatch(fields: ReadonlyArray<string | null | undefined>, query: string): number | null {
  let best: number | null = null;
  for (const field of fields) {
    if (!field) continue;
    const rank = rankSearchText(field.toLowerCase(), query);
    if (rank !== null && (best === null || rank < best)) best = rank;
  }
  return best;
}

export function rankRecords<T>(records: readonly T[], fieldsOf: (record: T) => ReadonlyArray<string | null | undefined>, query: string): T[] {
  return records
    .map((record) => ({ record, rank: rankMatch(fieldsOf(record), query) }))
    .filter((r): r is { record: T; rank: number } => r.rank !== null)
    .sort((a, b) => a.rank - b.rank)
    .map((r) => r.record);
}

interface Props {
  open: boolean;
  onClose: () => void;
  user: { id: string };
  projects: readonly LocalProjectMeta[];
  /** Cloud projects, and how one opens; the cloud group is left out without them. */
  cloudProjects?: readonly CloudProjectRow[];
  myOrganizations: readonly OrganizationRow[];
  /** Loads the clients of one organization. */
  loadClients?: (organizationId: string) => Promise<ReadonlyArray<Omit<ClientRow, 'organizationName'>>>;
  onOpenLocal: (meta: LocalProjectMeta) => void;
  onOpenCloud?: (row: CloudProjectRow) => void;
  onSection: (section: DashboardSection) => void;
  assistantGroups?: (seed: string) => PaletteGroup[];
}

type ClientState = { status: 'loading' } | { status: 'ready'; clients: ClientRow[] } | { status: 'unavailable' };

export function DashboardCommandPalette({ open, ...rest }: Props) {
  if (!open) return null;
  return <OpenDashboardPalette {...rest} />;
}

function OpenDashboardPalette(props: Omit<Props, 'open'>) {
  const { user, projects, cloudProjects, myOrganizations, loadClients, onOpenLocal, onOpenCloud, onSection, assistantGroups, onClose } = props;
  const prefs = useNavigationPrefs();
  const [clients, setClients] = useState<ClientState>(() =>
    myOrganizations.length > 0 && loadClients ? { status: 'loading' } : { status: 'ready', clients: [] },
  );

  useEffect(() => {
    if (myOrganizations.length === 0 || !loadClients) return;
    let cancelled = false;
    Promise.all(myOrganizations.map(async (org) => (await loadClients(org.id)).map((c) => ({ ...c, organizationName: org.name }))))
      .then((lists) => !cancelled && setClients({ status: 'ready', clients: lists.flat().filter((c) => !c.archived) }))
      .catch(() => !cancelled && setClients({ status: 'unavailable' }));
    return () => {
      cancelled = true;
    };
  }, [myOrganizations, loadClients]);

  const getGroups = useCallback(
    (query: string): PaletteGroup[] => {
      const q = query.toLowerCase();
      const groups: PaletteGroup[] = [];
      const localItem = (meta: LocalProjectMeta, prefix = '') => ({
        key: `${prefix}${meta.id}`,
        title: meta.name,
        subtitle: meta.cloudProjectId ? translate('Locale · collegato al cloud') : translate('Locale'),
        actions: [{ label: translate('Apri'), run: () => onOpenLocal(meta) }],
        favorite: { on: prefs.favoriteProjects.includes(meta.id), toggle: () => updateNavigationPrefs((p) => toggleFavoriteProject(p, meta.id)) },
      });
      if (q) {
        groups.push({ key: 'local', label: translate('Progetti su questo dispositivo'), items: rankRecords(projects, (p) => [p.name], q).slice(0, 30).map((m) => localItem(m)) });
        const linked = new Set(projects.filter((p) => isLinkedToUser(p, user.id)).map((p) => p.cloudProjectId));
        if (cloudProjects && onOpenCloud) groups.push({
          key: 'cloud',
          label: translate('Progetti cloud'),
          note: translate('scaricati come copia locale all’apertura'),
          items: rankRecords(cloudProjects.filter((c) => !linked.has(c.id)), (c) => [c.name, c.organizationName], q)
            .slice(0, 30)
            .map((row) => ({ key: `cloud-${row.id}`, title: row.name, subtitle: row.organizationName || translate('Personale'), actions: [{ label: translate('Scarica e apri'), run: () => onOpenCloud(row) }] })),
        });
        groups.push({
          key: 'organizations',
          label: translate('Organizzazioni'),
          items: rankRecords(myOrganizations, (o) => [o.name], q).map((o) => ({ key: `org-${o.id}`, title: o.name, subtitle: o.role, actions: [{ label: translate('Apri'), run: () => onSection('organizations') }] })),
        });
        if (clients.status === 'unavailable') groups.push({ key: 'clients', label: translate('Clienti'), note: translate('non disponibili (offline o errore di rete)'), items: [] });
        else if (clients.status === 'ready')
          groups.push({
            key: 'clients',
            label: translate('Clienti'),
            items: rankRecords(clients.clients, (c) => [c.displayName, c.legalName], q)
              .slice(0, 20)
              .map((c) => ({ key: `client-${c.id}`, title: c.displayName, subtitle: c.organizationName, actions: [{ label: translate('Apri'), run: () => onSection('clients') }] })),
          });
      } else {
        const byId = new Map(projects.map((p) => [p.id, p]));
        groups.push({ key: 'favorites', label: translate('Preferiti'), items: prefs.favoriteProjects.flatMap((id) => (byId.has(id) ? [localItem(byId.get(id)!, 'fav-')] : [])) });
        groups.push({ key: 'recents', label: translate('Recenti'), items: prefs.recentProjects.flatMap(({ id }) => (byId.has(id) ? [localItem(byId.get(id)!, 'recent-')] : [])) });
      }
      groups.push({
        key: 'sections',
        label: translate('Vai a'),
        items: DASHBOARD_SECTIONS.filter((s) => isSectionAvailable(s.id) && s.label.toLowerCase().includes(q)).map((s) => ({
          key: `section-${s.id}`,
          title: s.label,
          actions: [{ label: translate('Apri'), run: () => onSection(s.id) }],
        })),
      });
      groups.push(...(assistantGroups?.(query.trim()) ?? []));
      return groups.filter((g) => g.items.length > 0 || g.note);
    },
    [projects, cloudProjects, myOrganizations, clients, prefs, user, onOpenLocal, onOpenCloud, onSection, assistantGroups],
  );

  return <CommandPalette open onClose={onClose} getGroups={getGroups} placeholder={translate('Progetto, organizzazione, cliente, sezione…')} />;
}

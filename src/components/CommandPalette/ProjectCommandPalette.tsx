// The palette of the open project: find objects and jump to them in the right view, recents and
// favourites, scoped finders and the list of views.
import { useCallback, useMemo, useState } from 'react';
import { translate, translatePlural } from '../../i18n';
import { useGoTo } from '../GoTo/GoToProvider';
import { goToDestinations, GOTO_VIEW_LABELS, type GoToTarget } from '../GoTo/goToIndex';
import { isPhoneLayout } from '../useMediaQuery';
import { CommandPalette } from './CommandPalette';
import type { PaletteGroup, PaletteItem } from './paletteTypes';
import { buildProjectSearchIndex, searchProjectIndex, type SearchEntry, type SearchLists, type SearchType } from './projectSearch';
import { runSpecialQueries, SPECIAL_QUERIES, type FinderInput, type SpecialQueryId } from './scopedFinders';
import { forgetNavigationObject, isFavoriteObject, NAVIGATION_OBJECT_TYPES, recordRecentObject, toggleFavoriteObject, type NavigationObject } from './navigationPrefs';
import { updateNavigationPrefs, useNavigationPrefs } from './navigationPrefsStore';
import { PALETTE_VIEWS } from '../Workspace/views';

export const PALETTE_TYPE_GROUPS: ReadonlyArray<{ type: SearchType; label: string }> = [
  { type: 'device', label: translate('Dispositivi') },
  { type: 'connection', label: translate('Cavi') },
  { type: 'issue', label: translate('Issue') },
  { type: 'rack', label: translate('Rack') },
  { type: 'zone', label: translate('Zone') },
  { type: 'subnet', label: translate('Subnet') },
  { type: 'vlan', label: translate('VLAN') },
  { type: 'revision', label: translate('Revisioni') },
  { type: 'lifecycle', label: translate('Ciclo di vita') },
];

export const PALETTE_TYPE_LABELS: Readonly<Record<NavigationObject['type'], string>> = {
  device: translate('Dispositivo'),
  connection: translate('Cavo'),
  issue: translate('Issue'),
  rack: translate('Rack'),
  zone: translate('Zona'),
  subnet: translate('Subnet'),
  vlan: translate('VLAN'),
};

const isRecordable = (type: string): type is NavigationObject['type'] => (NAVIGATION_OBJECT_TYPES as readonly string[]).includes(type);

interface Props {
  open: boolean;
  onClose: () => void;
  projectId: string;
  search: SearchLists;
  finder: FinderInput;
  extraGroups?: (query: string) => PaletteGroup[];
}

export function ProjectCommandPalette({ open, ...rest }: Props) {
  if (!open) return null;
  return <OpenProjectPalette {...rest} />;
}

function OpenProjectPalette({ onClose, projectId, search, finder, extraGroups }: Omit<Props, 'open'>) {
  const goTo = useGoTo();
  const prefs = useNavigationPrefs();
  const [finderId, setFinderId] = useState<SpecialQueryId | null>(null);
  const index = useMemo(() => buildProjectSearchIndex(search), [search]);
  const entryOf = useMemo(() => new Map(index.map((e) => [`${e.type}:${e.id}`, e])), [index]);
  const finderRows = useMemo(() => runSpecialQueries(finder), [finder]);
  const phone = isPhoneLayout();

  const targetItem = useCallback(
    (target: GoToTarget, title: string, subtitle: string | undefined, keyPrefix = ''): PaletteItem => {
      let views = goToDestinations(target, goTo?.index);
      if (phone && views.includes('field')) views = ['field', ...views.filter((v) => v !== 'field')];
      const object = isRecordable(target.type) ? { type: target.type, id: target.id, title } : null;
      const item: PaletteItem = {
        key: `${keyPrefix}${target.type}:${target.id}`,
        title,
        subtitle,
        missing: views.length === 0,
        actions:
          views.length > 0
            ? views.map((view) => ({
                label: GOTO_VIEW_LABELS[view],
                run: () => {
                  if (object) updateNavigationPrefs((p) => recordRecentObject(p, projectId, object));
                  goTo?.reveal(target, view);
                },
              }))
            : [{ label: translate('Rimuovi'), keepOpen: true, run: () => updateNavigationPrefs((p) => forgetNavigationObject(p, projectId, target)) }],
      };
      if (object) item.favorite = { on: isFavoriteObject(prefs, projectId, target), toggle: () => updateNavigationPrefs((p) => toggleFavoriteObject(p, projectId, object)) };
      return item;
    },
    [goTo, phone, prefs, projectId],
  );

  const recordedGroup = useCallback(
    (key: string, label: string, objects: readonly NavigationObject[]): PaletteGroup => ({
      key,
      label,
      items: objects.map((o) => {
        const entry: SearchEntry | undefined = entryOf.get(`${o.type}:${o.id}`);
        return { ...targetItem(o, entry?.title || o.title || o.id, entry?.subtitle, `${key}-`), badge: PALETTE_TYPE_LABELS[o.type] };
      }),
    }),
    [entryOf, targetItem],
  );

  const getGroups = useCallback(
    (query: string): PaletteGroup[] => {
      const q = query.toLowerCase();
      if (finderId) {
        const finderInfo = SPECIAL_QUERIES.find((f) => f.id === finderId)!;
        const rows = finderRows[finderId];
        const deviceCount = rows.filter((r) => r.type === 'device').length;
        const items: PaletteItem[] = rows
          .filter((r) => `${r.title} ${r.subtitle}`.toLowerCase().includes(q))
          .slice(0, 300)
          .map((row) =>
            row.type === 'device'
              ? targetItem({ type: 'device', id: row.id }, row.kitId ? `   ${row.title}` : row.title, row.subtitle, row.kitId ? `${row.kitId}-` : '')
              : { key: `${row.type}:${row.id}`, title: row.title, subtitle: row.subtitle, badge: row.type === 'kit' ? translate('Kit') : undefined, actions: [] },
          );
        return [
          {
            key: 'finder',
            label: translate('Trova · {0}', [finderInfo.label]),
            note: finderInfo.hint,
            items: [{ key: 'finder-back', title: translate('← Tutte le ricerche'), actions: [{ label: translate('Indietro'), keepOpen: true, run: () => setFinderId(null) }] }],
          },
          { key: 'finder-rows', label: translatePlural(deviceCount, '{n} dispositivo', '{n} dispositivi'), items },
        ];
      }
      const groups: PaletteGroup[] = [];
      if (!q) {
        groups.push(recordedGroup('favorites', translate('Preferiti'), prefs.favoriteObjects[projectId] ?? []));
        groups.push(recordedGroup('recents', translate('Recenti'), prefs.recentObjects[projectId] ?? []));
        groups.push({
          key: 'find',
          label: translate('Trova'),
          items: SPECIAL_QUERIES.map((f) => ({
            key: `find:${f.id}`,
            title: `${f.label} · ${finderRows[f.id].filter((r) => r.type !== 'missing').length}`,
            subtitle: f.hint,
            actions: [{ label: translate('Mostra'), keepOpen: true, run: () => setFinderId(f.id) }],
          })),
        });
      } else {
        const hits = searchProjectIndex(index, q, 80);
        for (const { type, label } of PALETTE_TYPE_GROUPS) {
          const items = hits.filter((h) => h.type === type).map((h) => targetItem({ type: h.type, id: h.id }, h.title, h.subtitle));
          if (items.length > 0) groups.push({ key: type, label, items });
        }
      }
      groups.push(...(extraGroups?.(query) ?? []));
      const views = PALETTE_VIEWS.filter((v) => !q || v.label.toLowerCase().includes(q));
      groups.push({
        key: 'views',
        label: translate('Vai a'),
        items: views.map((v) => ({ key: `view:${v.id}`, title: v.label, subtitle: q ? translate('Vista') : undefined, actions: [{ label: translate('Apri'), run: () => goTo?.openView(v.id) }] })),
      });
      return groups.filter((g) => g.items.length > 0 || g.note);
    },
    [finderId, finderRows, prefs, projectId, recordedGroup, index, targetItem, extraGroups, goTo],
  );

  return (
    <CommandPalette
      open
      onClose={onClose}
      getGroups={getGroups}
      placeholder={translate('Dispositivo, codice, cavo, rack, zona, #issue, IP, MAC, hostname, VLAN, comando…')}
    />
  );
}

// Saved views of the Cable Schedule: which columns show and how rows are grouped. Views belong to
// this device and browser profile, never to the project.
import { translate } from '../../i18n';
import { COLUMN_KEYS } from './cableColumns';
import { isGroupBy, type GroupBy } from './scheduleOrder';
import { storedList } from './storedList';

export const CABLE_LIST_VIEWS_KEY = 'ra-rivedirud-cable-list-views';

export interface CableListView {
  id: string;
  name: string;
  visibleColumns: string[];
  groupBy: GroupBy;
}

const builtIn = (id: string, name: () => string, visibleColumns: string[], groupBy: GroupBy): CableListView =>
  Object.freeze({
    id,
    get name() {
      return name();
    },
    visibleColumns,
    groupBy,
  });

export const BUILT_IN_VIEWS: readonly CableListView[] = Object.freeze([
  builtIn('view-installazione', () => translate('Installazione'), ['code', 'from', 'to', 'fromZone', 'toZone', 'route', 'lengthMeters', 'slackMeters', 'installStatus'], 'zoneRoute'),
  builtIn('view-collaudo', () => translate('Collaudo'), ['code', 'from', 'to', 'terminationStatus', 'testStatus', 'notes'], 'none'),
  builtIn('view-engineering', () => 'Engineering', ['code', 'signalLabel', 'connector', 'from', 'to', 'fromZone', 'toZone', 'distanceLabel', 'lengthMeters'], 'signalType'),
  builtIn('view-etichette', () => translate('Etichette'), ['code', 'from', 'to'], 'none'),
  builtIn('view-revisione', () => translate('Revisione'), ['code', 'from', 'to', 'revision', 'installer', 'notes'], 'none'),
]);

function parseViews(value: unknown): CableListView[] | null {
  if (!Array.isArray(value)) return null;
  const views: CableListView[] = [];
  for (const v of value) {
    if (!v || typeof v !== 'object') continue;
    const { id, name, visibleColumns, groupBy } = v as Record<string, unknown>;
    if (typeof id !== 'string' || typeof name !== 'string' || !Array.isArray(visibleColumns)) continue;
    views.push({ id, name, visibleColumns: visibleColumns.filter((k): k is string => typeof k === 'string' && COLUMN_KEYS.includes(k)), groupBy: isGroupBy(groupBy) ? groupBy : 'none' });
  }
  return views;
}

const store = storedList<CableListView>(CABLE_LIST_VIEWS_KEY, parseViews, () => [...BUILT_IN_VIEWS]);

export const getCableListViews = store.get;
export const useCableListViews = store.use;

/** Replaces the view of that id or appends it; the whole list, built-in views included, is written. */
export function saveCableListView(id: string, view: Omit<CableListView, 'id'>): void {
  const entry: CableListView = { id, name: view.name, visibleColumns: [...view.visibleColumns], groupBy: view.groupBy };
  const list = store.get();
  const plain = list.map((v) => ({ id: v.id, name: v.name, visibleColumns: [...v.visibleColumns], groupBy: v.groupBy }));
  store.set(list.some((v) => v.id === id) ? plain.map((v) => (v.id === id ? entry : v)) : [...plain, entry]);
}

export const newViewId = (): string => `view-${Date.now()}`;

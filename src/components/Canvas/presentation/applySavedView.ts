// Opening a saved view: what still exists of it in the project, and how many zones were dropped.
import { translatePlural } from '../../../i18n';
import { clampScale, type Viewport } from '../viewport';
import { NONE_VALUE, type PresentationFilters } from './presentationFilters';
import type { SavedView } from './savedViews';

export interface OpenedView {
  /** Null when none of the saved zones exists any more: the zone filter stays as it is. */
  zoneFilter: string[] | null;
  droppedZones: number;
  viewport: Viewport;
  hiddenCableTypes: string[];
  dimmedCategories: string[];
  filters: PresentationFilters;
  layers: SavedView['layers'];
}

export function openSavedView(view: SavedView, zoneKeys: ReadonlySet<string>, rackIds: ReadonlySet<string>, vlanIds: ReadonlySet<string>): OpenedView {
  const kept = view.zoneFilter.filter((key) => zoneKeys.has(key));
  const stillThere = (ids: ReadonlySet<string>) => (value: string) => value === NONE_VALUE || ids.has(value);
  return {
    zoneFilter: kept.length > 0 ? kept : null,
    droppedZones: view.zoneFilter.length - kept.length,
    viewport: { ...view.viewport, scale: clampScale(view.viewport.scale) },
    hiddenCableTypes: view.hiddenCableTypes,
    dimmedCategories: view.dimmedCategories,
    filters: { ...view.filters, racks: view.filters.racks.filter(stillThere(rackIds)), vlans: view.filters.vlans.filter(stillThere(vlanIds)) },
    layers: view.layers,
  };
}

export const droppedZonesNotice = (count: number): string =>
  translatePlural(count, 'Vista aperta: {n} zona non più presente ignorata', 'Vista aperta: {n} zone non più presenti ignorate');

/** The signal types to toggle so that the hidden ones become exactly the wanted list. */
export function cableTypeToggles(hidden: ReadonlyArray<string>, wanted: ReadonlyArray<string>): string[] {
  return [...hidden.filter((t) => !wanted.includes(t)), ...wanted.filter((t) => !hidden.includes(t))];
}

// Rack accessory types: drawers, shelves, brackets, panels and power strips mounted in racks.
// The rows are fixed; a library scope may change any of them through an override entry, whose
// fields win over the built-in row one by one.
import { deepFreeze } from '../../utils/deepFreeze';
import { librarySync } from '../sync/librarySync';
import type { DeviceDrawing } from '../types';
import { sourceText } from '../../i18n/sourceText';

export interface RackAccessoryType {
  id: string;
  name: string;
  color: string;
  /** Devices can be placed in or on it. */
  holdsDevices: boolean;
  /** Usable area; null when unbounded. */
  capacityWidthMm: number | null;
  capacityDepthMm: number | null;
  /** Its face can be customised. */
  customizable: boolean;
  isPowerStrip: boolean;
  drawing?: DeviceDrawing | null;
}

const row = (id: string, name: string, color: string, more: Partial<RackAccessoryType> = {}): RackAccessoryType => ({
  id,
  name,
  color,
  holdsDevices: false,
  capacityWidthMm: null,
  capacityDepthMm: null,
  customizable: false,
  isPowerStrip: false,
  ...more,
});

export const RACK_ACCESSORY_TYPES: ReadonlyArray<RackAccessoryType> = deepFreeze([
  row('drawer', 'Cassetto', '#57534e', { holdsDevices: true, capacityWidthMm: 430, capacityDepthMm: 280 }),
  row('shelf', 'Supporto / Mensola', '#44403c', { holdsDevices: true }),
  row('bracket-center', 'Staffe laterali (centrato)', '#3f3f46', { holdsDevices: true }),
  row('bracket-offset', 'Staffa singola (decentrato)', '#3f3f46', { holdsDevices: true }),
  row('bracket-dual', 'Staffa doppia (2 device accoppiati)', '#3f3f46', { holdsDevices: true }),
  row('brush-panel', 'Spazzola passacavi', '#292524'),
  row('blank-panel', 'Pannello cieco', '#1e293b'),
  row('blank-panel-custom', 'Pannello cieco personalizzato', '#1e293b', { customizable: true }),
  row('vented-panel', 'Pannello ventilato', '#3f3f46'),
  row('power-strip', 'Ciabatta', '#a16207', { isPowerStrip: true }),
]);

export const RACK_ACCESSORY_OVERRIDE_KIND = 'rack_accessory_type_override';

const builtinById = new Map(RACK_ACCESSORY_TYPES.map((type) => [type.id, type]));

/** The changed fields the open library scope keeps for a built-in accessory type, or null. */
export function getRackAccessoryTypeOverride(id: string): Partial<RackAccessoryType> | null {
  if (!builtinById.has(id)) return null;
  return (librarySync.get(RACK_ACCESSORY_OVERRIDE_KIND, id) as Partial<RackAccessoryType> | null) ?? null;
}

/** The patch is merged into the stored override; only built-in accessory types can be changed. */
export function saveRackAccessoryTypeOverride(id: string, patch: Partial<RackAccessoryType>): boolean {
  if (!builtinById.has(id)) return false;
  const { id: _ignored, ...fields } = patch;
  return librarySync.put(RACK_ACCESSORY_OVERRIDE_KIND, id, { ...(getRackAccessoryTypeOverride(id) ?? {}), ...fields });
}

export function removeRackAccessoryTypeOverride(id: string): boolean {
  return librarySync.remove(RACK_ACCESSORY_OVERRIDE_KIND, id);
}

/** The built-in row with its override laid over it; null for an unknown id. */
export function getRackAccessoryType(id: string): RackAccessoryType | null {
  const builtin = builtinById.get(id);
  if (!builtin) return null;
  const override = getRackAccessoryTypeOverride(id);
  return override ? { ...builtin, ...override, id } : builtin;
}

/** What a placed accessory shows: its own face drawing first, else its type's. */
export function effectiveRackAccessoryType(accessory: { typeId: string; customDrawing?: DeviceDrawing | null }): RackAccessoryType | null {
  const type = getRackAccessoryType(accessory.typeId);
  if (!type) return null;
  return { ...type, drawing: accessory.customDrawing ?? type.drawing ?? null };
}

/** Re-reads on every library change; views of accessories subscribe through this. */
export const subscribeRackAccessoryTypes = (listener: () => void): (() => void) => librarySync.subscribe(listener);


const ACCESSORY_HEIGHTS: Readonly<Record<string, ReadonlyArray<number>>> = deepFreeze({
  drawer: [1, 2, 3, 4],
  shelf: [1, 2],
  'brush-panel': [1],
  'blank-panel': [1, 2, 3],
  'blank-panel-custom': [1, 2, 3],
  'vented-panel': [1, 2],
  'bracket-center': [1, 2],
  'bracket-offset': [1, 2],
  'bracket-dual': [1, 2],
});

/** The heights in rack units an accessory kind is offered in; a kind not listed comes in 1U only. */
export function rackAccessoryHeights(typeId: string): ReadonlyArray<number> {
  return ACCESSORY_HEIGHTS[typeId] ?? [1];
}

/** Outlet counts a 1U power strip is offered with. */
export const powerStripOutletChoices: ReadonlyArray<number> = deepFreeze([6, 7, 8, 10, 12]);

export interface RackCapStyle {
  id: 'fisso' | 'estrazione' | 'ruote' | 'sportelli';
  label: string;
  hint: string;
}

/** Rack models: they only change how the base of the drawing looks. */
export const rackCapStyles: ReadonlyArray<RackCapStyle> = deepFreeze([
  { id: 'fisso', label: sourceText('Fisso'), hint: sourceText('Base e tappo piani, senza dettagli aggiuntivi.') },
  { id: 'estrazione', label: sourceText('A estrazione'), hint: sourceText('Rack a slitta estraibile da un mobile — base e tappo piani, nessun dettaglio grafico aggiuntivo.') },
  { id: 'ruote', label: sourceText('Con ruote'), hint: sourceText('Quattro ruote piastrate sotto la base, per un rack mobile.') },
  { id: 'sportelli', label: sourceText('Con sportelli'), hint: sourceText("Sportello con cerniera e maniglia sulla base, per l'accesso al vano cavi.") },
]);

// What can be dropped on the canvas: a project device (placed centred on the drop point) or a
// library type (added there). While a print-area view with chosen devices is shown, what is
// dropped joins its devices. What is placed is always shown: a zone the view leaves out joins it.
import { translate } from '../../../i18n';
import { getDeviceType } from '../../../library/deviceTypes';
import type { ProjectListingApi } from '../../../project/store';
import { getCurrentProjectState } from '../../../project/storeCore';
import { deviceZoneKey, isDeviceInZoneFilter, resolveZoneRef, NO_ZONE, type ZoneRecord } from '../../../project/zones';
import type { Point } from '../../../routing/types';
import { FALLBACK_DEVICE_SIZE } from './constants';

export const PROJECT_DEVICE_MIME = 'application/x-project-device-id';
export const DEVICE_TYPE_MIME = 'application/x-device-type';

export const KIT_INVALID_MESSAGE = () =>
  translate('Impossibile aggiungere il kit: la definizione dei componenti non è valida. Apri il tipo in libreria per vedere il dettaglio.');

export interface DropContext {
  project: ProjectListingApi;
  zones: ReadonlyArray<ZoneRecord>;
  effectiveFilter: ReadonlyArray<string>;
  /** The chosen devices of the print-area view on screen, when it names some. */
  printAreaDeviceIds: readonly string[] | null;
  addToPrintArea: (ids: string[]) => void;
  sizeOf: (deviceId: string) => { width: number; height: number } | null;
  alert: (message: string) => void;
}

const usable = (size: { width: number; height: number } | null | undefined) =>
  size && Number.isFinite(size.width) && Number.isFinite(size.height) && size.width > 0 && size.height > 0 ? size : FALLBACK_DEVICE_SIZE;

/** The zone a new device goes to: the one zone filtered, unless that is "no zone". */
export function singleFilteredZone(filter: ReadonlyArray<string>, zones: ReadonlyArray<ZoneRecord>): { name: string; id: string | null } | null {
  if (filter.length !== 1 || filter[0] === NO_ZONE) return null;
  const ref = resolveZoneRef(filter[0], zones);
  return { name: ref.name, id: ref.id };
}

/**
 * Adds to the project's zone filter the home zones of placed devices that the shown filter leaves
 * out. A device added with several zones shown goes to no zone, and one dragged from the zones
 * panel may come from a zone not shown: either would vanish where the user put it.
 */
export function revealPlacedDevices(ids: readonly string[], shownFilter: ReadonlyArray<string>, project: Pick<ProjectListingApi, 'setZoneFilter'>): void {
  const present = getCurrentProjectState();
  if (!present) return;
  const placed = new Set(ids);
  const missing = new Set<string>();
  for (const device of present.devices) {
    if (placed.has(device.id) && !isDeviceInZoneFilter(device, shownFilter)) missing.add(deviceZoneKey(device));
  }
  const added = [...missing].filter((key) => !present.zoneFilter.includes(key));
  if (added.length > 0) project.setZoneFilter([...present.zoneFilter, ...added]);
}

/** Adds a library type at a point, shown; a kit with a broken definition is explained. Answers the new device ids. */
export function addLibraryType(typeId: string, x: number, y: number, ctx: Pick<DropContext, 'project' | 'zones' | 'effectiveFilter' | 'alert'>): string[] {
  const before = new Set(ctx.project.devices.map((d) => d.id));
  const zone = singleFilteredZone(ctx.effectiveFilter, ctx.zones);
  const result = ctx.project.addDevice(typeId, x, y, zone?.name, zone?.id ?? null);
  if (!result.ok) {
    ctx.alert(KIT_INVALID_MESSAGE());
    return [];
  }
  // The store has already applied the change; its present state names the new devices.
  const after = getCurrentProjectState()?.devices ?? [];
  const created = after.filter((d) => !before.has(d.id)).map((d) => d.id);
  revealPlacedDevices(created, ctx.effectiveFilter, ctx.project);
  return created;
}

export function dropOnCanvas(data: DataTransfer, at: Point, ctx: DropContext): void {
  const deviceId = data.getData(PROJECT_DEVICE_MIME);
  if (deviceId) {
    const size = usable(ctx.sizeOf(deviceId));
    ctx.project.moveDevice(deviceId, at.x - size.width / 2, at.y - size.height / 2);
    ctx.project.setDeviceStyle(deviceId, { onSchematic: true });
    revealPlacedDevices([deviceId], ctx.effectiveFilter, ctx.project);
    if (ctx.printAreaDeviceIds && !ctx.printAreaDeviceIds.includes(deviceId)) ctx.addToPrintArea([deviceId]);
    return;
  }
  const typeId = data.getData(DEVICE_TYPE_MIME);
  if (!typeId) return;
  const type = getDeviceType(typeId);
  const size = usable(type ? { width: type.width, height: type.height } : null);
  const created = addLibraryType(typeId, at.x - size.width / 2, at.y - size.height / 2, ctx);
  if (ctx.printAreaDeviceIds && created.length > 0) ctx.addToPrintArea(created);
}

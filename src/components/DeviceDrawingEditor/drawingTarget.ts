// What the drawing editor edits: the target named in the project store resolved into its title,
// face size, ports, starting drawing and the patch that saving writes.
import { getEffectiveDeviceType, getLiveDeviceType } from '../../library/deviceTypes';
import type { DeviceDrawing, DeviceType, Port } from '../../library/types';
import type { Device, RackAccessory } from '../../project/records';
import { effectiveRackAccessoryType } from '../../library/accessories';
import { drawingBodyStyle, drawingBoxMm, drawingElements, RACK_OPENING_MM, RACK_UNIT_MM, type BodyStyle, type DrawingElement } from '../../typeEditor/drawingModel';
import { faceCanvasSize } from '../../typeEditor/drawingCanvas';
import { newDrawingElementId } from '../../typeEditor/elementGeometry';
import { faceRowsFor, frontPanelPortGrid } from '../../typeEditor/frontPanelGrid';

export interface DrawingTarget {
  kind: 'device' | 'accessory' | 'libraryType';
  id: string;
  view?: 'top';
}

export function readDrawingTarget(value: unknown): DrawingTarget | null {
  if (!value || typeof value !== 'object') return null;
  const v = value as Record<string, unknown>;
  if ((v.kind !== 'device' && v.kind !== 'accessory' && v.kind !== 'libraryType') || typeof v.id !== 'string') return null;
  return v.view === 'top' ? { kind: v.kind, id: v.id, view: 'top' } : { kind: v.kind, id: v.id };
}

export interface SavedDrawing {
  elements: DrawingElement[];
  bodyStyle: Partial<BodyStyle> | null;
}

export interface ResolvedDrawingTarget {
  title: string;
  /** The type whose face this is; none for an accessory, which offers no copy from a type. */
  typeId: string | null;
  view: 'front' | 'top';
  faceMm: { width: number; height: number };
  W: number;
  H: number;
  color: string;
  ports: Port[];
  portRows: number | null | undefined;
  initial: SavedDrawing;
  patchFor: (saved: SavedDrawing) => Record<string, unknown>;
}

/** The stored body style, null when the drawing has none (the defaults apply). */
const storedBodyStyle = (drawing: DeviceDrawing | null | undefined): Partial<BodyStyle> | null =>
  drawing && drawing.bodyStyle && typeof drawing.bodyStyle === 'object' ? (drawing.bodyStyle as Partial<BodyStyle>) : null;

/** The non-power ports on the front-panel grid as real port elements, so that saving keeps them. */
export function gridPortElements(ports: ReadonlyArray<Port>, rows: number | null | undefined): DrawingElement[] {
  const shown = ports.filter((port) => port.type !== 'power');
  return frontPanelPortGrid(shown, faceRowsFor(shown, rows)).map(({ portId, x, y }) => ({ id: newDrawingElementId(), kind: 'port', portId, x, y }));
}

export function startingDrawing(drawing: DeviceDrawing | null | undefined, ports: ReadonlyArray<Port>, rows: number | null | undefined): SavedDrawing {
  if (!drawing) return { elements: gridPortElements(ports, rows), bodyStyle: null };
  return { elements: drawingElements(drawing), bodyStyle: storedBodyStyle(drawing) };
}

/** The editor's view of one face of a type (effective for a placed device); `field` names what saving writes. */
function resolveType(type: DeviceType, title: string, top: boolean, field: string): ResolvedDrawingTarget {
  const view = top ? 'top' : 'front';
  const faceMm = top ? { width: type.width, height: type.height } : drawingBoxMm(type);
  const { W, H } = faceCanvasSize(view, faceMm);
  const partNumber = type.partNumber ? ` — ${type.partNumber}` : '';
  return {
    title: `${title}${partNumber}`,
    typeId: type.id,
    view,
    faceMm,
    W,
    H,
    color: drawingBodyStyle(null, type.color).fill,
    ports: type.ports,
    portRows: type.portRows,
    initial: startingDrawing(top ? type.drawingTop : type.drawing, type.ports, type.portRows),
    patchFor: (saved) => ({ [field]: { elements: saved.elements, bodyStyle: saved.bodyStyle } }),
  };
}

export function resolveDeviceTarget(target: DrawingTarget, devices: ReadonlyArray<Device>): ResolvedDrawingTarget | null {
  if (target.kind !== 'device') return null;
  const device = devices.find((d) => d.id === target.id);
  if (!device) return null;
  const type = getEffectiveDeviceType(device);
  const top = target.view === 'top';
  return resolveType(type, device.label || type.name, top, top ? 'customDrawingTop' : 'customDrawing');
}

/** A library type's own drawing; saving patches `drawing` or `drawingTop` of the type. */
export function resolveLibraryTypeTarget(target: DrawingTarget): ResolvedDrawingTarget | null {
  if (target.kind !== 'libraryType') return null;
  const type = getLiveDeviceType(target.id);
  if (!type) return null;
  const top = target.view === 'top';
  return resolveType(type, type.name || type.id, top, top ? 'drawingTop' : 'drawing');
}

/** A placed rack accessory's own face: 450 mm wide, its units high, no ports; saving patches `customDrawing`. */
export function resolveAccessoryTarget(target: DrawingTarget, accessories: ReadonlyArray<RackAccessory>): ResolvedDrawingTarget | null {
  if (target.kind !== 'accessory') return null;
  const accessory = accessories.find((a) => a.id === target.id);
  if (!accessory) return null;
  const type = effectiveRackAccessoryType(accessory as RackAccessory & { customDrawing?: DeviceDrawing | null });
  const units = typeof accessory.ru === 'number' && Number.isFinite(accessory.ru) && accessory.ru > 0 ? accessory.ru : 1;
  const faceMm = { width: RACK_OPENING_MM, height: units * RACK_UNIT_MM };
  const { W, H } = faceCanvasSize('front', faceMm);
  return {
    title: accessory.label || type?.name || accessory.typeId,
    // An accessory's face is its own: there is no device type to copy a drawing from or to.
    typeId: null,
    view: 'front',
    faceMm,
    W,
    H,
    color: drawingBodyStyle(null, type?.color ?? '#57534e').fill,
    ports: [],
    portRows: null,
    initial: startingDrawing(type?.drawing ?? null, [], null),
    patchFor: (saved) => ({ customDrawing: { elements: saved.elements, bodyStyle: saved.bodyStyle } }),
  };
}

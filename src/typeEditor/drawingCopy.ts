// "Copia disegno da un altro tipo": which types have a drawing to copy for a view, and the drawing
// that copying one of them makes. The copy is independent (new element ids); the target's sizes and
// port definitions are not touched, and a port position comes along only for a port of the same id.
import type { DeviceType } from '../library/types';
import { drawingElements, type BodyStyle, type DrawingElement } from './drawingModel';
import { newDrawingElementId } from './elementGeometry';

export const COPY_SOURCE_LIMIT = 60;

const drawingOf = (type: DeviceType, view: 'front' | 'top') => (view === 'top' ? type.drawingTop : type.drawing);
const fieldText = (value: unknown) => (typeof value === 'string' ? value : '');

/** The types (not `ownTypeId`) whose drawing of this view has an element and that match the query; at most 60 listed. */
export function drawingCopySources(types: ReadonlyArray<DeviceType>, ownTypeId: string | null, view: 'front' | 'top', query: string): { listed: DeviceType[]; total: number } {
  const needle = query.trim().toLowerCase();
  const listed: DeviceType[] = [];
  let total = 0;
  for (const type of types) {
    if (type.id === ownTypeId || drawingElements(drawingOf(type, view)).length === 0) continue;
    if (needle && ![type.name, type.partNumber, type.manufacturer, type.model].map(fieldText).join(' ').toLowerCase().includes(needle)) continue;
    total += 1;
    if (listed.length < COPY_SOURCE_LIMIT) listed.push(type);
  }
  return { listed, total };
}

export interface DrawingCopy {
  elements: DrawingElement[];
  bodyStyle: Partial<BodyStyle> | null;
  /** Artwork elements copied (ports are counted apart). */
  copied: number;
  portsPlaced: number;
  /** Port positions of the source for ports this device does not have. */
  portsSkipped: number;
}

/**
 * The source's drawing copied over the current one. Without port positions the ports placed now stay
 * where they are; with them, a port of the same id takes the source's position, and the ports the
 * source does not place stay where they are.
 */
export function copyDrawingFrom(current: ReadonlyArray<DrawingElement>, source: DeviceType, view: 'front' | 'top', copyPorts: boolean, targetPortIds: ReadonlySet<string>): DrawingCopy {
  const stored = drawingOf(source, view);
  const sourceElements = drawingElements(stored);
  const taken = sourceElements.filter((el) => el.kind !== 'port' || (copyPorts && targetPortIds.has(el.portId)));
  const newIds = new Map(taken.map((el) => [el.id, newDrawingElementId()]));
  const copies = taken.map((el) => {
    const copy = { ...el, id: newIds.get(el.id)! } as DrawingElement;
    const twin = el.mirrorLinkId ? newIds.get(el.mirrorLinkId) : undefined;
    if (twin) copy.mirrorLinkId = twin;
    else {
      delete copy.mirrorLinkId;
      delete copy.mirrorAxis;
    }
    return copy;
  });
  const placedBySource = new Set(copies.flatMap((el) => (el.kind === 'port' ? [el.portId] : [])));
  const kept = current.filter((el) => el.kind === 'port' && !placedBySource.has(el.portId));
  const keptIds = new Set(kept.map((el) => el.id));
  const keptPorts = kept.map((el) => {
    if (!el.mirrorLinkId || keptIds.has(el.mirrorLinkId)) return el;
    // Its twin is gone with the old drawing: the port stands alone now.
    const { mirrorLinkId: _link, mirrorAxis: _axis, ...rest } = el;
    return rest as DrawingElement;
  });
  const bodyStyle = stored && stored.bodyStyle && typeof stored.bodyStyle === 'object' ? ({ ...(stored.bodyStyle as Partial<BodyStyle>) }) : null;
  const sourcePorts = sourceElements.filter((el) => el.kind === 'port');
  return {
    elements: [...copies, ...keptPorts],
    bodyStyle,
    copied: copies.filter((el) => el.kind !== 'port').length,
    portsPlaced: placedBySource.size,
    portsSkipped: copyPorts ? sourcePorts.filter((el) => el.kind === 'port' && !targetPortIds.has(el.portId)).length : 0,
  };
}

/** Whether copying replaces something the user made: artwork, or placed ports when their positions are copied too. */
export function copyNeedsConfirmation(current: ReadonlyArray<DrawingElement>, copyPorts: boolean): boolean {
  return current.some((el) => el.kind !== 'port') || (copyPorts && current.some((el) => el.kind === 'port'));
}

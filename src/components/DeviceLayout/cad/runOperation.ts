// The editor's commands on the selected items: each finds the items with the capability it needs,
// computes their new geometry with one pure operation and records the result as one transaction.

import { translate } from '../../../i18n';
import { catalogueId } from '../../../project/ids';
import type { AlignMode } from '../../../utils/boxAlignment';
import type { CadCapability, CadItem } from './cadItems';
import { cadItemKey } from './cadItems';
import { recordGeometries, type GeometryContext } from './cadGeometryToPatch';
import { boxCentre, normalizeRotation, rectCentre, type CadGeometry } from './geometry';
import { alignItems } from './operations/alignItems';
import { distributeItems } from './operations/distributeItems';
import { mirrorItems, type MirrorAxis } from './operations/mirrorItems';
import { moveItems } from './operations/moveItems';
import { reorderItems, type OrderMode } from './operations/reorderItems';
import { resizeItems } from './operations/resizeItems';
import { rotateItems } from './operations/rotateItems';
import { setItemsPosition, type PositionAnchor } from './operations/setItemsPosition';
import { setItemsRotation } from './operations/setItemsRotation';
import { groupBounds, type GeometryItem } from './operations/types';
import { createCadTransaction, recordStoreDelete, recordStoreUpsert, type CadTransaction } from './transaction';

export type CadOperation =
  | { op: 'copy' }
  | { op: 'paste' }
  | { op: 'duplicate' }
  | { op: 'delete' }
  | { op: 'rotate'; angle?: number }
  | { op: 'setRotation'; angle: number }
  | { op: 'mirror'; axis: MirrorAxis }
  | { op: 'align'; mode: AlignMode }
  | { op: 'distribute'; axis: 'x' | 'y' }
  | { op: 'nudge'; dx: number; dy: number }
  | { op: 'setPosition'; x?: number; y?: number; anchor: PositionAnchor }
  | { op: 'setSize'; width?: number; height?: number; lock: boolean }
  | { op: 'setDepth'; depth: number }
  | { op: 'order'; mode: OrderMode };

export interface CadClipboard {
  drawingId: string;
  items: CadItem[];
}

export interface OperationContext extends GeometryContext {
  items: ReadonlyArray<CadItem>;
  selected: ReadonlyArray<CadItem>;
  /** The grid step in drawing units (0 when off). */
  gridStep: number;
  clipboard: CadClipboard | null;
}

export interface OperationResult {
  transaction: CadTransaction;
  /** Keys of new store items to select after the commit; new devices are added by the caller. */
  newStoreKeys: string[];
  /** The device copies' count, in order, so the caller can select the new devices. */
  copiesMade: number;
  clearSelection: boolean;
  clipboard?: CadClipboard;
}

const withCap = (items: ReadonlyArray<CadItem>, cap: CadCapability) => items.filter((i) => i.caps.has(cap));
const asGeometryItems = (items: ReadonlyArray<CadItem>): GeometryItem[] => items.map((i) => ({ id: i.key, geometry: i.geometry }));

/** Duplicates and pastes move by the grid step, else by 5 % of the width of what is copied. */
function duplicateStep(items: ReadonlyArray<CadItem>, gridStep: number): number {
  if (gridStep > 0) return gridStep;
  const b = groupBounds(asGeometryItems(items));
  return Math.max(1, b ? 0.05 * (b.maxX - b.minX) : 1);
}

function recordMoved(t: CadTransaction, items: ReadonlyArray<CadItem>, moved: ReadonlyArray<GeometryItem>, context: OperationContext) {
  const byKey = new Map(items.map((i) => [i.key, i]));
  recordGeometries(
    t,
    moved.map((m) => ({ item: byKey.get(m.id)!, geometry: m.geometry })),
    context,
  );
}

const PREFIX: Partial<Record<CadItem['kind'], string>> = { zone: 'lzone', route: 'route', dimension: 'dim' };

function recordDuplicates(t: CadTransaction, sources: ReadonlyArray<CadItem>, dx: number, dy: number, context: OperationContext): { keys: string[]; copies: number } {
  const keys: string[] = [];
  let copies = 0;
  for (const source of sources) {
    if (!source.caps.has('duplicate')) continue;
    const g = moveItems([{ id: source.key, geometry: source.geometry }], dx, dy)[0].geometry;
    if (source.kind === 'device' && g.kind === 'box') {
      t.deviceCopies.push({
        sourceId: source.id,
        layoutX: g.x,
        layoutY: g.y,
        layoutRotation: g.rotation,
        layoutMirrorX: g.mirrorX,
        layoutMirrorY: g.mirrorY,
        layoutFloorId: context.floorAt({ x: g.x, y: g.y }),
      });
      copies += 1;
      continue;
    }
    const prefix = PREFIX[source.kind];
    if (!prefix || g.kind !== 'points') continue;
    const ref = source.ref as Record<string, unknown>;
    const id = catalogueId(prefix);
    const record: Record<string, unknown> & { id: string } = { ...ref, id, drawingId: context.drawing.id };
    if (source.kind === 'dimension') {
      record.a = g.points[0];
      record.b = g.points[1];
    } else {
      record.name = translate('{0} (copia)', [String(ref.name ?? '')]).trim();
      record.points = g.points;
    }
    recordStoreUpsert(t, source.kind as 'zone' | 'route' | 'dimension', record);
    keys.push(cadItemKey(source.kind, id));
  }
  return { keys, copies };
}

function setSizeOf(items: ReadonlyArray<CadItem>, width: number | undefined, height: number | undefined, lock: boolean): GeometryItem[] | null {
  if (items.length === 1 && items[0].geometry.kind === 'box') {
    const g = items[0].geometry;
    let w = width ?? (lock && height !== undefined && g.height > 0 ? (height * g.width) / g.height : g.width);
    let h = height ?? (lock && width !== undefined && g.width > 0 ? (width * g.height) / g.width : g.height);
    if (lock && width !== undefined && height !== undefined) {
      w = width;
      h = height;
    }
    if (!(w > 0) || !(h > 0)) return null;
    const c = boxCentre(g);
    // The box keeps its centre, so a turned box stays where it was.
    return [{ id: items[0].key, geometry: { ...g, width: w, height: h, x: c.x - w / 2, y: c.y - h / 2 } }];
  }
  if ((width !== undefined && !(width > 0)) || (height !== undefined && !(height > 0))) return null;
  return resizeItems(asGeometryItems(items), width, height, lock);
}

export function runOperation(operation: CadOperation, context: OperationContext): OperationResult | null {
  const t = createCadTransaction();
  const result = (extra: Partial<OperationResult> = {}): OperationResult => ({ transaction: t, newStoreKeys: [], copiesMade: 0, clearSelection: false, ...extra });
  const sel = context.selected;
  const nudgeStep = context.gridStep > 0 ? context.gridStep : 1;
  const moveResult = (items: ReadonlyArray<CadItem>, moved: GeometryItem[] | null) => {
    if (!moved || items.length === 0) return null;
    recordMoved(t, items, moved, context);
    return result();
  };
  switch (operation.op) {
    case 'copy': {
      const items = withCap(sel, 'duplicate');
      if (items.length === 0) return null;
      return result({ clipboard: { drawingId: context.drawing.id, items } });
    }
    case 'paste':
    case 'duplicate': {
      const items = operation.op === 'paste' ? (context.clipboard?.items ?? []) : withCap(sel, 'duplicate');
      if (items.length === 0) return null;
      const step = duplicateStep(items, context.gridStep);
      const made = recordDuplicates(t, items, step, step, context);
      return result({ newStoreKeys: made.keys, copiesMade: made.copies });
    }
    case 'delete': {
      const items = withCap(sel, 'delete');
      if (items.length === 0) return null;
      for (const i of items) {
        if (i.kind === 'device') t.deviceUpdates.push({ id: i.id, unplace: true });
        else if (i.kind === 'dimension') recordStoreDelete(t, 'dimension', i.id);
      }
      return result({ clearSelection: true });
    }
    case 'rotate': {
      const items = withCap(sel, 'rotate');
      const b = groupBounds(asGeometryItems(items));
      return b ? moveResult(items, rotateItems(asGeometryItems(items), operation.angle ?? 90, rectCentre(b))) : null;
    }
    case 'setRotation': {
      const items = withCap(sel, 'rotate');
      if (items[0]?.geometry.kind !== 'box' || !Number.isFinite(operation.angle)) return null;
      return moveResult(items, setItemsRotation(asGeometryItems(items), normalizeRotation(operation.angle)));
    }
    case 'mirror': {
      const items = withCap(sel, 'mirror');
      return moveResult(items, mirrorItems(asGeometryItems(items), operation.axis));
    }
    case 'align': {
      const items = withCap(sel, 'move');
      return items.length >= 2 ? moveResult(items, alignItems(asGeometryItems(items), operation.mode)) : null;
    }
    case 'distribute': {
      const items = withCap(sel, 'move');
      return items.length >= 3 ? moveResult(items, distributeItems(asGeometryItems(items), operation.axis)) : null;
    }
    case 'nudge': {
      const items = withCap(sel, 'move');
      return moveResult(items, moveItems(asGeometryItems(items), operation.dx * nudgeStep, operation.dy * nudgeStep));
    }
    case 'setPosition': {
      const items = withCap(sel, 'move');
      return moveResult(items, setItemsPosition(asGeometryItems(items), operation, operation.anchor));
    }
    case 'setSize': {
      if (sel.length === 0 || !sel.every((i) => i.caps.has('resize'))) return null;
      return moveResult(sel, setSizeOf(sel, operation.width, operation.height, operation.lock));
    }
    case 'setDepth': {
      const items = sel.filter((i) => i.caps.has('resize') && i.geometry.kind === 'box');
      if (items.length === 0 || !(operation.depth > 0)) return null;
      return moveResult(
        items,
        items.map((i) => ({ id: i.key, geometry: { ...(i.geometry as Extract<CadGeometry, { kind: 'box' }>), depth: operation.depth } })),
      );
    }
    case 'order': {
      const devices = context.items.filter((i) => i.kind === 'device');
      const chosen = sel.filter((i) => i.kind === 'device').map((i) => i.id);
      if (chosen.length === 0) return null;
      for (const { id, z } of reorderItems(devices.map((d) => ({ id: d.id, z: d.z })), chosen, operation.mode)) t.deviceUpdates.push({ id, layoutZ: z });
      return result();
    }
  }
}

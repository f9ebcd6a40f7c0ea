// What one sheet of a plan draws of its drawing: the devices and cables near its viewport and, on
// a tile, the rectangles its cables are clipped to and the code labels moved inside the tile.
import type { Connection, Device } from '../../project/records';
import type { CableRender } from '../../routing/types';
import { relocateSheetCableLabels, sheetClipRects, type ExtraLabel, type SheetRect } from '../../components/Canvas/sheets/sheetLabels';
import { boxContainsPoint, boxesOverlap, growBox, unionBoxes, type Box, type PrintSheet } from '../tiling/types';
import type { LaidOutDrawing } from './printLayout';

const DEVICE_MARGIN = 60;
const CABLE_MARGIN = 30;

export interface PlanSheetContent {
  devices: Device[];
  connections: Connection[];
  renders: CableRender<Connection>[];
  bounds: SheetRect;
  cableClipRects: SheetRect[] | null;
  extraLabels: ExtraLabel[] | null;
}

export const boxToSheetRect = (b: Box): SheetRect => ({ x: b.minX, y: b.minY, width: b.maxX - b.minX, height: b.maxY - b.minY });

function routeBox(render: CableRender<Connection>): Box | null {
  const points = [...render.points, ...render.extraPaths.flatMap((b) => b.points)];
  return unionBoxes(points.map((p) => ({ minX: p.x, minY: p.y, maxX: p.x, maxY: p.y })));
}

export function planSheetContent(drawing: LaidOutDrawing, sheet: Pick<PrintSheet, 'kind' | 'viewport' | 'owned'>, cableTextScale = 1): PlanSheetContent {
  const viewport = sheet.viewport;
  const shown = drawing.devices.filter((d) => boxesOverlap(growBox(d.rect, DEVICE_MARGIN), viewport));
  const renders = (drawing.routes ?? []).filter((r) => {
    const box = routeBox(r);
    return box !== null && boxesOverlap(growBox(box, CABLE_MARGIN), viewport);
  });
  const content: PlanSheetContent = {
    devices: shown.map((d) => d.device),
    connections: drawing.connections,
    renders,
    bounds: boxToSheetRect(viewport),
    cableClipRects: null,
    extraLabels: null,
  };
  if (sheet.kind !== 'detail' || !sheet.owned) return content;
  const owned = sheet.owned;
  // The tile's own devices keep the ends of their cables, even where those reach past the tile.
  const mine = shown.filter((d) => boxContainsPoint(owned, (d.rect.minX + d.rect.maxX) / 2, (d.rect.minY + d.rect.maxY) / 2));
  const clipRects = sheetClipRects(boxToSheetRect(owned), mine.map((d) => boxToSheetRect(d.rect)));
  const relocated = relocateSheetCableLabels(boxToSheetRect(owned), renders, shown.map((d) => boxToSheetRect(d.rect)), cableTextScale);
  return { ...content, renders: relocated.renders, cableClipRects: clipRects, extraLabels: relocated.extraLabels };
}

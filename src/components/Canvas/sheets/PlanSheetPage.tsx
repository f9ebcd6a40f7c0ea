// One sheet of a multi-sheet plan as a page: white paper of the sheet's size in millimetres with
// the sheet's part of the drawing in its drawing rectangle. The cables come laid out for the whole
// plan, with the sheet's clip rectangles and its moved code labels.
import type { Connection, Device } from '../../../project/records';
import type { ZoneFilter, ZoneRecord } from '../../../project/zones';
import type { CableRender } from '../../../routing/types';
import type { ExtraLabel, SheetRect } from './sheetLabels';
import { ZoneSchematicSheet } from './ZoneSchematicSheet';

export interface PlanSheetPageProps {
  pageWidthMm: number;
  pageHeightMm: number;
  drawingRect: { x1: number; y1: number; x2: number; y2: number };
  devices: ReadonlyArray<Device>;
  connections: ReadonlyArray<Connection>;
  zoneFilter: ZoneFilter;
  zones: ReadonlyArray<ZoneRecord>;
  viewport: SheetRect;
  renders: ReadonlyArray<CableRender<Connection>>;
  cableClipRects?: ReadonlyArray<SheetRect> | null;
  extraLabels?: ReadonlyArray<ExtraLabel> | null;
  showPortCaptions?: boolean;
  monochrome?: boolean;
  labelScale?: number;
  cableTextScale?: number;
}

const mm = (v: number) => `${v}mm`;

export function PlanSheetPage({ pageWidthMm, pageHeightMm, drawingRect, viewport, ...sheet }: PlanSheetPageProps) {
  return (
    <div className="print-a3-sheet" data-role="plan-sheet-page" style={{ position: 'relative', width: mm(pageWidthMm), height: mm(pageHeightMm), background: '#ffffff' }}>
      <div style={{ position: 'absolute', left: mm(drawingRect.x1), top: mm(drawingRect.y1), width: mm(drawingRect.x2 - drawingRect.x1), height: mm(drawingRect.y2 - drawingRect.y1), overflow: 'hidden' }}>
        <ZoneSchematicSheet {...sheet} bounds={viewport} />
      </div>
    </div>
  );
}

// The printed schematic on screen and in the PDF: one page of a drawing (the current view, a zone,
// a print area) on a framed sheet, and one sheet of a plan. Both draw through the zone sheet of
// the schematic editor, so prints show the same nodes, ports and cables as the canvas.
import { PlanSheetPage } from '../../components/Canvas/sheets/PlanSheetPage';
import type { OffPageReference as SheetReference } from '../../components/Canvas/sheets/offPageReferences';
import { ZoneSchematicSheet } from '../../components/Canvas/sheets/ZoneSchematicSheet';
import type { PrintSheet } from '../tiling/types';
import { normalizeCartiglioVariant, sheetGeometry } from '../sheet/geometry';
import { withLegendStrip } from '../sheet/legendStrip';
import type { PageInfo } from '../sheet/titleBlockData';
import { PrintSheetView } from '../views/PrintSheetView';
import { signalTypesInUse, type OffPageReference } from './drawings';
import { planSheetContent } from './planSheetContent';
import type { LaidOutDrawing } from './printLayout';
import { BODY_BOTTOM_GAP_MM, BODY_INSET_MM, legendEntries, schematicStyle, type SchematicInputs } from './schematicStyle';

/** The title block's print settings as the zone sheet takes them. */
export function sheetPrintOptions(inputs: SchematicInputs) {
  const style = schematicStyle(inputs);
  return { showPortCaptions: inputs.titleBlock?.showPortAttachmentLabels !== false, monochrome: style.monochrome, labelScale: style.labelScale, cableTextScale: style.cableTextScale };
}

export const sheetReferences = (references: ReadonlyArray<OffPageReference>): SheetReference[] => references.map((r) => ({ cableId: r.connectionId, exit: r.point, outward: r.outward, code: r.code ?? '' }));

export interface SchematicPrintSheetProps {
  inputs: SchematicInputs;
  drawing: LaidOutDrawing;
  title: string;
  zoneLabel: string | null;
  pageInfo: PageInfo | null;
  references?: ReadonlyArray<OffPageReference>;
  /** A print area's rectangle: the drawing shows exactly it. */
  bounds?: { minX: number; minY: number; maxX: number; maxY: number } | null;
}

export function SchematicPrintSheet({ inputs, drawing, title, zoneLabel, pageInfo, references = [], bounds = null }: SchematicPrintSheetProps) {
  const types = legendEntries(inputs, signalTypesInUse(drawing.connections));
  const base = sheetGeometry({ paper: 'A3', orientation: 'landscape', cartiglioVariant: normalizeCartiglioVariant(inputs.titleBlock?.cartiglioVariant) });
  const stripHeight = base.drawingArea.y2 - withLegendStrip(base, types).drawingArea.y2;
  return (
    <PrintSheetView title={title} zoneLabel={zoneLabel} pageInfo={pageInfo} typesInUse={types} legendStrip bodyPaddingMm={{ top: BODY_INSET_MM, right: BODY_INSET_MM, bottom: BODY_BOTTOM_GAP_MM + stripHeight, left: BODY_INSET_MM }}>
      <ZoneSchematicSheet
        devices={drawing.devices.map((d) => d.device)}
        connections={drawing.connections}
        zoneFilter={drawing.filter ?? null}
        zones={inputs.zones}
        renders={drawing.routes}
        offPageReferences={sheetReferences(references)}
        bounds={bounds ? { x: bounds.minX, y: bounds.minY, width: bounds.maxX - bounds.minX, height: bounds.maxY - bounds.minY } : null}
        {...sheetPrintOptions(inputs)}
      />
    </PrintSheetView>
  );
}

/** One sheet of a plan: its part of the drawing in its drawing rectangle. */
export function SchematicPlanSheet({ inputs, drawing, sheet }: { inputs: SchematicInputs; drawing: LaidOutDrawing | null; sheet: PrintSheet }) {
  const options = sheetPrintOptions(inputs);
  const rect = sheet.drawingRect;
  const page = { pageWidthMm: sheet.geometry.pageWidth, pageHeightMm: sheet.geometry.pageHeight, drawingRect: rect };
  if (!drawing) return <div className="print-a3-sheet" style={{ width: `${page.pageWidthMm}mm`, height: `${page.pageHeightMm}mm` }} />;
  const content = planSheetContent(drawing, sheet, options.cableTextScale);
  return (
    <PlanSheetPage
      {...page}
      devices={content.devices}
      connections={content.connections}
      zoneFilter={drawing.filter ?? null}
      zones={inputs.zones}
      viewport={content.bounds}
      renders={content.renders}
      cableClipRects={content.cableClipRects}
      extraLabels={content.extraLabels}
      {...options}
    />
  );
}

// DXF drawings for CAD programs: the writer every DXF export draws through, and the schematic.
export { ACI_COLORS, DXF_LINE_TYPES, DxfWriter, OffsetDxfTarget, dxfLayerName, dxfText, nearestAciColor, type DxfTarget, type DxfPoint, type DxfLineType } from './dxfWriter';
export { drawDxfSheetNumber, drawDxfTitleBlock } from './dxfTitleBlock';
export { schematicToDxf, type SchematicDxfInput } from './schematicDxf';
export { printedSchematic } from './printedSchematic';
export { downloadDxf } from './downloadDxf';

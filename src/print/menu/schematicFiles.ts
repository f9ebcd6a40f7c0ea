// The schematic's current view as files: its cable table as CSV and its drawing as DXF, both for
// the zones the canvas shows.
import { saveBlobAs } from '../../components/files/fileService';
import { cablesCsvFileName, schematicDxfFileName } from '../../components/files/printFileNames';
import { zoneCableScheduleCsv } from '../../components/CableList/scheduleExports';
import type { FloorRecord, ZoneRecord, ZoneRow } from '../../project/zones';
import type { PhysicalCableType, Rack } from '../../project/catalogue/stores';
import type { Connection, Device, TitleBlock } from '../../project/records';
import { csvBlob } from '../../utils/csv';
import { downloadDxf } from '../dxf/downloadDxf';
import { zoneFilterLabel } from '../dxf/dxfTitleBlock';
import { schematicToDxf } from '../dxf/schematicDxf';

export interface SchematicFilesInput {
  devices: ReadonlyArray<Device>;
  connections: ReadonlyArray<Connection>;
  zoneFilter: ReadonlyArray<string>;
  zoneRows: ReadonlyArray<ZoneRow>;
  zones: ReadonlyArray<ZoneRecord>;
  floors: ReadonlyArray<FloorRecord>;
  racks: ReadonlyArray<Rack>;
  physicalCableTypes: ReadonlyArray<PhysicalCableType>;
  titleBlock: Partial<TitleBlock>;
}

/** The zones shown as a filter; none (the whole schematic) when no zone or every zone is ticked. */
export function effectiveExportFilter(zoneFilter: ReadonlyArray<string>, rows: ReadonlyArray<ZoneRow>): ReadonlyArray<string> | null {
  if (zoneFilter.length === 0) return null;
  return rows.length > 0 && rows.every((row) => zoneFilter.includes(row.key)) ? null : zoneFilter;
}

export function saveSchematicCablesCsv(input: SchematicFilesInput): Promise<void> {
  const filter = effectiveExportFilter(input.zoneFilter, input.zoneRows);
  const csv = zoneCableScheduleCsv(input.devices, input.connections, filter, input.zones, input.racks, input.floors, input.physicalCableTypes);
  return saveBlobAs(csvBlob(csv), cablesCsvFileName(input.titleBlock.projectName, zoneFilterLabel(filter, input.zones)), { extensions: ['csv'] });
}

export function saveSchematicDxf(input: SchematicFilesInput): Promise<void> {
  const filter = effectiveExportFilter(input.zoneFilter, input.zoneRows);
  const text = schematicToDxf({
    devices: input.devices,
    connections: input.connections,
    zoneFilter: filter,
    titleBlock: input.titleBlock,
    pageInfo: null,
    zonesCatalog: input.zones,
    physicalCableTypes: input.physicalCableTypes,
  });
  return downloadDxf(text, schematicDxfFileName(input.titleBlock.projectName, zoneFilterLabel(filter, input.zones)));
}

// The device tables that follow a traced zone's page: the project's devices in the zone the trace
// is linked to, 40 rows a page, in the equipment columns shown by default. Quantity and rack are
// left empty (the rows are devices, not schedule lines), so those cells print "—".
import { translate } from '../../i18n';
import { getEffectiveDeviceTypeCached } from '../../library/deviceTypes';
import { equipmentPageSlices, printedColumns } from '../equipmentSchedule/equipmentSchedulePages';
import type { EquipmentColumnKey } from '../../project/equipmentSchedule';
import type { Device, TitleBlock } from '../../project/records';
import { zoneDisplayWithFloor, type FloorRecord, type ZoneRecord } from '../../project/zones';
import type { PrintPageDescriptor } from '../descriptors';
import { drawPdfTable, drawPdfTableHeader } from '../pdf/table';

const TABLE_LEFT = 10;
const TABLE_RIGHT = 410;
const TABLE_TOP = 18;

export type ZoneTableRow = Partial<Record<EquipmentColumnKey, string>>;

const text = (value: unknown): string => (typeof value === 'string' ? value : value === null || value === undefined ? '' : String(value));

export function zoneTableRow(device: Device, zones: ReadonlyArray<ZoneRecord>, floors: ReadonlyArray<FloorRecord>): ZoneTableRow {
  const type = getEffectiveDeviceTypeCached(device) as { description?: unknown; category?: unknown; manufacturer?: unknown; partNumber?: unknown } | null;
  return {
    label: text(device.label),
    description: text(type?.description),
    category: text(type?.category),
    manufacturer: text(type?.manufacturer),
    partNumber: text(type?.partNumber),
    zone: zoneDisplayWithFloor(device, zones, floors),
    rackName: '',
  };
}

export interface ZoneTableRequest {
  /** The traced zone's id, part of the page ids. */
  zoneId: string;
  zoneName: string;
  rows: ReadonlyArray<ZoneTableRow>;
  titleBlock: Partial<TitleBlock> | null | undefined;
  logoSrc?: string | null;
}

/** The table pages of one zone, each drawn as vectors on A3 landscape. */
export function zoneTablePages({ zoneId, zoneName, rows, logoSrc }: ZoneTableRequest): PrintPageDescriptor[] {
  const columns = printedColumns().map((c) => ({ key: c.key, label: translate(c.label), width: c.share }));
  const title = translate('{0} — Dispositivi', [zoneName]);
  return equipmentPageSlices(rows).map((slice, i) => ({
    id: `zone-table-${zoneId}-${i}`,
    kind: 'table',
    key: `${zoneId}-${i}`,
    paper: 'A3',
    orientation: 'landscape',
    drawVector: (pdf, page) => {
      drawPdfTableHeader(pdf, { title, pageInfo: page, logoSrc });
      const cells = slice.map((row) => ({ cells: Object.fromEntries(columns.map((c) => [c.key, text(row[c.key]).trim() || '—'])) }));
      drawPdfTable(pdf, { startY: TABLE_TOP, marginX1: TABLE_LEFT, marginX2: TABLE_RIGHT, columns, rows: cells });
    },
  }));
}

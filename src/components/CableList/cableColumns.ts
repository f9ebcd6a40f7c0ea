// The 35 columns of the Cable Schedule and the text of a cell, which the table's filters, the
// exports and the prints all read.

import { translate, translateInContext } from '../../i18n';
import { INSTALL_STATUS_OPTIONS, TERMINATION_STATUS_OPTIONS, TEST_STATUS_OPTIONS, type StatusOption } from '../../project/cables/statuses';
import type { CableScheduleRow } from './cableRows';

export type ColumnType = 'text' | 'number' | 'select';

export interface CableColumn {
  readonly key: string;
  readonly label: string;
  /** The cable field a cell of this column edits. */
  readonly field?: string;
  readonly type: ColumnType;
  readonly options?: ReadonlyArray<StatusOption>;
  readonly width: number;
  readonly defaultVisible: boolean;
}

type Spec = [key: string, label: () => string, width: number, visible: boolean, edit?: { field: string; type: ColumnType; options?: ReadonlyArray<StatusOption> }];

const text = (field: string) => ({ field, type: 'text' as const });
const number = (field: string) => ({ field, type: 'number' as const });
const select = (field: string, options: ReadonlyArray<StatusOption>) => ({ field, type: 'select' as const, options });

const SPECS: Spec[] = [
  ['code', () => translate('Codice'), 110, true, text('code')],
  ['signalLabel', () => translate('Tipo'), 130, true],
  ['connector', () => translate('Connettore'), 90, false],
  ['fromConnector', () => translate('Connettore (Da)'), 130, false],
  ['toConnector', () => translate('Connettore (A)'), 130, false],
  ['from', () => translate('Da'), 200, true],
  ['to', () => translateInContext('cable-end', 'A'), 200, true],
  ['fromZone', () => translate('Da Zona'), 130, true],
  ['toZone', () => translate('A Zona'), 130, true],
  ['zone', () => translate('Zona'), 120, false],
  ['zoneCode', () => translate('Codice zona'), 90, true],
  ['fromZoneCode', () => translate('ID zona (Da)'), 90, true],
  ['toZoneCode', () => translate('ID zona (A)'), 90, true],
  ['fromUniqueCode', () => translate('Codice univoco (Da)'), 140, false],
  ['toUniqueCode', () => translate('Codice univoco (A)'), 140, false],
  ['fromPartNumber', () => translate('Part number (Da)'), 140, false],
  ['toPartNumber', () => translate('Part number (A)'), 140, false],
  ['fromRackName', () => translate('Rack (Da)'), 120, true],
  ['toRackName', () => translate('Rack (A)'), 120, true],
  ['distanceLabel', () => translate('Tratta'), 130, false],
  ['estimatedLengthLabel', () => translate('Lunghezza stimata (m)'), 150, false],
  ['maxLengthMeters', () => translate('Lunghezza max (m)'), 140, false],
  ['route', () => translate('Percorso'), 160, false, text('route')],
  ['lengthMeters', () => translate('Lunghezza (m)'), 110, true, number('lengthMeters')],
  ['slackMeters', () => translate('Scorta (m)'), 100, false, number('slackMeters')],
  ['installStatus', () => translate('Stato posa'), 130, true, select('installStatus', INSTALL_STATUS_OPTIONS)],
  ['segments', () => translate('Tratti'), 220, true],
  ['effectiveStatus', () => translate('Stato effettivo'), 130, false],
  ['physicalCableTypeLabel', () => translate('Tipo fisico cavo'), 150, false],
  ['effectivePhysicalType', () => translate('Tipo fisico effettivo'), 150, false],
  ['terminationStatus', () => translate('Terminazione'), 130, false, select('terminationStatus', TERMINATION_STATUS_OPTIONS)],
  ['testStatus', () => translate('Test'), 110, true, select('testStatus', TEST_STATUS_OPTIONS)],
  ['revision', () => translate('Revisione'), 90, false, text('revision')],
  ['installer', () => translate('Installatore'), 130, false, text('installer')],
  ['notes', () => translate('Note'), 200, true, text('notes')],
];

/** Columns whose cells are numbers (right-aligned, written as numbers in exports). */
const NUMBER_KEYS = new Set(['maxLengthMeters', 'lengthMeters', 'slackMeters']);

function column([key, label, width, defaultVisible, edit]: Spec): CableColumn {
  return Object.freeze({
    key,
    get label() {
      return label();
    },
    field: edit?.field,
    type: edit?.type ?? (NUMBER_KEYS.has(key) ? 'number' : 'text'),
    options: edit?.options,
    width,
    defaultVisible,
  });
}

export const CABLE_COLUMNS: ReadonlyArray<CableColumn> = Object.freeze(SPECS.map(column));
export const COLUMN_KEYS: readonly string[] = Object.freeze(CABLE_COLUMNS.map((c) => c.key));
export const DEFAULT_VISIBLE_COLUMNS: readonly string[] = Object.freeze(CABLE_COLUMNS.filter((c) => c.defaultVisible).map((c) => c.key));

export const columnByKey = (key: string): CableColumn | undefined => CABLE_COLUMNS.find((c) => c.key === key);
export const isNumberColumn = (column: CableColumn): boolean => column.type === 'number';

/** The columns of the zone cable list: the default ones plus connectors, part numbers and maximum length. */
const ZONE_CSV_EXTRA = new Set(['fromConnector', 'toConnector', 'fromPartNumber', 'toPartNumber', 'maxLengthMeters']);
export const zoneCsvColumns = (): CableColumn[] => CABLE_COLUMNS.filter((c) => c.defaultVisible || ZONE_CSV_EXTRA.has(c.key));

/** The value under a row key: a row field, or the end's device label for `from` and `to`. */
export function rowValue(row: CableScheduleRow, key: string): unknown {
  if (key === 'from') return row.from.deviceLabel;
  if (key === 'to') return row.to.deviceLabel;
  if (key === 'segments') return row.segmentsSummary;
  return (row as unknown as Record<string, unknown>)[key];
}

export function cableCellText(row: CableScheduleRow, column: CableColumn): string {
  switch (column.key) {
    case 'from':
      return `${row.from.deviceLabel} · ${row.from.portLabel}`;
    case 'to':
      return `${row.to.deviceLabel} · ${row.to.portLabel}`;
    case 'segments':
      return row.segmentsDetail;
    case 'effectiveStatus':
      return row.effectiveStatusLabel;
    case 'effectivePhysicalType':
      return row.effectivePhysicalTypeLabel;
    case 'fromZone':
      return row.fromZoneLabel;
    case 'toZone':
      return row.toZoneLabel;
  }
  const value = (row as unknown as Record<string, unknown>)[column.field ?? column.key];
  if (value === null || value === undefined) return '';
  if (column.type === 'select') return column.options?.find((o) => o.value === value)?.label ?? String(value);
  return String(value);
}

// The schedule table: a header that sorts, filters, reorders and resizes columns, and the items
// (group headers and rows) drawn only where the scroll area shows them. The checkbox column and
// the first data column stay in place while the table scrolls sideways.
import { useVirtualizer } from '@tanstack/react-virtual';
import { memo, useRef, type CSSProperties, type PointerEvent as ReactPointerEvent } from 'react';
import { translate } from '../../i18n';
import type { CableScheduleRow } from './cableRows';
import type { CableColumn } from './cableColumns';
import { ColumnFilter } from './ColumnFilter';
import { followPointer } from './pointerDrag';
import { rowRuleStyle, type RowRule } from './rowRules';
import { ScheduleCell, ScheduleEditableCell } from './ScheduleCells';
import type { ScheduleItem, SortDir } from './scheduleOrder';

export const ROW_HEIGHT = 34;
const CHECK_WIDTH = 36;
export const MIN_COLUMN_WIDTH = 60;
const COLUMN_DRAG_TYPE = 'application/x-cable-schedule-column';

export interface CableTableProps {
  items: readonly ScheduleItem[];
  columns: readonly CableColumn[];
  widths: Readonly<Record<string, number>>;
  sortKey: string | null;
  sortDir: SortDir;
  onSort: (key: string) => void;
  onSortByNumber: () => void;
  onMoveColumn: (key: string, beforeKey: string) => void;
  onResize: (key: string, width: number) => void;
  filters: Readonly<Record<string, ReadonlySet<string>>>;
  filterValues: (column: CableColumn) => readonly string[];
  onFilterChange: (key: string, accepted: ReadonlySet<string> | null) => void;
  onFilterToggle: (column: CableColumn, value: string, checked: boolean) => void;
  selected: ReadonlySet<string>;
  allSelected: boolean;
  onToggleAll: (checked: boolean) => void;
  onToggleRow: (id: string, checked: boolean) => void;
  rules: readonly RowRule[];
  canEdit: boolean;
  /** Stores an edit made in a cell; false when it was refused. */
  onEdit: (row: CableScheduleRow, field: string, value: unknown) => boolean;
  onRefused: (message: string) => void;
  onShowRow: (row: CableScheduleRow) => void;
  activeRowId: string | null;
}

const widthOf = (widths: Readonly<Record<string, number>>, column: CableColumn) => widths[column.key] ?? column.width;

function cellStyle(width: number, index: number): CSSProperties {
  return index === 0 ? { width, minWidth: width, insetInlineStart: CHECK_WIDTH } : { width, minWidth: width };
}

function HeaderCell(props: { column: CableColumn; index: number } & Pick<CableTableProps, 'widths' | 'sortKey' | 'sortDir' | 'onSort' | 'onSortByNumber' | 'onMoveColumn' | 'onResize' | 'filters' | 'filterValues' | 'onFilterChange' | 'onFilterToggle'>) {
  const { column, index, widths, sortKey, sortDir } = props;
  const width = widthOf(widths, column);
  const resize = (event: ReactPointerEvent<HTMLSpanElement>) =>
    followPointer(event, (dx) => props.onResize(column.key, Math.max(MIN_COLUMN_WIDTH, Math.round(width + dx))));
  return (
    <div
      role="columnheader"
      className={`schedule-th${index === 0 ? ' schedule-sticky' : ''}`}
      style={cellStyle(width, index)}
      data-column={column.key}
      aria-sort={sortKey === column.key ? (sortDir === 'asc' ? 'ascending' : 'descending') : undefined}
      draggable
      title={translate('Trascina per riordinare la colonna · clicca per ordinare')}
      onDragStart={(e) => e.dataTransfer.setData(COLUMN_DRAG_TYPE, column.key)}
      onDragOver={(e) => e.preventDefault()}
      onDrop={(e) => {
        e.preventDefault();
        const dragged = e.dataTransfer.getData(COLUMN_DRAG_TYPE);
        if (dragged && dragged !== column.key) props.onMoveColumn(dragged, column.key);
      }}
    >
      <button type="button" className="schedule-th__label" onClick={() => props.onSort(column.key)}>
        {column.label}
        {sortKey === column.key && <span aria-hidden>{sortDir === 'asc' ? ' ▲' : ' ▼'}</span>}
      </button>
      {column.key === 'code' && (
        <button
          type="button"
          className={`schedule-th__number${sortKey === 'codeNumber' ? ' schedule-th__number--active' : ''}`}
          title={translate('Ordina solo per numero (ignora sigla e tag -S-)')}
          onClick={props.onSortByNumber}
        >
          #
        </button>
      )}
      <ColumnFilter
        label={column.label}
        values={() => props.filterValues(column)}
        accepted={props.filters[column.key]}
        onChange={(accepted) => props.onFilterChange(column.key, accepted)}
        onToggle={(value, checked) => props.onFilterToggle(column, value, checked)}
      />
      <span className="schedule-th__resize" aria-hidden onPointerDown={resize} />
    </div>
  );
}

interface RowProps {
  row: CableScheduleRow;
  columns: readonly CableColumn[];
  widths: Readonly<Record<string, number>>;
  selected: boolean;
  active: boolean;
  rule: { color: string; effect: string } | null;
  canEdit: boolean;
  onToggleRow: (id: string, checked: boolean) => void;
  onEdit: (row: CableScheduleRow, field: string, value: unknown) => boolean;
  onRefused: (message: string) => void;
  onShowRow: (row: CableScheduleRow) => void;
  style: CSSProperties;
}

const TableRow = memo(function TableRow({ row, columns, widths, selected, active, rule, canEdit, onToggleRow, onEdit, onRefused, onShowRow, style }: RowProps) {
  const ruled: CSSProperties = {};
  if (rule?.effect === 'fill') ruled.background = rule.color;
  else if (rule?.effect === 'text') ruled.color = rule.color;
  else if (rule?.effect === 'underline') ruled.borderBottom = `3px solid ${rule.color}`;
  return (
    <div
      role="row"
      className={`schedule-tr${active ? ' schedule-tr--active' : ''}${row.isBranchRow ? ' schedule-tr--branch' : ''}`}
      style={{ ...style, ...ruled }}
      data-row-id={row.id}
      onClick={() => onShowRow(row)}
    >
      <div role="cell" className="schedule-td schedule-td--check schedule-sticky" style={{ width: CHECK_WIDTH, minWidth: CHECK_WIDTH, insetInlineStart: 0, background: ruled.background }}>
        <input type="checkbox" aria-label={translate('Seleziona {0}', [row.code || translate('(senza codice)')])} checked={selected} onClick={(e) => e.stopPropagation()} onChange={(e) => onToggleRow(row.id, e.target.checked)} />
      </div>
      {columns.map((column, index) => (
        <div
          role="cell"
          key={column.key}
          className={`schedule-td${index === 0 ? ' schedule-sticky' : ''}${column.type === 'number' ? ' schedule-td--number' : ''}`}
          style={{ ...cellStyle(widthOf(widths, column), index), background: index === 0 ? ruled.background : undefined }}
          data-column={column.key}
        >
          {column.field ? <ScheduleEditableCell row={row} column={column} disabled={!canEdit} onEdit={onEdit} onRefused={onRefused} /> : <ScheduleCell row={row} column={column} />}
        </div>
      ))}
    </div>
  );
});

export function CableTable(props: CableTableProps) {
  const { items, columns, widths } = props;
  const scroller = useRef<HTMLDivElement>(null);
  const virtualizer = useVirtualizer({
    count: items.length,
    getScrollElement: () => scroller.current,
    estimateSize: () => ROW_HEIGHT,
    overscan: 12,
    getItemKey: (index) => {
      const item = items[index];
      return item.kind === 'header' ? `header:${item.label}` : item.row.id;
    },
  });
  const totalWidth = CHECK_WIDTH + columns.reduce((sum, c) => sum + widthOf(widths, c), 0);
  return (
    <div className="schedule-table" ref={scroller} role="table" aria-rowcount={items.length + 1} data-role="cable-table">
      <div role="row" className="schedule-thead" style={{ width: totalWidth }}>
        <div role="columnheader" className="schedule-th schedule-th--check schedule-sticky" style={{ width: CHECK_WIDTH, minWidth: CHECK_WIDTH, insetInlineStart: 0 }}>
          <input type="checkbox" aria-label={translate('Seleziona tutti')} checked={props.allSelected} onChange={(e) => props.onToggleAll(e.target.checked)} />
        </div>
        {columns.map((column, index) => (
          <HeaderCell key={column.key} column={column} index={index} {...props} />
        ))}
      </div>
      {items.length === 0 ? (
        <p className="schedule-empty">{translate('Nessun cavo corrisponde ai filtri correnti.')}</p>
      ) : (
        <div className="schedule-tbody" style={{ height: virtualizer.getTotalSize(), width: totalWidth }}>
          {virtualizer.getVirtualItems().map((virtual) => {
            const item = items[virtual.index];
            const style: CSSProperties = { transform: `translateY(${virtual.start}px)`, height: ROW_HEIGHT, width: totalWidth };
            if (item.kind === 'header') {
              return (
                <div role="row" key={virtual.key} className="schedule-group" style={style}>
                  <div role="cell" className="schedule-group__label schedule-sticky" style={{ insetInlineStart: 0 }}>
                    {item.count === null ? item.label : `${item.label} (${item.count})`}
                  </div>
                </div>
              );
            }
            const row = item.row;
            return (
              <TableRow
                key={virtual.key}
                row={row}
                columns={columns}
                widths={widths}
                selected={props.selected.has(row.id)}
                active={props.activeRowId === row.id}
                rule={rowRuleStyle(props.rules, row)}
                canEdit={props.canEdit}
                onToggleRow={props.onToggleRow}
                onEdit={props.onEdit}
                onRefused={props.onRefused}
                onShowRow={props.onShowRow}
                style={style}
              />
            );
          })}
        </div>
      )}
    </div>
  );
}

// The schedule's table: a fixed header over rows drawn only where the scroll shows them, so a
// project of thousands of devices repaints as fast as a small one. Headers sort on click and move
// when dragged onto another header.
import { useEffect, useRef, useState, type PointerEvent as ReactPointerEvent } from 'react';
import { translate } from '../../i18n';
import { equipmentCellText, type DeviceTableColumn, type EquipmentColumnKey, type EquipmentScheduleRow } from '../../project/equipmentSchedule';
import { EquipmentColumnFilter } from './EquipmentColumnFilter';

const ROW_HEIGHT = 30;
const OVERSCAN = 8;
const DRAG_THRESHOLD = 4;

interface Props {
  columns: ReadonlyArray<DeviceTableColumn>;
  allRows: ReadonlyArray<EquipmentScheduleRow>;
  rows: ReadonlyArray<EquipmentScheduleRow>;
  sort: { key: EquipmentColumnKey; direction: 'asc' | 'desc' };
  onSort: (key: EquipmentColumnKey) => void;
  onMoveColumn: (dragged: EquipmentColumnKey, target: EquipmentColumnKey) => void;
  filters: ReadonlyMap<EquipmentColumnKey, ReadonlySet<string>>;
  onFilter: (key: EquipmentColumnKey, accepted: ReadonlySet<string> | undefined) => void;
  selectedId: string | null;
  onSelect: (id: string) => void;
}

export function EquipmentTable({ columns, allRows, rows, sort, onSort, onMoveColumn, filters, onFilter, selectedId, onSelect }: Props) {
  const scroller = useRef<HTMLDivElement>(null);
  const [scrollTop, setScrollTop] = useState(0);
  const [viewport, setViewport] = useState(600);
  const [dragging, setDragging] = useState<EquipmentColumnKey | null>(null);
  // The header under the pointer while a header is dragged: where the dragged one goes on release.
  const hovered = useRef<EquipmentColumnKey | null>(null);

  useEffect(() => {
    const el = scroller.current;
    if (!el) return;
    // Never more than the window shows, even where a container lets the table grow to full height.
    const measure = () => setViewport(Math.min(el.clientHeight || 600, window.innerHeight || 600));
    measure();
    const observer = typeof ResizeObserver === 'function' ? new ResizeObserver(measure) : null;
    observer?.observe(el);
    return () => observer?.disconnect();
  }, []);

  const width = columns.reduce((sum, c) => sum + c.width, 0);
  const template = columns.map((c) => `${c.width}px`).join(' ');
  const first = Math.max(0, Math.floor(scrollTop / ROW_HEIGHT) - OVERSCAN);
  const last = Math.min(rows.length, Math.ceil((scrollTop + viewport) / ROW_HEIGHT) + OVERSCAN);

  function pressHeader(event: ReactPointerEvent<HTMLDivElement>, key: EquipmentColumnKey) {
    if (event.button !== 0) return;
    const startX = event.clientX;
    const startY = event.clientY;
    let moved = false;
    const move = (e: PointerEvent) => {
      if (!moved && Math.hypot(e.clientX - startX, e.clientY - startY) > DRAG_THRESHOLD) {
        moved = true;
        setDragging(key);
      }
    };
    const up = (e: PointerEvent) => {
      window.removeEventListener('pointermove', move);
      window.removeEventListener('pointerup', up);
      window.removeEventListener('pointercancel', cancel);
      setDragging(null);
      if (!moved) {
        onSort(key);
        return;
      }
      const over = document.elementFromPoint(e.clientX, e.clientY)?.closest('[role="columnheader"]');
      const target = (over?.getAttribute('data-column') as EquipmentColumnKey | null) ?? hovered.current;
      if (target && target !== key) onMoveColumn(key, target);
    };
    const cancel = () => {
      window.removeEventListener('pointermove', move);
      window.removeEventListener('pointerup', up);
      window.removeEventListener('pointercancel', cancel);
      setDragging(null);
    };
    window.addEventListener('pointermove', move);
    window.addEventListener('pointerup', up);
    window.addEventListener('pointercancel', cancel);
  }

  return (
    <div className="equipment-table" role="table" data-role="equipment-table" ref={scroller} onScroll={(e) => setScrollTop(e.currentTarget.scrollTop)}>
      <div className="equipment-table__head" role="row" style={{ gridTemplateColumns: template, width }}>
        {columns.map((c) => (
          <div
            key={c.key}
            role="columnheader"
            data-column={c.key}
            className={`equipment-table__header${dragging === c.key ? ' equipment-table__header--dragging' : ''}`}
            title={translate('Trascina per riordinare la colonna · clicca per ordinare')}
            aria-sort={sort.key === c.key ? (sort.direction === 'asc' ? 'ascending' : 'descending') : undefined}
            onPointerDown={(e) => pressHeader(e, c.key)}
            onPointerEnter={() => {
              hovered.current = c.key;
            }}
          >
            <span className="equipment-table__header-label">{translate(c.label)}</span>
            {sort.key === c.key && <span data-role="sort-mark">{sort.direction === 'asc' ? '▲' : '▼'}</span>}
            <EquipmentColumnFilter column={c.key} rows={allRows} accepted={filters.get(c.key)} onChange={(accepted) => onFilter(c.key, accepted)} />
          </div>
        ))}
      </div>
      {rows.length === 0 ? (
        <div className="equipment-table__empty" style={{ width }}>
          {translate('Nessun dispositivo corrisponde ai filtri correnti.')}
        </div>
      ) : (
        <div className="equipment-table__body" style={{ height: rows.length * ROW_HEIGHT, width }}>
          {rows.slice(first, last).map((row, i) => (
            <div
              key={row.id}
              role="row"
              data-row-id={row.id}
              aria-selected={row.id === selectedId}
              className={`equipment-table__row${row.id === selectedId ? ' equipment-table__row--selected' : ''}`}
              style={{ gridTemplateColumns: template, top: (first + i) * ROW_HEIGHT, height: ROW_HEIGHT }}
              onClick={() => onSelect(row.id)}
            >
              {columns.map((c) => (
                <div key={c.key} role="cell" data-column={c.key} className="equipment-table__cell">
                  {c.key === 'label' && row.status !== 'ok' && (
                    <span className={`equipment-table__warn equipment-table__warn--${row.status}`} title={row.status === 'corrupt' ? translate('Relazione kit non valida') : translate('Kit incompleto')}>
                      ⚠{' '}
                    </span>
                  )}
                  {equipmentCellText(row, c.key)}
                </div>
              ))}
            </div>
          ))}
        </div>
      )}
    </div>
  );
}

// The Equipment Schedule view: a consultation list of what is installed. Search, filters, sorting
// and column choices live only as long as the view is open.
import { useMemo, useState } from 'react';
import { translate, translatePlural } from '../../i18n';
import {
  deviceTableColumns,
  DEFAULT_VISIBLE_COLUMNS,
  filterEquipmentRows,
  searchEquipmentRows,
  sortEquipmentRows,
  type EquipmentColumnKey,
} from '../../project/equipmentSchedule';
import { useProject } from '../../project/store';
import { ResponsivePanel } from '../ResponsivePanel';
import { EquipmentDetails } from './EquipmentDetails';
import { EquipmentTable } from './EquipmentTable';
import { useEquipmentRows } from './useEquipmentRows';
import { PrintEquipmentSchedule } from '../../print/equipmentSchedule/PrintEquipmentSchedule';
import './equipmentSchedule.css';

export function ColumnChooser({ visible, onToggle }: { visible: ReadonlySet<EquipmentColumnKey>; onToggle: (key: EquipmentColumnKey) => void }) {
  const [open, setOpen] = useState(false);
  return (
    <div className="equipment-chooser">
      <button type="button" className="button button--small" aria-expanded={open} onClick={() => setOpen((o) => !o)}>
        {translate('⚙ Colonne')}
      </button>
      {open && (
        <div className="equipment-chooser__menu" data-role="column-chooser">
          {deviceTableColumns.map((c) => (
            <label key={c.key}>
              <input type="checkbox" checked={visible.has(c.key)} onChange={() => onToggle(c.key)} />
              {translate(c.label)}
            </label>
          ))}
        </div>
      )}
    </div>
  );
}

export function EquipmentSchedulePage({ onChangeView }: { onChangeView: (view: string) => void }) {
  const project = useProject();
  const rows = useEquipmentRows();
  const [search, setSearch] = useState('');
  const [filters, setFilters] = useState<ReadonlyMap<EquipmentColumnKey, ReadonlySet<string>>>(new Map());
  const [visible, setVisible] = useState<ReadonlySet<EquipmentColumnKey>>(DEFAULT_VISIBLE_COLUMNS);
  const [order, setOrder] = useState<EquipmentColumnKey[]>(() => deviceTableColumns.map((c) => c.key));
  const [sort, setSort] = useState<{ key: EquipmentColumnKey; direction: 'asc' | 'desc' }>({ key: 'label', direction: 'asc' });
  const [selectedId, setSelectedId] = useState<string | null>(null);

  // Sorted once per order: a keystroke only filters, and filtering keeps the order.
  const sorted = useMemo(() => sortEquipmentRows(rows, sort.key, sort.direction), [rows, sort]);
  const shown = useMemo(() => filterEquipmentRows(searchEquipmentRows(sorted, search), filters), [sorted, search, filters]);
  const columns = useMemo(() => order.map((key) => deviceTableColumns.find((c) => c.key === key)!).filter((c) => visible.has(c.key)), [order, visible]);
  const selected = rows.find((r) => r.id === selectedId) ?? null;

  const toggleColumn = (key: EquipmentColumnKey) =>
    setVisible((v) => {
      const next = new Set(v);
      if (next.has(key)) next.delete(key);
      else next.add(key);
      return next;
    });
  const moveColumn = (dragged: EquipmentColumnKey, target: EquipmentColumnKey) =>
    setOrder((current) => {
      const without = current.filter((k) => k !== dragged);
      const at = without.indexOf(target);
      return [...without.slice(0, at), dragged, ...without.slice(at)];
    });
  const setFilter = (key: EquipmentColumnKey, accepted: ReadonlySet<string> | undefined) =>
    setFilters((current) => {
      const next = new Map(current);
      if (accepted === undefined) next.delete(key);
      else next.set(key, accepted);
      return next;
    });
  const openInSchematic = (deviceId: string) => {
    project.select({ kind: 'device', id: deviceId });
    onChangeView('schematic');
  };

  return (
    <div className="equipment-schedule" data-role="equipment-schedule">
      <div className="print-only">
        <PrintEquipmentSchedule />
      </div>
      <div className="equipment-schedule__main no-print">
        <div className="equipment-schedule__toolbar">
          <input className="field__input equipment-schedule__search" type="search" placeholder={translate('Cerca dispositivo, categoria, produttore, zona...')} aria-label={translate('Cerca dispositivo, categoria, produttore, zona...')} value={search} onChange={(e) => setSearch(e.target.value)} />
          <ColumnChooser visible={visible} onToggle={toggleColumn} />
          <span className="equipment-schedule__count" data-role="equipment-count">
            {translatePlural(rows.length, '{0} / {n} voce', '{0} / {n} voci', [shown.length])}
          </span>
        </div>
        <EquipmentTable
          columns={columns}
          allRows={rows}
          rows={shown}
          sort={sort}
          onSort={(key) => setSort((s) => (s.key === key ? { key, direction: s.direction === 'asc' ? 'desc' : 'asc' } : { key, direction: 'asc' }))}
          onMoveColumn={moveColumn}
          filters={filters}
          onFilter={setFilter}
          selectedId={selectedId}
          onSelect={setSelectedId}
        />
      </div>
      <div className="no-print equipment-schedule__side">
        <ResponsivePanel label={translate('Dettagli dispositivo')} side="right" openSignal={selectedId}>
          <EquipmentDetails row={selected} onClear={() => setSelectedId(null)} onOpenInSchematic={openInSchematic} />
        </ResponsivePanel>
      </div>
    </div>
  );
}

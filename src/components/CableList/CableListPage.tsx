// The Cable Schedule view: every cable of the project in a table with search, column filters,
// sorting, grouping, column choice, saved views and colour rules, a detail panel for one row,
// forms for new and spare cables, bulk edits and the export dialog. On a phone the table becomes
// a card list. Every edit goes through the project store, whose guard decides what may change.
import { useCallback, useEffect, useMemo, useState } from 'react';
import { translate, translatePlural } from '../../i18n';
import { useFloors, usePhysicalCableTypes, useZones } from '../../project/catalogue/stores';
import { useProjectListing } from '../../project/store';
import { useSyncStatus } from '../../storage/cloud/cloudSync';
import { useCableProposing } from '../Proposals/useCableProposing';
import { useRegisterCommands } from '../CommandPalette/registeredCommands';
import { useConfirm } from '../confirm/ConfirmProvider';
import { NoticeToast, useTransientNotice } from '../notices/TransientNotice';
import { TABLET_LAYOUT_QUERY, useMediaQuery, usePhoneLayout } from '../useMediaQuery';
import { BulkEditBar, slackPlus } from './BulkEditBar';
import { CableCardList } from './CableCardList';
import { cableCodeTakenMessage } from './CableCodeField';
import { CableDetailPanel } from './CableDetailPanel';
import type { CableScheduleRow } from './cableRows';
import { CABLE_COLUMNS, COLUMN_KEYS, DEFAULT_VISIBLE_COLUMNS, columnByKey, type CableColumn } from './cableColumns';
import type { CableListView } from './cableListViews';
import { CableTable } from './CableTable';
import { CodeFormatDialog } from './codes/CodeFormatDialog';
import { ExportDialog, type SchedulePrintRequest } from './ExportDialog';
import { NewCableForm, type PortEntry } from './NewCableForm';
import { RowRulesDialog } from './RowRulesDialog';
import { useRowRules } from './rowRules';
import { distinctCellTexts, filterRows, toggleFilterValue, type ColumnFilters, type PhoneStatusFilter } from './scheduleFilters';
import { CableColumnChooser, TableSettingsMenu, ToolbarPopover, ViewsMenu } from './ScheduleMenus';
import { DEFAULT_SORT_KEY, GROUP_BY_OPTIONS, isGroupBy, scheduleItems, type GroupBy, type SortDir } from './scheduleOrder';
import { SpareConnectionDialog, type SpareRequest } from './SpareConnectionDialog';
import { useCableRows } from './useCableRows';
import './cableList.css';

type DialogName = 'newCable' | 'spare' | 'export' | 'rules' | 'codeFormat' | null;

export interface CableListPageProps {
  onGoToSchema: (connectionId: string) => void;
  onRequestPrint?: (request: SchedulePrintRequest) => void;
  onRequestPdf?: (request: SchedulePrintRequest) => void;
}

const PHONE_STATUS_OPTIONS: ReadonlyArray<{ value: PhoneStatusFilter; label: () => string }> = [
  { value: 'all', label: () => translate('Tutti') },
  { value: 'da_posare', label: () => translate('Da posare') },
  { value: 'posato', label: () => translate('Posato') },
  { value: 'mixed', label: () => translate('Misto') },
  { value: '', label: () => translate('Non specificato') },
];

/** The text of a failed store operation: its own message, else what its reason means. */
function failureMessage(result: { ok: boolean; [key: string]: unknown }, code = ''): string {
  if (typeof result.message === 'string' && result.message !== '') return result.message;
  if (result.reason === 'code_taken') return cableCodeTakenMessage(code);
  if (result.reason === 'not_editable') return translate('Il progetto è in sola lettura: la modifica non è stata applicata.');
  if (result.reason === 'port_occupied') return translate('La porta è già usata da un altro cavo.');
  return translate('Operazione non riuscita.');
}

const distinctConnections = (rows: readonly CableScheduleRow[]) => [...new Set(rows.map((r) => r.connectionId))];

export function CableListPage({ onGoToSchema, onRequestPrint, onRequestPdf }: CableListPageProps) {
  const project = useProjectListing();
  const rows = useCableRows();
  const zones = useZones();
  const floors = useFloors();
  const physicalCableTypes = usePhysicalCableTypes();
  const rules = useRowRules();
  const confirm = useConfirm();
  const notice = useTransientNotice();
  const isPhone = usePhoneLayout();
  const isNarrow = useMediaQuery(TABLET_LAYOUT_QUERY);
  const canEdit = project.canEdit;
  const { cloudProjectId } = useSyncStatus();
  const proposing = useCableProposing(project.canPropose, cloudProjectId, project.devices, project.connections);

  const [search, setSearch] = useState('');
  const [filters, setFilters] = useState<ColumnFilters>({});
  const [groupBy, setGroupBy] = useState<GroupBy>('none');
  const [sortKey, setSortKey] = useState<string | null>(DEFAULT_SORT_KEY);
  const [sortDir, setSortDir] = useState<SortDir>('asc');
  const [visible, setVisible] = useState<ReadonlySet<string>>(() => new Set(DEFAULT_VISIBLE_COLUMNS));
  const [order, setOrder] = useState<readonly string[]>(COLUMN_KEYS);
  const [widths, setWidths] = useState<Readonly<Record<string, number>>>({});
  const [selected, setSelected] = useState<ReadonlySet<string>>(() => new Set());
  const [detailId, setDetailId] = useState<string | null>(() => (project.selection?.kind === 'connection' ? project.selection.id : null));
  const [phoneStatus, setPhoneStatus] = useState<PhoneStatusFilter>('all');
  const [dialog, setDialog] = useState<DialogName>(null);

  // A cable selected elsewhere (the palette, a go-to from another view) is the one the panel shows.
  const selectedCable = project.selection?.kind === 'connection' ? project.selection.id : null;
  useEffect(() => {
    if (selectedCable) setDetailId(selectedCable);
  }, [selectedCable]);

  const orderedColumns = useMemo(() => order.map((k) => columnByKey(k)!).filter(Boolean), [order]);
  const columns = useMemo(() => orderedColumns.filter((c) => visible.has(c.key)), [orderedColumns, visible]);
  const filtered = useMemo(() => filterRows(rows, search, filters, CABLE_COLUMNS, isPhone ? phoneStatus : 'all'), [rows, search, filters, isPhone, phoneStatus]);
  const items = useMemo(() => scheduleItems(filtered, groupBy, sortKey ?? undefined, sortDir), [filtered, groupBy, sortKey, sortDir]);
  const detailRow = useMemo(() => (detailId ? (rows.find((r) => r.id === detailId) ?? null) : null), [rows, detailId]);
  const selectedRows = useMemo(() => rows.filter((r) => selected.has(r.id)), [rows, selected]);
  const allSelected = filtered.length > 0 && filtered.every((r) => selected.has(r.id));
  const activeFilters = Object.keys(filters).length;

  useRegisterCommands('cableList', [
    {
      key: 'export',
      label: translate('Cable Schedule (cavi filtrati)…'),
      title: translate('CSV, Excel, stampa o PDF dei cavi visibili — filtri, colonne e raggruppamento correnti'),
      group: 'view',
      disabled: project.connections.length === 0,
      run: () => setDialog('export'),
    },
  ]);

  const report = useCallback((result: { ok: boolean; [key: string]: unknown }) => {
    if (!result.ok) notice.show(failureMessage(result));
  }, [notice]);
  const onEdit = useCallback(
    (row: CableScheduleRow, field: string, value: unknown): boolean => {
      const verdict = field === 'code' ? project.setConnectionCode(row.connectionId, String(value)) : project.setConnectionFields(row.connectionId, { [field]: value });
      if (!verdict.ok) notice.show(failureMessage(verdict, String(value)));
      return verdict.ok;
    },
    [project, notice],
  );
  const onSort = useCallback((key: string) => {
    setSortDir((dir) => (sortKey === key ? (dir === 'asc' ? 'desc' : 'asc') : 'asc'));
    setSortKey(key);
  }, [sortKey]);
  const onToggleRow = useCallback((id: string, on: boolean) => {
    setSelected((old) => {
      const next = new Set(old);
      if (on) next.add(id);
      else next.delete(id);
      return next;
    });
  }, []);
  const onShowRow = useCallback((row: CableScheduleRow) => setDetailId(row.id), []);
  const setFilter = useCallback((key: string, accepted: ReadonlySet<string> | null) => {
    setFilters((old) => {
      const next = { ...old };
      if (accepted === null) delete next[key];
      else next[key] = accepted;
      return next;
    });
  }, []);
  const filterValues = useCallback((column: CableColumn) => distinctCellTexts(rows, column), [rows]);
  const applyView = (view: CableListView) => {
    setVisible(new Set(view.visibleColumns));
    setGroupBy(isGroupBy(view.groupBy) ? view.groupBy : 'none');
  };
  const toggleColumn = (key: string, on: boolean) => {
    const next = new Set(visible);
    if (on) next.add(key);
    else next.delete(key);
    setVisible(next);
  };

  const bulkSet = (field: string, value: string) => {
    for (const id of distinctConnections(selectedRows)) report(project.setConnectionFields(id, { [field]: value }));
  };
  const bulkSlack = (delta: number) => {
    for (const id of distinctConnections(selectedRows)) {
      const cable = project.connections.find((c) => c.id === id);
      if (cable) report(project.setConnectionFields(id, { slackMeters: slackPlus(cable.slackMeters, delta) }));
    }
  };
  const bulkDelete = async () => {
    const ids = distinctConnections(selectedRows);
    const answer = await confirm(translatePlural(ids.length, 'Eliminare {n} cavo selezionato?', 'Eliminare {n} cavi selezionati?'));
    if (answer !== true) return;
    for (const id of ids) project.removeConnection(id);
    setSelected(new Set());
  };
  const connect = (from: PortEntry, to: PortEntry) => {
    setDialog(null);
    report(project.addConnection(from.device.id, from.port.id, to.device.id, to.port.id, from.port.type, to.port.type));
  };
  const addSpares = (request: SpareRequest) => {
    const result = project.addSpareConnection(request.fromZone, request.toZone, request.signalType, request.fromZoneId, request.toZoneId, request.quantity);
    report(result);
    if (result.ok) setDialog(null);
  };

  const countText = isPhone
    ? translatePlural(rows.length, '{0} / {n} riga', '{0} / {n} righe', [filtered.length])
    : translatePlural(rows.length, '{0} / {n} cavo', '{0} / {n} cavi', [filtered.length]);

  return (
    <div className={`cable-list${isPhone ? ' cable-list--phone' : ''}`} data-role="cable-list">
      <div className="cable-list__toolbar" role="toolbar" aria-label="Cable Schedule">
        <input className="schedule-input schedule-search" type="search" placeholder={translate('Cerca codice, dispositivo, zona, tipo...')} aria-label={translate('Cerca cavi')} value={search} onChange={(e) => setSearch(e.target.value)} />
        {isPhone && (
          <select aria-label={translate('Stato posa')} value={phoneStatus} onChange={(e) => setPhoneStatus(e.target.value as PhoneStatusFilter)}>
            {PHONE_STATUS_OPTIONS.map((o) => (
              <option key={o.value} value={o.value}>{o.label()}</option>
            ))}
          </select>
        )}
        {!isPhone && (
          <label className="schedule-form__row">
            {translate('Raggruppa:')}
            <select value={groupBy} onChange={(e) => setGroupBy(e.target.value as GroupBy)}>
              {GROUP_BY_OPTIONS.map((o) => (
                <option key={o.value} value={o.value}>{o.label}</option>
              ))}
            </select>
          </label>
        )}
        {!isPhone && !isNarrow && (
          <>
            <ToolbarPopover label={translate('⚙ Colonne')} role="columns-popover">
              <CableColumnChooser visible={visible} onToggle={toggleColumn} />
            </ToolbarPopover>
            <ToolbarPopover label={translate('👁 Viste')} role="views-popover">
              <ViewsMenu visible={[...visible]} groupBy={groupBy} onApply={applyView} />
            </ToolbarPopover>
          </>
        )}
        {activeFilters > 0 && (
          <button type="button" className="button button--small" data-role="clear-filters" title={translate("Rimuovi tutti i filtri colonna (▾ nell'intestazione di ogni colonna)")} onClick={() => setFilters({})}>
            {'▾ '}
            {translatePlural(activeFilters, '{n} filtro', '{n} filtri')}
            {' · ✕'}
          </button>
        )}
        {!isPhone && !isNarrow && (
          <>
            <button type="button" className="button button--small" onClick={() => setDialog('rules')}>
              {translate('🎨 Regole colore')}
            </button>
            <button type="button" className="button button--small" title={translate('Scegli come si compone la sigla dei cavi (iniziali zona/piano, etichetta locale, numerazione a triciclo...)')} onClick={() => setDialog('codeFormat')}>
              {translate('⚙ Formato sigla')}
            </button>
          </>
        )}
        {!isPhone && isNarrow && (
          <TableSettingsMenu
            visible={visible}
            visibleList={[...visible]}
            groupBy={groupBy}
            onToggleColumn={toggleColumn}
            onApplyView={applyView}
            onOpenRules={() => setDialog('rules')}
            onOpenCodeFormat={() => setDialog('codeFormat')}
          />
        )}
        <button type="button" className="button button--small" title={translate('Registra una capacità di riserva fra due zone, senza collegare dispositivi')} disabled={!canEdit} onClick={() => setDialog('spare')}>
          {translate('+ Cavo spare')}
        </button>
        <button type="button" className="button button--small button--primary" disabled={!canEdit} onClick={() => setDialog('newCable')}>
          {translate('+ Nuovo cavo')}
        </button>
        <span className="cable-list__count" data-role="cable-count">{countText}</span>
      </div>
      {!isPhone && selected.size > 0 && (
        <BulkEditBar count={selected.size} disabled={!canEdit} onSetField={bulkSet} onAddSlack={bulkSlack} onDelete={() => void bulkDelete()} onClear={() => setSelected(new Set())} />
      )}
      <div className="cable-list__body">
        {isPhone ? (
          <CableCardList rows={items.flatMap((i) => (i.kind === 'row' ? [i.row] : []))} canEdit={canEdit} onShowRow={onShowRow} onSetInstallStatus={(row, status) => onEdit(row, 'installStatus', status)} />
        ) : (
          <CableTable
            items={items}
            columns={columns}
            widths={widths}
            sortKey={sortKey}
            sortDir={sortDir}
            onSort={onSort}
            onSortByNumber={() => {
              setSortKey('codeNumber');
              setSortDir('asc');
            }}
            onMoveColumn={(key, before) => setOrder((old) => {
              const rest = old.filter((k) => k !== key);
              rest.splice(rest.indexOf(before), 0, key);
              return rest;
            })}
            onResize={(key, width) => setWidths((old) => ({ ...old, [key]: width }))}
            filters={filters}
            filterValues={filterValues}
            onFilterChange={setFilter}
            onFilterToggle={(column, value, checked) => setFilter(column.key, toggleFilterValue(filters[column.key], filterValues(column), value, checked))}
            selected={selected}
            allSelected={allSelected}
            onToggleAll={(on) => setSelected(on ? new Set(filtered.map((r) => r.id)) : new Set())}
            onToggleRow={onToggleRow}
            rules={rules}
            canEdit={canEdit}
            onEdit={onEdit}
            onRefused={notice.show}
            onShowRow={onShowRow}
            activeRowId={detailId}
          />
        )}
        <CableDetailPanel
          row={detailRow}
          canEdit={canEdit}
          physicalCableTypes={physicalCableTypes}
          onClose={() => setDetailId(null)}
          onEdit={(row, patch) => report(project.setConnectionFields(row.connectionId, patch))}
          onSetCode={(row, code) => onEdit(row, 'code', code)}
          onRefused={notice.show}
          onOpenInSchematic={(row) => onGoToSchema(row.connectionId)}
          onDelete={(row) => {
            project.removeConnection(row.connectionId);
            setDetailId(null);
          }}
          proposing={proposing}
        />
      </div>
      {dialog === 'newCable' && <NewCableForm devices={project.devices} connections={project.connections} onConnect={connect} onClose={() => setDialog(null)} />}
      {dialog === 'spare' && <SpareConnectionDialog devices={project.devices} zones={zones} floors={floors} onSubmit={addSpares} onClose={() => setDialog(null)} />}
      {dialog === 'rules' && <RowRulesDialog onClose={() => setDialog(null)} />}
      {dialog === 'codeFormat' && <CodeFormatDialog onClose={() => setDialog(null)} />}
      {dialog === 'export' && (
        <ExportDialog
          visibleRows={filtered}
          selectedRows={selectedRows}
          orderedColumns={orderedColumns}
          visibleKeys={visible}
          groupBy={groupBy}
          sortKey={sortKey}
          sortDir={sortDir}
          titleBlock={project.titleBlock}
          rules={rules}
          onClose={() => setDialog(null)}
          onFailure={notice.show}
          onRequestPrint={onRequestPrint}
          onRequestPdf={onRequestPdf}
        />
      )}
      <NoticeToast message={notice.message} tone={notice.tone} />
    </div>
  );
}

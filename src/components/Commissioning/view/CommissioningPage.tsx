// The Commissioning view: progress of devices, cables and issues, the consistency checks, the work
// still to do, the device and cable lists and the project's issues, for the whole project or one
// zone. Every object it lists opens in the field view, where its cards do the work.
import { useCallback, useMemo, useState } from 'react';
import { translate } from '../../../i18n';
import { getEffectiveDeviceTypeCached } from '../../../library/deviceTypes';
import { useFloors, usePhysicalCableTypes, useRacks, useZones } from '../../../project/catalogue/stores';
import type { Device } from '../../../project/records';
import { useProject } from '../../../project/store';
import { deviceZoneKey, NO_ZONE, resolveZoneRef, zoneRows } from '../../../project/zones';
import { ZoneRowOptions } from '../../controls/ZoneOptions';
import { FieldSearchBox } from '../../Field/kit';
import { useGoTo } from '../../GoTo/GoToProvider';
import type { EntityScreen } from '../../GoTo/fieldRoutes';
import { PrintCommissioning } from '../../../print/commissioning/PrintCommissioning';
import { TodoRow } from '../cards/TodoRow';
import { useCommissioningProgress } from '../cards/useCommissioningProgress';
import { findCommissioningHealth } from '../health';
import { issueLinks } from '../issues';
import { IssueList } from '../issues/IssueList';
import { useIssueViewContext } from '../issues/viewContext';
import { commissioningTodoList, type TodoItem } from '../progress';
import { objectKey, type ObjectRef } from '../types';
import { cableStatusCounts } from './cableStatusCounts';
import { CablesTab } from './CablesTab';
import { CommissioningHealthPanel } from './CommissioningHealthPanel';
import { DevicesTab } from './DevicesTab';
import { ShowMore } from './listControls';
import { commissioningScope, filterCables, filterDevices, PAGE_SIZE, scopeCounts, TODO_LIMIT, type CableFilter, type DeviceFilter } from './pageModel';
import { ProgressCards } from './ProgressCards';
import './commissioning.css';

type Tab = 'todo' | 'devices' | 'cables' | 'issues';

export function CommissioningPage({ onChangeView }: { onChangeView: (view: string) => void }) {
  const project = useProject();
  const { devices, connections, issues, attachments } = project;
  const racks = useRacks();
  const zones = useZones();
  const floors = useFloors();
  const physicalCableTypes = usePhysicalCableTypes();
  const goTo = useGoTo()?.goTo;
  const progress = useCommissioningProgress();
  const context = useIssueViewContext();

  const [tab, setTab] = useState<Tab>('todo');
  const [search, setSearch] = useState('');
  const [zoneKey, setZoneKey] = useState('');
  const [deviceFilter, setDeviceFilter] = useState<DeviceFilter>('all');
  const [cableFilter, setCableFilter] = useState<CableFilter>('all');
  const [shown, setShown] = useState(PAGE_SIZE);

  const rows = useMemo(() => zoneRows(devices, zones), [devices, zones]);
  const zoneRow = zoneKey === '' ? null : (rows.find((r) => r.key === zoneKey) ?? null);
  const scope = useMemo(() => commissioningScope({ devices, connections, racks, zones }, zoneRow), [devices, connections, racks, zones, zoneRow]);
  const scopedIssues = useMemo(() => {
    const keys = scope.zoneKeys;
    const all = issues as unknown as ReadonlyArray<Readonly<Record<string, unknown>>>;
    return keys ? all.filter((issue) => issueLinks(issue).some((link) => keys.has(objectKey(link)))) : all;
  }, [issues, scope]);
  const counts = useMemo(() => scopeCounts(progress, scope, scopedIssues), [progress, scope, scopedIssues]);
  const health = useMemo(() => findCommissioningHealth({ ...context, attachments: attachments as never }), [context, attachments]);
  const todo = useMemo(() => commissioningTodoList(progress, scope, TODO_LIMIT), [progress, scope]);
  const cableCounts = useMemo(() => cableStatusCounts(scope.connections, physicalCableTypes), [scope.connections, physicalCableTypes]);

  const deviceTexts = useCallback(
    (device: Device) => ({ category: String(getEffectiveDeviceTypeCached(device)?.category ?? ''), zone: resolveZoneRef(deviceZoneKey(device), zones).label }),
    [zones],
  );
  const labelsById = useMemo(() => new Map(devices.map((d) => [d.id, d.label])), [devices]);
  const deviceLabel = useCallback((id: string | null) => (id === null ? null : (labelsById.get(id) ?? null)), [labelsById]);
  const deviceRows = useMemo(() => filterDevices(scope.devices, progress, deviceFilter, search, deviceTexts), [scope.devices, progress, deviceFilter, search, deviceTexts]);
  const cableRows = useMemo(() => filterCables(scope.connections, progress, cableFilter, search, (id) => deviceLabel(id) ?? ''), [scope.connections, progress, cableFilter, search, deviceLabel]);

  const open = (screen: EntityScreen, id: string) => goTo?.({ screen, id });
  const openRef = (ref: ObjectRef) => open(ref.type as EntityScreen, ref.id);
  const openTodo = (item: TodoItem) => open(item.type, item.id);
  const switchTab = (next: Tab) => {
    setTab(next);
    setShown(PAGE_SIZE);
  };
  const showDevices = (filter: DeviceFilter) => {
    setDeviceFilter(filter);
    switchTab('devices');
  };
  const showCables = (filter: CableFilter) => {
    setCableFilter(filter);
    switchTab('cables');
  };
  const newIssueLinks: ObjectRef[] = zoneKey === '' || zoneKey === NO_ZONE ? [] : [{ type: 'zone', id: zoneKey }];
  const anyObject = scope.devices.length + scope.connections.length > 0;

  const tabs: ReadonlyArray<{ id: Tab; label: string }> = [
    { id: 'todo', label: todo.total > 0 ? `${translate('Da fare')} ${todo.total}` : translate('Da fare') },
    { id: 'devices', label: translate('Dispositivi') },
    { id: 'cables', label: translate('Cavi') },
    { id: 'issues', label: counts.issues.unresolved > 0 ? `Issue ${counts.issues.unresolved}` : 'Issue' },
  ];

  return (
    <div className="commissioning-page" data-role="commissioning-page">
      <div className="print-only">
        <PrintCommissioning />
      </div>
      <div className="no-print commissioning-page__main">
        <header className="commissioning-page__head">
          <h2 className="commissioning-page__title">{translate('Commissioning')}</h2>
          <label className="commissioning-page__zone">
            <span className="field__label">{translate('Filtra per zona')}</span>
            <select
              className="field__input"
              value={zoneKey}
              onChange={(e) => {
                setZoneKey(e.target.value);
                setShown(PAGE_SIZE);
              }}
            >
              <option value="">{translate('Tutte le zone')}</option>
              <ZoneRowOptions rows={rows} floors={floors} />
            </select>
          </label>
          <div className="commissioning-page__search">
            <FieldSearchBox value={search} onChange={setSearch} placeholder={translate('Cerca dispositivo, codice, cavo…')} />
          </div>
        </header>
        <ProgressCards counts={counts} onDevices={showDevices} onCables={showCables} onIssues={() => switchTab('issues')} />
        <CommissioningHealthPanel health={health} onOpen={openRef} />
        <div className="commissioning-tabs" role="tablist" aria-label={translate('Sezioni commissioning')}>
          {tabs.map((t) => (
            <button key={t.id} type="button" role="tab" aria-selected={tab === t.id} className="commissioning-tab" onClick={() => switchTab(t.id)}>
              {t.label}
            </button>
          ))}
        </div>
        <div role="tabpanel" className="commissioning-page__panel">
          {tab === 'todo' && (
            <div data-role="commissioning-todo">
              <p className="commissioning-note">
                {translate('Prima i test falliti, poi gli oggetti con issue bloccante, poi quelli in corso e da iniziare. Gli oggetti completi non compaiono.')}
              </p>
              <div className="field-list" data-role="todo-list">
                {todo.items.length === 0 ? (
                  <div className="field-empty">{anyObject ? translate('Tutto completo.') : translate('Niente da commissionare in questo ambito.')}</div>
                ) : (
                  todo.items.slice(0, shown).map((item) => <TodoRow key={`${item.type}:${item.id}`} item={item} onOpen={openTodo} />)
                )}
              </div>
              <ShowMore total={todo.items.length} shown={shown} onMore={() => setShown((n) => n + PAGE_SIZE)} />
            </div>
          )}
          {tab === 'devices' && (
            <DevicesTab
              rows={deviceRows}
              scopedTotal={scope.devices.length}
              shown={shown}
              onShowMore={() => setShown((n) => n + PAGE_SIZE)}
              filter={deviceFilter}
              onFilter={setDeviceFilter}
              states={progress.deviceStates}
              textsOf={deviceTexts}
              onOpen={(id) => open('device', id)}
            />
          )}
          {tab === 'cables' && (
            <CablesTab
              rows={cableRows}
              scopedTotal={scope.connections.length}
              shown={shown}
              onShowMore={() => setShown((n) => n + PAGE_SIZE)}
              filter={cableFilter}
              onFilter={setCableFilter}
              states={progress.cableStates}
              counts={cableCounts}
              deviceLabel={deviceLabel}
              onOpen={(id) => open('connection', id)}
              onOpenCableSchedule={() => onChangeView('cableList')}
            />
          )}
          {tab === 'issues' && (
            <IssueList
              context={context}
              onOpenIssue={(id) => open('issue', id)}
              zoneKeys={scope.zoneKeys}
              zoneLabel={zoneRow?.label ?? ''}
              newIssueLinks={newIssueLinks}
            />
          )}
        </div>
      </div>
    </div>
  );
}

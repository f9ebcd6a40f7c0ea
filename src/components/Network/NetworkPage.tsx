// The "Network / IP Plan" view: totals, six tabs, and the sheets that edit interfaces, subnets,
// VLANs and switch ports. Interfaces, subnets and switch ports are undoable project edits; VLANs
// live in the VLAN store.
import { useMemo, useState } from 'react';
import { sourceText, translate } from '../../i18n';
import type { NetworkIssue } from '../../project/network/validateNetwork';
import { isNetworkPortType } from '../../project/network/records';
import { useProject } from '../../project/store';
import { csvBlob } from '../../utils/csv';
import { useRegisterCommands } from '../CommandPalette/registeredCommands';
import { useCurrentActor } from '../Field/kit';
import { saveBlobAs } from '../files/fileService';
import { cleanFileName } from '../files/fileTypes';
import { useGoTo, useRevealIntent } from '../GoTo/GoToProvider';
import type { GoToTarget } from '../GoTo/goToIndex';
import { NoticeToast, useTransientNotice } from '../notices/TransientNotice';
import { InterfaceSheet } from './InterfaceSheet';
import { IpPlanTab } from './IpPlanTab';
import { NO_FILTERS, type IpPlanFilters } from './ipPlanFilters';
import { NetworkProblemsList } from './NetworkProblemsList';
import { networkScheduleCsv, networkScheduleFileName, networkScheduleXlsx, xlsxBlob } from './scheduleExport';
import { groupNetworkScheduleRows, sortNetworkScheduleRows, type ScheduleGroupKey } from './scheduleRows';
import { ScheduleTab } from './ScheduleTab';
import { SubnetSheet } from './SubnetSheet';
import { SubnetsTab } from './SubnetsTab';
import { SwitchPortSheet } from './SwitchPortSheet';
import { SwitchTab } from './SwitchTab';
import { useNetworkModel } from './useNetworkModel';
import { VlanSheet } from './VlanSheet';
import { VlansTab } from './VlansTab';
import './network.css';

type Tab = 'ipPlan' | 'subnets' | 'vlans' | 'switches' | 'schedule' | 'problems';
type Sheet = { kind: 'interface'; id: string } | { kind: 'subnet'; id: string } | { kind: 'vlan'; id: string } | { kind: 'switchPort'; switchId: string; portId: string } | null;

const TABS: ReadonlyArray<{ id: Tab; label: string }> = [
  { id: 'ipPlan', label: sourceText('IP Plan') },
  { id: 'subnets', label: sourceText('Subnet') },
  { id: 'vlans', label: sourceText('VLAN') },
  { id: 'switches', label: sourceText('Switch') },
  { id: 'schedule', label: sourceText('Network Schedule') },
  { id: 'problems', label: sourceText('Problemi') },
];

export function NetworkPage() {
  const project = useProject();
  const view = useNetworkModel();
  const actor = useCurrentActor();
  const goTo = useGoTo();
  const notice = useTransientNotice();
  const [tab, setTab] = useState<Tab>('ipPlan');
  const [sheet, setSheet] = useState<Sheet>(null);
  const [filters, setFilters] = useState<IpPlanFilters>(NO_FILTERS);
  const [groupBy, setGroupBy] = useState<ScheduleGroupKey>('subnet');
  const { health } = view;

  const groups = useMemo(() => groupNetworkScheduleRows(sortNetworkScheduleRows(view.rows.filter((r) => r.iface)), groupBy), [view.rows, groupBy]);
  const projectName = project.titleBlock?.projectName?.trim() ?? '';

  useRevealIntent('network', (target: GoToTarget) => {
    setTab('ipPlan');
    if (target.type === 'device') {
      const device = view.model.devicesById.get(target.id);
      if (device) setFilters({ ...NO_FILTERS, search: device.uniqueCode || device.label });
    } else if (target.type === 'subnet') setFilters({ ...NO_FILTERS, subnet: target.id });
    else if (target.type === 'vlan') setFilters({ ...NO_FILTERS, vlan: target.id });
  });

  const exportFile = (format: 'csv' | 'xlsx') => {
    const fileName = cleanFileName(networkScheduleFileName(projectName, format));
    const write = async () => {
      const blob = format === 'csv' ? csvBlob(networkScheduleCsv(groups)) : xlsxBlob(await networkScheduleXlsx(groups, projectName));
      await saveBlobAs(blob, fileName, { extensions: [format] });
    };
    write().catch(() => notice.show(translate('Esportazione non riuscita.')));
  };
  const exportTitle = translate('Tutte le interfacce del progetto, raggruppate come a schermo');
  useRegisterCommands(
    'network',
    tab === 'schedule'
      ? [
          { key: 'csv', group: 'data', label: translate('⬇ Esporta CSV Network Schedule'), title: exportTitle, run: () => exportFile('csv') },
          { key: 'xlsx', group: 'data', label: translate('⬇ Esporta Excel Network Schedule'), title: exportTitle, run: () => exportFile('xlsx') },
        ]
      : [],
  );

  const addInterface = (deviceId: string) => {
    if (!project.canEdit) return;
    const port = (view.model.portsByDevice.get(deviceId) ?? []).find((p) => isNetworkPortType(p.type));
    const id = project.addNetworkInterface({ deviceId, portId: port ? port.id : null, name: port ? port.label || port.id : translate('Rete') }, actor);
    if (id) setSheet({ kind: 'interface', id });
  };

  const openIssue = (issue: NetworkIssue) => {
    const ref = issue.ref;
    if (!ref) return;
    if (ref.type === 'device' && 'interfaceId' in ref) setSheet({ kind: 'interface', id: ref.interfaceId });
    else goTo?.reveal({ type: ref.type, id: ref.id } as GoToTarget, 'field');
  };

  const problemCount = health.errors.length + health.warnings.length;
  const close = () => setSheet(null);

  return (
    <div className="network-page" data-role="network-page">
      <header className="network-page__header">
        <h2>{translate('Network Engineering')}</h2>
        <p data-role="network-totals">
          {translate('Interfacce: {0} · Subnet: {1} · VLAN: {2} · Errori: {3} · Avvisi: {4}', [
            view.networkInterfaces.length,
            view.subnets.length,
            view.vlans.length,
            health.errors.length,
            health.warnings.length,
          ])}
        </p>
      </header>
      <div className="network-tabs" role="tablist" aria-label={translate('Sezioni rete')}>
        {TABS.map((t) => (
          <button key={t.id} type="button" role="tab" aria-selected={tab === t.id} className={`network-tabs__tab${tab === t.id ? ' network-tabs__tab--active' : ''}`} onClick={() => setTab(t.id)}>
            {translate(t.label)}
            {t.id === 'problems' && problemCount > 0 && (
              <span className="network-tabs__badge" data-role="problems-badge">
                {problemCount}
              </span>
            )}
          </button>
        ))}
      </div>
      <div className="network-page__body" role="tabpanel">
        {tab === 'ipPlan' && <IpPlanTab view={view} filters={filters} onFilters={setFilters} onOpenInterface={(id) => setSheet({ kind: 'interface', id })} onAddInterface={addInterface} />}
        {tab === 'subnets' && <SubnetsTab view={view} onOpen={(id) => setSheet({ kind: 'subnet', id })} />}
        {tab === 'vlans' && <VlansTab view={view} onOpen={(id) => setSheet({ kind: 'vlan', id })} />}
        {tab === 'switches' && <SwitchTab view={view} onOpenPort={(switchId, portId) => setSheet({ kind: 'switchPort', switchId, portId })} />}
        {tab === 'schedule' && <ScheduleTab groups={groups} groupBy={groupBy} onGroupBy={setGroupBy} />}
        {tab === 'problems' && <NetworkProblemsList health={health} limit={300} onOpen={openIssue} model={view.model} />}
      </div>
      {sheet?.kind === 'interface' && <InterfaceSheet ifaceId={sheet.id} view={view} onClose={close} />}
      {sheet?.kind === 'subnet' && <SubnetSheet subnetId={sheet.id} view={view} onClose={close} />}
      {sheet?.kind === 'vlan' && <VlanSheet vlanId={sheet.id} view={view} onClose={close} />}
      {sheet?.kind === 'switchPort' && <SwitchPortSheet switchId={sheet.switchId} portId={sheet.portId} view={view} onClose={close} />}
      <NoticeToast message={notice.message} tone={notice.tone} />
    </div>
  );
}

// The IP Plan: every schedule row under the screen's filters, sorted by a column, 200 rows at a
// time; on a phone the same rows as cards.
import { useMemo, useState } from 'react';
import { sourceText, translate, translatePlural } from '../../i18n';
import { useFloors, useZones } from '../../project/catalogue/stores';
import { sortZonesByFloor } from '../../project/zones';
import { FieldRow, StatusChip } from '../Field/kit';
import { usePhoneLayout } from '../useMediaQuery';
import { countByMode, filterIpPlanRows, NONE, PAGE_SIZE, type IpPlanFilters } from './ipPlanFilters';
import type { NetworkView } from './networkView';
import { deviceZoneLabel, sortNetworkScheduleRows, stripInterfacePrefix, vlanLabel, type NetworkScheduleRow, type ScheduleSortKey } from './scheduleRows';

const SORTABLE: ReadonlyArray<{ key: ScheduleSortKey; label: string }> = [
  { key: 'device', label: sourceText('Dispositivo') },
  { key: 'zone', label: sourceText('Zona') },
  { key: 'name', label: sourceText('Interfaccia') },
  { key: 'port', label: sourceText('Porta') },
  { key: 'mac', label: sourceText('MAC') },
  { key: 'hostname', label: sourceText('Hostname') },
  { key: 'modeLabel', label: sourceText('Modo') },
  { key: 'ipSort', label: sourceText('IPv4') },
  { key: 'subnet', label: sourceText('Subnet') },
  { key: 'vlan', label: sourceText('VLAN') },
  { key: 'switch', label: sourceText('Switch / porta') },
];

export interface IpPlanProps {
  view: NetworkView;
  filters: IpPlanFilters;
  onFilters: (filters: IpPlanFilters) => void;
  onOpenInterface: (id: string) => void;
  onAddInterface: (deviceId: string) => void;
}

function rowStatus(row: NetworkScheduleRow, view: NetworkView): { text: string; tone: 'bad' | 'warn' } | null {
  const shown = row.problems.filter((p) => p.level !== 'info');
  if (shown.length === 0 || !row.iface) return null;
  const first = shown[0];
  const text = stripInterfacePrefix(first, view.model.devicesById.get(row.deviceId), row.iface);
  return { text: shown.length > 1 ? `${text} (+${shown.length - 1})` : text, tone: first.level === 'error' ? 'bad' : 'warn' };
}

const ipText = (row: NetworkScheduleRow) => row.ipv4 || (row.observedIp ? `${row.observedIp} ${translate('(ril.)')}` : '');
const switchText = (row: NetworkScheduleRow) => (row.link === 'ambiguous' ? translate('non risolto') : row.switch ? `${row.switch} · ${row.switchPort}` : '');

export function IpPlanTab({ view, filters, onFilters, onOpenInterface, onAddInterface }: IpPlanProps) {
  const phone = usePhoneLayout();
  const zones = useZones();
  const floors = useFloors();
  const [sort, setSort] = useState<{ key: ScheduleSortKey; direction: 'asc' | 'desc' }>({ key: 'ipSort', direction: 'asc' });
  const [pages, setPages] = useState({ filters, count: 1 });
  // A new filter starts again from the first page.
  const pageCount = pages.filters === filters ? pages.count : 1;

  const sorted = useMemo(() => sortNetworkScheduleRows(view.rows, sort.key, sort.direction), [view.rows, sort]);
  const shown = useMemo(() => filterIpPlanRows(sorted, filters), [sorted, filters]);
  const counts = useMemo(() => countByMode(view.rows), [view.rows]);
  const zoneLabels = useMemo(() => {
    const present = new Set(view.rows.map((r) => r.zone).filter(Boolean));
    const byFloor = sortZonesByFloor(zones, floors).map((z) => deviceZoneLabel({ zoneId: z.id, zone: z.name } as never, zones));
    const ordered = byFloor.filter((label) => present.delete(label));
    return [...ordered, ...[...present].sort()];
  }, [view.rows, zones, floors]);
  const visible = shown.slice(0, pageCount * PAGE_SIZE);
  const remaining = shown.length - visible.length;
  const set = (patch: Partial<IpPlanFilters>) => onFilters({ ...filters, ...patch });
  const onSort = (key: ScheduleSortKey) => setSort((s) => (s.key === key && s.direction === 'asc' ? { key, direction: 'desc' } : { key, direction: 'asc' }));

  return (
    <div className="network-ipplan" data-role="ip-plan">
      <div className="network-filters">
        <input
          className="field__input network-filters__search"
          type="search"
          placeholder={translate('Cerca dispositivo, IP, MAC, hostname…')}
          aria-label={translate('Cerca dispositivo, IP, MAC, hostname…')}
          value={filters.search}
          onChange={(e) => set({ search: e.target.value })}
        />
        <select className="field__input" aria-label={translate('Subnet')} value={filters.subnet} onChange={(e) => set({ subnet: e.target.value })}>
          <option value="">{translate('Tutte le subnet')}</option>
          <option value={NONE}>{translate('Senza subnet')}</option>
          {view.subnets.map((s) => (
            <option key={s.id} value={s.id}>
              {s.name || s.cidr}
            </option>
          ))}
        </select>
        <select className="field__input" aria-label={translate('VLAN')} value={filters.vlan} onChange={(e) => set({ vlan: e.target.value })}>
          <option value="">{translate('Tutte le VLAN')}</option>
          <option value={NONE}>{translate('Senza VLAN')}</option>
          {[...view.vlans]
            .sort((a, b) => a.number - b.number)
            .map((v) => (
              <option key={v.id} value={v.id}>
                {vlanLabel(v)}
              </option>
            ))}
        </select>
        <select className="field__input" aria-label={translate('Zona')} value={filters.zone} onChange={(e) => set({ zone: e.target.value })}>
          <option value="">{translate('Tutte le zone')}</option>
          {zoneLabels.map((label) => (
            <option key={label} value={label}>
              {label}
            </option>
          ))}
        </select>
        <select className="field__input" aria-label={translate('Indirizzamento')} value={filters.mode} onChange={(e) => set({ mode: e.target.value as IpPlanFilters['mode'] })}>
          <option value="">{translate('Ogni indirizzamento')}</option>
          <option value="static">{translate('Statico ({0})', [counts.static])}</option>
          <option value="dhcp">{translate('DHCP ({0})', [counts.dhcp])}</option>
          <option value="unassigned">{translate('Non configurato ({0})', [counts.unassigned])}</option>
          <option value="none">{translate('Senza interfaccia ({0})', [counts.none])}</option>
        </select>
        <label className="network-check">
          <input type="checkbox" checked={filters.problemsOnly} onChange={(e) => set({ problemsOnly: e.target.checked })} />
          {translate('Solo con problemi')}
        </label>
      </div>
      <p className="network-count" data-role="ip-plan-count">
        {translatePlural(
          view.rows.length,
          '{0} di {n} riga · una riga per interfaccia (e per ogni dispositivo di rete senza interfacce)',
          '{0} di {n} righe · una riga per interfaccia (e per ogni dispositivo di rete senza interfacce)',
          [shown.length],
        )}
      </p>
      {shown.length === 0 && <p className="network-empty">{translate('Nessuna riga corrisponde ai filtri.')}</p>}
      {phone ? (
        <div className="network-cards" data-role="ip-plan-cards">
          {visible.map((row) => {
            const status = rowStatus(row, view);
            return row.iface ? (
              <FieldRow
                key={row.key}
                title={`${row.device} · ${row.name || translate('(senza nome)')}`}
                subtitle={[ipText(row), row.subnet, row.vlan].filter(Boolean).join(' · ')}
                meta={status?.text}
                trailing={<StatusChip tone={row.mode === 'static' ? 'ok' : row.mode === 'dhcp' ? 'progress' : 'none'} label={row.modeLabel} />}
                onClick={() => onOpenInterface(row.iface!.id)}
              />
            ) : (
              <FieldRow key={row.key} title={row.device} subtitle={translate('+ Aggiungi interfaccia')} onClick={() => onAddInterface(row.deviceId)} />
            );
          })}
        </div>
      ) : (
        <table className="network-table" data-role="ip-plan-table">
          <thead>
            <tr>
              {SORTABLE.map((column) => (
                <th key={column.key} aria-sort={sort.key === column.key ? (sort.direction === 'asc' ? 'ascending' : 'descending') : undefined}>
                  <button type="button" className="network-table__sort" onClick={() => onSort(column.key)}>
                    {translate(column.label)}
                    {sort.key === column.key && (sort.direction === 'asc' ? ' ▲' : ' ▼')}
                  </button>
                </th>
              ))}
              <th>{translate('Stato')}</th>
            </tr>
          </thead>
          <tbody>
            {visible.map((row) => {
              const status = rowStatus(row, view);
              const open = () => row.iface && onOpenInterface(row.iface.id);
              return (
                <tr key={row.key} data-role="ip-plan-row" data-key={row.key} className={row.iface ? 'network-table__row--open' : undefined} onClick={open}>
                  <td>{row.device}</td>
                  <td>{row.zone}</td>
                  <td>
                    {row.iface ? (
                      <button type="button" className="button button--link" onClick={open}>
                        {row.name || translate('(senza nome)')}
                      </button>
                    ) : (
                      <button type="button" className="button button--small" data-role="add-interface" onClick={() => onAddInterface(row.deviceId)}>
                        {translate('+ Aggiungi interfaccia')}
                      </button>
                    )}
                  </td>
                  <td>{row.port}</td>
                  <td className="network-table__mono">{row.mac}</td>
                  <td>{row.hostname}</td>
                  <td>{row.modeLabel}</td>
                  <td className="network-table__mono">{ipText(row)}</td>
                  <td>{row.subnet}</td>
                  <td>{row.vlan}</td>
                  <td>{switchText(row)}</td>
                  <td className={status ? `network-status network-status--${status.tone}` : undefined} data-role="row-status">
                    {status?.text}
                  </td>
                </tr>
              );
            })}
          </tbody>
        </table>
      )}
      {remaining > 0 && (
        <button type="button" className="button button--small" data-role="show-more" onClick={() => setPages({ filters, count: pageCount + 1 })}>
          {translate('Mostra altri ({0})', [remaining])}
        </button>
      )}
    </div>
  );
}

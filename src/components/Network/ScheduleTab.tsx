// The Network Schedule: every interface of the project whatever the IP Plan's filters, grouped as
// chosen; the export menu offers its CSV and XLSX while it is open.
import { translate, translatePlural } from '../../i18n';
import { SelectField } from './SelectField';
import { NETWORK_SCHEDULE_COLUMNS, SCHEDULE_GROUP_OPTIONS, scheduleCellText, type ScheduleGroup, type ScheduleGroupKey } from './scheduleRows';

export function ScheduleTab({ groups, groupBy, onGroupBy }: { groups: readonly ScheduleGroup[]; groupBy: ScheduleGroupKey; onGroupBy: (key: ScheduleGroupKey) => void }) {
  const empty = groups.every((g) => g.rows.length === 0);
  return (
    <div data-role="network-schedule">
      <SelectField label={translate('Raggruppa per')} value={groupBy} disabled={false} onChange={(value) => onGroupBy(value as ScheduleGroupKey)}>
        {SCHEDULE_GROUP_OPTIONS.map((o) => (
          <option key={o.value} value={o.value}>
            {o.label}
          </option>
        ))}
      </SelectField>
      <p className="network-note">{translate("Tutte le interfacce del progetto (nessun filtro di schermo). L'export (🖨 Esporta / Stampa in alto) contiene le stesse righe.")}</p>
      {empty ? (
        <p className="network-empty">{translate('Nessuna interfaccia di rete definita.')}</p>
      ) : (
        <table className="network-table">
          <thead>
            <tr>
              {NETWORK_SCHEDULE_COLUMNS.map((c) => (
                <th key={c.key}>{c.label}</th>
              ))}
            </tr>
          </thead>
          {groups.map((group, i) => (
            <tbody key={group.label ?? i} data-role="schedule-group" data-group={group.label ?? ''}>
              {group.label !== null && (
                <tr className="network-table__group">
                  <th colSpan={NETWORK_SCHEDULE_COLUMNS.length}>
                    {group.label} · {translatePlural(group.rows.length, '{n} riga', '{n} righe')}
                  </th>
                </tr>
              )}
              {group.rows.map((row) => (
                <tr key={row.key}>
                  {NETWORK_SCHEDULE_COLUMNS.map((c) => (
                    <td key={c.key}>{scheduleCellText(row, c.key)}</td>
                  ))}
                </tr>
              ))}
            </tbody>
          ))}
        </table>
      )}
    </div>
  );
}

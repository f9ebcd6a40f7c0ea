// The devices of the scope: filter buttons, a count line, then a table on desktop or a list on a
// phone. The table's drop-down sets the overall commissioning status by hand.
import { translate, translatePlural } from '../../../i18n';
import type { Device } from '../../../project/records';
import { useProject } from '../../../project/store';
import { FieldEmpty, FieldList, LinkButton, StatusChip, usePhoneLayout } from '../../Field/kit';
import type { IssueMarks } from '../progress';
import type { DeviceCommissioningState } from '../deviceState';
import { COMMISSIONING_STATE_LABELS, COMMISSIONING_STATUS_OPTIONS, DEVICE_COMMISSIONING_STEPS, findOption } from '../options';
import { StageDots } from './StageDots';
import type { DeviceFilter } from './pageModel';
import { FilterButtons, ShowMore } from './listControls';

type DeviceState = DeviceCommissioningState & IssueMarks;

const DEVICE_FILTERS: ReadonlyArray<{ value: DeviceFilter; label: () => string }> = [
  { value: 'all', label: () => translate('Tutti') },
  { value: 'notInstalled', label: () => translate('Non installati') },
  { value: 'installedNotCommissioned', label: () => translate('Installati, non commissionati') },
  { value: 'failed', label: () => translate('Falliti') },
  { value: 'blocking', label: () => translate('Con issue bloccante') },
  { value: 'complete', label: () => translate('Commissionati') },
];

const stepDots = (state: DeviceState | undefined) =>
  DEVICE_COMMISSIONING_STEPS.map((step) => {
    const value = state?.stages[step.key] ?? '';
    return { key: step.key, label: step.label, lit: step.key === 'verify' ? value === 'pass' : value === 'done' || value === 'na' };
  });

function StateChip({ state }: { state: DeviceState | undefined }) {
  if (state?.blocking) return <StatusChip tone="warn" label={translate('Bloccato')} />;
  const option = findOption(COMMISSIONING_STATE_LABELS, state?.state ?? 'not_started');
  return <StatusChip tone={option.tone} label={option.label} />;
}

export interface DevicesTabProps {
  rows: ReadonlyArray<Device>;
  scopedTotal: number;
  shown: number;
  onShowMore: () => void;
  filter: DeviceFilter;
  onFilter: (filter: DeviceFilter) => void;
  states: ReadonlyMap<string, DeviceState>;
  textsOf: (device: Device) => { category: string; zone: string };
  onOpen: (id: string) => void;
}

export function DevicesTab({ rows, scopedTotal, shown, onShowMore, filter, onFilter, states, textsOf, onOpen }: DevicesTabProps) {
  const project = useProject();
  const phone = usePhoneLayout();
  const visible = rows.slice(0, shown);
  const empty = translate('Nessun dispositivo corrisponde ai filtri correnti.');
  return (
    <div className="commissioning-devices" data-role="commissioning-devices">
      <FilterButtons label={translate('Filtra dispositivi')} options={DEVICE_FILTERS} value={filter} onChange={onFilter} />
      <div className="commissioning-count" data-role="device-count">
        {translatePlural(scopedTotal, '{0} di {n} dispositivo', '{0} di {n} dispositivi', [rows.length])}
      </div>
      {phone ? (
        <FieldList role="device-list">
          {visible.length === 0 && <FieldEmpty>{empty}</FieldEmpty>}
          {visible.map((device) => {
            const state = states.get(device.id);
            return (
              <button key={device.id} type="button" className="field-row" data-role="device-row" data-id={device.id} onClick={() => onOpen(device.id)}>
                <span className="field-row__text">
                  <span className="field-row__title">{device.label}</span>
                  <span className="field-row__subtitle">{[device.uniqueCode, textsOf(device).zone].filter(Boolean).join(' · ')}</span>
                  <StageDots stages={stepDots(state)} />
                </span>
                <StateChip state={state} />
                <span className="field-row__chevron" aria-hidden>
                  ›
                </span>
              </button>
            );
          })}
        </FieldList>
      ) : (
        <table className="commissioning-table" data-role="device-table">
          <thead>
            <tr>
              <th>{translate('Dispositivo')}</th>
              <th>{translate('Categoria')}</th>
              <th>{translate('Zona')}</th>
              <th>{translate('Fasi')}</th>
              <th>{translate('Stato')}</th>
              <th>{translate('Stato commissioning')}</th>
              <th>Issue</th>
            </tr>
          </thead>
          <tbody>
            {visible.length === 0 && (
              <tr>
                <td colSpan={7} className="commissioning-table__empty">
                  {empty}
                </td>
              </tr>
            )}
            {visible.map((device) => {
              const state = states.get(device.id);
              const { category, zone } = textsOf(device);
              const open = state?.openIssues.length ?? 0;
              return (
                <tr key={device.id} data-role="device-row" data-id={device.id}>
                  <td>
                    <LinkButton onClick={() => onOpen(device.id)}>{device.label}</LinkButton>
                    {device.uniqueCode && <div className="commissioning-table__code">{device.uniqueCode}</div>}
                  </td>
                  <td>{category || '—'}</td>
                  <td>{zone}</td>
                  <td>
                    <StageDots stages={stepDots(state)} />
                  </td>
                  <td>
                    <StateChip state={state} />
                  </td>
                  <td>
                    <select
                      className="field__input"
                      aria-label={translate('Stato commissioning di {0}', [device.label])}
                      value={typeof device.commissioningStatus === 'string' ? device.commissioningStatus : ''}
                      disabled={!project.canEdit}
                      onChange={(e) => project.setDeviceStyle(device.id, { commissioningStatus: e.target.value })}
                    >
                      {COMMISSIONING_STATUS_OPTIONS.map((o) => (
                        <option key={o.value} value={o.value}>
                          {o.label}
                        </option>
                      ))}
                    </select>
                  </td>
                  <td data-role="device-issues">{open === 0 ? '' : open}</td>
                </tr>
              );
            })}
          </tbody>
        </table>
      )}
      <ShowMore total={rows.length} shown={shown} onMore={onShowMore} />
    </div>
  );
}

// The cables of the scope: their Cable Schedule statuses as counts, filter buttons, a count line
// and one row per cable with its ends, its last test and its five stages.
import { translate, translatePlural } from '../../../i18n';
import type { Connection } from '../../../project/records';
import { FieldEmpty, FieldList, StatusChip } from '../../Field/kit';
import type { CableCommissioningState } from '../cableState';
import { testRecordsOf } from '../cableState';
import type { IssueMarks } from '../progress';
import { CABLE_WORK_STAGES, COMMISSIONING_STATE_LABELS, findOption } from '../options';
import type { CableStatusCounts, StatusCount } from './cableStatusCounts';
import { FilterButtons, ShowMore } from './listControls';
import { cableEndDeviceIds, type CableFilter } from './pageModel';
import { StageDots } from './StageDots';

type CableState = CableCommissioningState & IssueMarks;

const CABLE_FILTERS: ReadonlyArray<{ value: CableFilter; label: () => string }> = [
  { value: 'all', label: () => translate('Tutti') },
  { value: 'notInstalled', label: () => translate('Non posati') },
  { value: 'untested', label: () => translate('Senza test PASS') },
  { value: 'failed', label: () => translate('Test FAIL') },
  { value: 'blocking', label: () => translate('Con issue bloccante') },
  { value: 'complete', label: () => translate('Completi') },
];

const LAST_TEST_LABELS: Readonly<Record<string, () => string>> = { pass: () => 'PASS', fail: () => 'FAIL' };

export function cableRowDetail(connection: Connection, deviceLabel: (id: string | null) => string | null): string {
  const { from, to } = cableEndDeviceIds(connection);
  const name = (id: string | null) => deviceLabel(id) ?? '—';
  let text = `${name(from)} → ${to.map(name).join(', ')}`;
  const records = testRecordsOf(connection);
  if (records.length > 0) {
    const result = records[records.length - 1].result;
    const label = typeof result === 'string' && LAST_TEST_LABELS[result] ? LAST_TEST_LABELS[result]() : translate('non testato');
    text += ` ${translate('· ultimo test {0}', [label])}`;
  }
  return text;
}

function CountLine({ title, counts, total, extra, onMixed }: { title: string; counts: ReadonlyArray<StatusCount>; total: number; extra?: string; onMixed?: () => void }) {
  return (
    <div className="cable-counts__line" data-role="cable-count-line">
      <strong>{title}</strong>
      {counts.map((c) =>
        c.value === 'mixed' && onMixed ? (
          <button key={c.value} type="button" className="cable-counts__entry cable-counts__mixed" title={[c.title, translate('Apri il Cable Schedule')].filter(Boolean).join('\n')} onClick={onMixed}>
            {c.label} {c.count}
          </button>
        ) : (
          <span key={c.value} className="cable-counts__entry">
            {c.label} {c.count}
          </span>
        ),
      )}
      <span className="cable-counts__entry">{translate('Totale {0}', [total])}</span>
      {extra && <span className="cable-counts__entry">{extra}</span>}
    </div>
  );
}

export interface CablesTabProps {
  rows: ReadonlyArray<Connection>;
  scopedTotal: number;
  shown: number;
  onShowMore: () => void;
  filter: CableFilter;
  onFilter: (filter: CableFilter) => void;
  states: ReadonlyMap<string, CableState>;
  counts: CableStatusCounts;
  deviceLabel: (id: string | null) => string | null;
  onOpen: (id: string) => void;
  onOpenCableSchedule: () => void;
}

export function CablesTab({ rows, scopedTotal, shown, onShowMore, filter, onFilter, states, counts, deviceLabel, onOpen, onOpenCableSchedule }: CablesTabProps) {
  const visible = rows.slice(0, shown);
  return (
    <div className="commissioning-cables" data-role="commissioning-cables">
      <div className="cable-counts field-card" data-role="cable-counts">
        <div className="cable-counts__head">
          <strong>{translate('Stati Cable Schedule')}</strong>
          <button type="button" className="field-button" onClick={onOpenCableSchedule}>
            {translate('→ Apri in Cable Schedule')}
          </button>
        </div>
        <CountLine title={translate('Stato posa')} counts={counts.install} total={counts.total} extra={translate('Installati {0}/{1}', [counts.installed, counts.total])} onMixed={onOpenCableSchedule} />
        <div className="cable-counts__note">{translate('Cavi il cui percorso effettivo è interamente Posato (un cavo Misto non viene conteggiato come installato)')}</div>
        <CountLine title={translate('Terminazione')} counts={counts.termination} total={counts.total} />
        <CountLine title="Test" counts={counts.test} total={counts.total} />
      </div>
      <FilterButtons label={translate('Filtra cavi')} options={CABLE_FILTERS} value={filter} onChange={onFilter} />
      <div className="commissioning-count" data-role="cable-count">
        {translatePlural(scopedTotal, '{0} di {n} cavo · un cavo con diramazioni conta una volta', '{0} di {n} cavi · un cavo con diramazioni conta una volta', [rows.length])}
      </div>
      <FieldList role="cable-list">
        {visible.length === 0 && <FieldEmpty>{translate('Nessun cavo corrisponde ai filtri correnti.')}</FieldEmpty>}
        {visible.map((connection) => {
          const state = states.get(connection.id);
          const option = findOption(COMMISSIONING_STATE_LABELS, state?.state ?? 'not_started');
          const code = typeof connection.code === 'string' && connection.code !== '' ? connection.code : '';
          return (
            <button key={connection.id} type="button" className="field-row" data-role="cable-row" data-id={connection.id} onClick={() => onOpen(connection.id)}>
              <span className="field-row__text">
                <span className={`field-row__title${code ? ' todo-row__code' : ''}`}>{code || translate('(senza codice)')}</span>
                <span className="field-row__subtitle">{cableRowDetail(connection, deviceLabel)}</span>
                <StageDots stages={CABLE_WORK_STAGES.map((s) => ({ key: s.key, label: s.label, lit: !!state?.stages[s.key] }))} />
              </span>
              {state?.blocking ? <StatusChip tone="warn" label={translate('Bloccato')} /> : <StatusChip tone={option.tone} label={option.label} />}
              <span className="field-row__chevron" aria-hidden>
                ›
              </span>
            </button>
          );
        })}
      </FieldList>
      <ShowMore total={rows.length} shown={shown} onMore={onShowMore} />
    </div>
  );
}

// The three progress cards of the Commissioning view: devices, cables and issues, each with its
// bar and the chips that lead to the matching list.
import { translate, translatePlural } from '../../../i18n';
import { percentOf, type CableFilter, type DeviceFilter, type ScopeCounts } from './pageModel';

interface Chip {
  label: string;
  value: number;
  alert?: boolean;
  onClick: () => void;
}

function ProgressCard({ id, title, done, total, doneLabel, chips }: { id: string; title: string; done: number; total: number; doneLabel: string; chips: Chip[] }) {
  const percent = percentOf(done, total);
  return (
    <div className="progress-card field-card" data-role="progress-card" data-card={id}>
      <div className="progress-card__title">{title}</div>
      <div className="progress-card__figure" data-role="progress-figure">
        <strong>{done}</strong>/{total} <span className="progress-card__done">{doneLabel}</span>
      </div>
      <div className="progress-card__bar" role="progressbar" aria-label={title} aria-valuemin={0} aria-valuemax={100} aria-valuenow={percent}>
        <div className="progress-card__fill" style={{ width: `${percent}%` }} />
      </div>
      <div className="progress-card__chips">
        {chips.map((chip) => (
          <button key={chip.label} type="button" className="progress-chip" data-role="progress-chip" onClick={chip.onClick}>
            {chip.label} <span className={chip.alert && chip.value !== 0 ? 'progress-chip__value progress-chip__value--alert' : 'progress-chip__value'}>{chip.value}</span>
          </button>
        ))}
      </div>
    </div>
  );
}

export function ProgressCards({
  counts,
  onDevices,
  onCables,
  onIssues,
}: {
  counts: ScopeCounts;
  onDevices: (filter: DeviceFilter) => void;
  onCables: (filter: CableFilter) => void;
  onIssues: () => void;
}) {
  const { devices, cables, issues } = counts;
  return (
    <div className="progress-cards" data-role="progress-cards">
      <ProgressCard
        id="devices"
        title={translate('Dispositivi')}
        done={devices.complete}
        total={devices.total}
        doneLabel={translatePlural(devices.complete, 'commissionato', 'commissionati')}
        chips={[
          { label: translate('Non installati'), value: devices.notInstalled, onClick: () => onDevices('notInstalled') },
          { label: translate('Da commissionare'), value: devices.toCommission, onClick: () => onDevices('installedNotCommissioned') },
          { label: translate('Falliti'), value: devices.failed, alert: true, onClick: () => onDevices('failed') },
          { label: translate('Bloccati'), value: devices.blocking, alert: true, onClick: () => onDevices('blocking') },
        ]}
      />
      <ProgressCard
        id="cables"
        title={translate('Cavi')}
        done={cables.complete}
        total={cables.total}
        doneLabel={translatePlural(cables.complete, 'completo (5 fasi)', 'completi (5 fasi)')}
        chips={[
          { label: translate('Non posati'), value: cables.notInstalled, onClick: () => onCables('notInstalled') },
          { label: translate('Senza test PASS'), value: cables.untested, onClick: () => onCables('untested') },
          { label: translate('Test FAIL'), value: cables.failed, alert: true, onClick: () => onCables('failed') },
        ]}
      />
      <ProgressCard
        id="issues"
        title="Issue"
        done={issues.done}
        total={issues.total}
        doneLabel={translatePlural(issues.done, 'risolta/chiusa', 'risolte/chiuse')}
        chips={[
          { label: translate('Da risolvere'), value: issues.unresolved, onClick: onIssues },
          { label: translate('Bloccanti'), value: issues.blocking, alert: true, onClick: onIssues },
        ]}
      />
    </div>
  );
}

// The tests of a cable: the current result, the result per run of a branched cable, and every
// record newest first, with "+ Registra test" opening the test form.
import { translate } from '../../../i18n';
import type { Connection } from '../../../project/records';
import { useProject } from '../../../project/store';
import { CableTestForm } from '../../Commissioning/cards/CableTestForm';
import { cableTestSummary, cableTestTargets, type SummaryResult } from '../../Commissioning/cableState';
import { CABLE_TEST_METHODS, CABLE_TEST_RESULTS, findOption } from '../../Commissioning/options';
import { FieldButton, FieldCard, FieldSection, stampText, StatusChip, type Tone } from '../kit';

const SUMMARY: Readonly<Record<SummaryResult, { tone: Tone; label: () => string }>> = {
  pass: { tone: 'ok', label: () => 'PASS' },
  fail: { tone: 'bad', label: () => 'FAIL' },
  partial: { tone: 'warn', label: () => translate('Parziale') },
  not_tested: { tone: 'neutral', label: () => translate('Non testato') },
  none: { tone: 'none', label: () => translate('Nessun test registrato') },
};

const text = (value: unknown): string => (typeof value === 'string' ? value : '');

function measurementText(m: Record<string, unknown>): string {
  const label = text(m.label);
  const unit = text(m.unit);
  return `${label ? `${label}: ` : ''}${String(m.value ?? '')}${unit ? ` ${unit}` : ''}`;
}

export function CableTestHistory({ connection, formOpen, setFormOpen }: { connection: Connection; formOpen: boolean; setFormOpen: (open: boolean) => void }) {
  const { canEdit } = useProject();
  const summary = cableTestSummary(connection);
  const targets = cableTestTargets(connection);
  const branched = targets.length > 1;
  const manual = summary.history.length === 0 && text(connection.testStatus) !== '';
  const current = manual
    ? { tone: 'neutral' as Tone, label: translate('{0} (manuale)', [findOption(CABLE_TEST_RESULTS, connection.testStatus === 'da_testare' ? 'not_tested' : connection.testStatus).label]) }
    : { tone: SUMMARY[summary.result].tone, label: SUMMARY[summary.result].label() };
  const targetLabel = (target: unknown): string => {
    if (target === null || target === undefined) return translate('Cavo intero');
    return targets.find((t) => t.id === target)?.label ?? translate('Diramazione rimossa');
  };

  return (
    <FieldSection
      title={translate('Test')}
      count={summary.history.length}
      action={canEdit ? <FieldButton onClick={() => setFormOpen(true)}>{translate('+ Registra test')}</FieldButton> : undefined}
    >
      <FieldCard>
        <div className="field-kv" data-role="cable-test-current">
          <span className="field-kv__label">{translate('Esito attuale')}</span>
          <StatusChip tone={current.tone} label={current.label} />
        </div>
        {branched && summary.history.length > 0 &&
          summary.targets.map((t) => (
            <div key={t.id} className="field-kv">
              <span className="field-kv__label">{t.label}</span>
              <span>{t.latest ? findOption(CABLE_TEST_RESULTS, t.result).label : translate('Non testata')}</span>
            </div>
          ))}
      </FieldCard>
      {summary.history.length > 0 && (
        <ul className="field-test-history" data-role="cable-test-history">
          {summary.history.map((record, i) => {
            const result = findOption(CABLE_TEST_RESULTS, record.result);
            const method = record.method === 'other' && text(record.methodLabel) ? text(record.methodLabel) : findOption(CABLE_TEST_METHODS, record.method).label;
            const measurements = Array.isArray(record.measurements) ? (record.measurements as Record<string, unknown>[]) : [];
            return (
              <li key={text(record.id) || i} className="field-card">
                <div className="commissioning-card__head">
                  <StatusChip tone={result.tone} label={result.label} />
                  <span className="commissioning-card__stamp">{stampText(record.testedAt, record.testedBy)}</span>
                </div>
                <div>
                  {method}
                  {branched && ` · ${targetLabel(record.target)}`}
                  {i === 0 && ` ${translate('· ultimo')}`}
                </div>
                {measurements.length > 0 && <div>{measurements.map(measurementText).join(' · ')}</div>}
                {text(record.note) !== '' && <div>{text(record.note)}</div>}
              </li>
            );
          })}
        </ul>
      )}
      {formOpen && <CableTestForm connection={connection} onClose={() => setFormOpen(false)} />}
    </FieldSection>
  );
}

// Editing every selected row's cable at once: a status, a text field, more slack, or deletion.
// Codes are never edited in bulk.
import { useState } from 'react';
import { translate, translatePlural } from '../../i18n';
import { INSTALL_STATUS_OPTIONS, TERMINATION_STATUS_OPTIONS, TEST_STATUS_OPTIONS, type StatusOption } from '../../project/cables/statuses';
import { NumberInput } from '../controls/NumberInput';

const STATUS_FIELDS: ReadonlyArray<{ field: string; label: () => string; options: ReadonlyArray<StatusOption> }> = [
  { field: 'installStatus', label: () => translate('Stato posa'), options: INSTALL_STATUS_OPTIONS },
  { field: 'terminationStatus', label: () => translate('Terminazione'), options: TERMINATION_STATUS_OPTIONS },
  { field: 'testStatus', label: () => translate('Test'), options: TEST_STATUS_OPTIONS },
];
const TEXT_FIELDS: ReadonlyArray<{ field: string; label: () => string }> = [
  { field: 'route', label: () => translate('Percorso') },
  { field: 'revision', label: () => translate('Revisione') },
  { field: 'installer', label: () => translate('Installatore') },
];

/** Slack after adding `delta` to it; a missing slack counts as 0 and the result is never negative. */
export function slackPlus(current: unknown, delta: number): number {
  const base = typeof current === 'number' && Number.isFinite(current) ? current : 0;
  return Math.max(0, base + delta);
}

interface Props {
  count: number;
  onSetField: (field: string, value: string) => void;
  onAddSlack: (delta: number) => void;
  onDelete: () => void;
  onClear: () => void;
  disabled: boolean;
}

export function BulkEditBar({ count, onSetField, onAddSlack, onDelete, onClear, disabled }: Props) {
  const [statusField, setStatusField] = useState(STATUS_FIELDS[0].field);
  const statusSpec = STATUS_FIELDS.find((s) => s.field === statusField)!;
  const [statusValue, setStatusValue] = useState('');
  const [textField, setTextField] = useState(TEXT_FIELDS[0].field);
  const [textValue, setTextValue] = useState('');
  const [slack, setSlack] = useState('1');
  const delta = slack.trim() === '' ? 0 : Number(slack);
  return (
    <div className="schedule-bulk" data-role="bulk-edit-bar">
      <strong>{translatePlural(count, '{n} selezionato', '{n} selezionati')}</strong>
      <span className="schedule-bulk__group">
        <select aria-label={translate('Campo stato')} value={statusField} onChange={(e) => { setStatusField(e.target.value); setStatusValue(''); }}>
          {STATUS_FIELDS.map((s) => <option key={s.field} value={s.field}>{s.label()}</option>)}
        </select>
        <select aria-label={translate('Valore stato')} value={statusValue} onChange={(e) => setStatusValue(e.target.value)}>
          {statusSpec.options.map((o) => <option key={o.value} value={o.value}>{o.label}</option>)}
        </select>
        <button type="button" className="button button--small" disabled={disabled} onClick={() => onSetField(statusField, statusValue)}>
          {translate('Applica')}
        </button>
      </span>
      <span className="schedule-bulk__group">
        <select aria-label={translate('Campo testo')} value={textField} onChange={(e) => setTextField(e.target.value)}>
          {TEXT_FIELDS.map((t) => <option key={t.field} value={t.field}>{t.label()}</option>)}
        </select>
        <input className="schedule-input" placeholder={translate('Valore...')} value={textValue} onChange={(e) => setTextValue(e.target.value)} />
        <button type="button" className="button button--small" disabled={disabled} onClick={() => onSetField(textField, textValue)}>
          {translate('Applica')}
        </button>
      </span>
      <span className="schedule-bulk__group">
        <span>{translate('Scorta')}</span>
        <NumberInput className="schedule-input schedule-input--number" aria-label={translate('Scorta')} value={slack} step="any" onChange={(e) => setSlack(e.target.value)} />
        <span>m</span>
        <button type="button" className="button button--small" disabled={disabled || !Number.isFinite(delta) || delta === 0} onClick={() => onAddSlack(delta)}>
          {translate('+Δ a tutti')}
        </button>
      </span>
      <button type="button" className="button button--small button--danger-text" disabled={disabled} onClick={onDelete}>
        {translate('🗑 Elimina selezionati')}
      </button>
      <button type="button" className="button button--small button--quiet" onClick={onClear}>
        {translate('Deseleziona')}
      </button>
    </div>
  );
}

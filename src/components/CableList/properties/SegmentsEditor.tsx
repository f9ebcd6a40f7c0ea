// "Tratti": the stretches of a run whose install status or physical cable type differ from the
// cable's own, each edit checked before it is dispatched.
import { useState } from 'react';
import { translate } from '../../../i18n';
import { addSegment, effectiveRuns, newSegmentId, normalizeSegments, updateSegment } from '../../../project/cables/segments';
import { installStatusLabel, INSTALL_STATUS_OPTIONS } from '../../../project/cables/statuses';
import { physicalCableTypeLabel, usePhysicalCableTypes } from '../../../project/catalogue/stores';
import type { CableSegment } from '../../../project/records';
import { PhysicalTypeSelect } from './PhysicalTypeSelect';
import { VIOLET } from '../CableDetailPanel';
import type { RunTarget } from './runTarget';
import { percentText, segmentIssuesText } from './segmentIssueMessage';

const DiffersDot = () => <span className="schedule-dot" style={{ background: VIOLET }} title={translate('Diverso dal tipo fisico base')} aria-label={translate('Diverso dal tipo fisico base')} />;

/** A percentage typed in the form, as a fraction; null when it is not a finite number. */
export function percentInput(text: string): number | null {
  if (text.trim() === '') return null;
  const value = Number(text.replace(',', '.'));
  return Number.isFinite(value) ? value / 100 : null;
}

interface DraftProps {
  target: RunTarget;
  editing: CableSegment | null;
  disabled: boolean;
  onDone: () => void;
}

function SegmentDraftForm({ target, editing, disabled, onDone }: DraftProps) {
  const [from, setFrom] = useState(editing ? percentText(editing.startFraction) : '');
  const [to, setTo] = useState(editing ? percentText(editing.endFraction) : '');
  const [status, setStatus] = useState(editing ? String(editing.overrides.installStatus ?? '') : '');
  const [typeId, setTypeId] = useState(editing ? String(editing.overrides.physicalCableTypeId ?? '') : '');
  const [error, setError] = useState<string | null>(null);
  const confirm = () => {
    const start = percentInput(from);
    const end = percentInput(to);
    if (start === null || end === null) return setError(translate('Inserisci valori percentuali validi.'));
    const overrides: CableSegment['overrides'] = { installStatus: status };
    if (typeId !== '') overrides.physicalCableTypeId = typeId;
    if (editing) {
      const patch = { startFraction: start, endFraction: end, overrides: { ...overrides, physicalCableTypeId: typeId === '' ? null : typeId } };
      const check = updateSegment(target.segments, editing.id, patch);
      if (!check.ok) return setError(segmentIssuesText(check.issues));
      target.update(editing.id, patch);
    } else {
      const segment: CableSegment = { id: newSegmentId(), startFraction: start, endFraction: end, overrides };
      const check = addSegment(target.segments, segment);
      if (!check.ok) return setError(segmentIssuesText(check.issues));
      target.add(segment);
    }
    onDone();
  };
  return (
    <div className="segment-form" data-role="segment-form">
      <label className="field">
        <span className="field__label">{translate('Da (%)')}</span>
        <input className="field__input" inputMode="decimal" value={from} onChange={(e) => setFrom(e.target.value)} />
      </label>
      <label className="field">
        <span className="field__label">A (%)</span>
        <input className="field__input" inputMode="decimal" value={to} onChange={(e) => setTo(e.target.value)} />
      </label>
      <label className="field">
        <span className="field__label">{translate('Stato posa')}</span>
        <select className="field__input" value={status} onChange={(e) => setStatus(e.target.value)}>
          {INSTALL_STATUS_OPTIONS.map((o) => <option key={o.value} value={o.value}>{o.label}</option>)}
        </select>
      </label>
      <PhysicalTypeSelect value={typeId} onChange={setTypeId} />
      {error && <p className="status-line status-line--error" role="alert">{error}</p>}
      <div className="schedule-form__row">
        <button type="button" className="button button--small button--primary" disabled={disabled} onClick={confirm}>{translate('Conferma')}</button>
        <button type="button" className="button button--small" onClick={onDone}>{translate('Annulla')}</button>
      </div>
    </div>
  );
}

export function SegmentsEditor({ target, disabled }: { target: RunTarget; disabled: boolean }) {
  const types = usePhysicalCableTypes();
  const [form, setForm] = useState<{ editing: CableSegment | null } | null>(null);
  const cable = target.connection;
  const baseType = cable.physicalCableTypeId ?? '';
  const segments = normalizeSegments(target.segments).segments;
  const runs = effectiveRuns(cable, target.segments);
  const typeText = (id: string) => physicalCableTypeLabel(types, id) || translate('Non impostato');
  return (
    <section className="details-section" data-role="segments-editor">
      <h4>
        {translate('Tratti')}
        {target.branchId !== null ? translate(' diramazione') : ''}
      </h4>
      <p className="muted">
        {translate('Stato posa base:')} {installStatusLabel(cable.installStatus)} · {translate('Tipo fisico base:')} {typeText(baseType)}
      </p>
      {segments.length === 0 && <p className="muted">{translate('Nessun tratto personalizzato.')}</p>}
      {segments.map((s, i) => {
        const override = s.overrides.physicalCableTypeId;
        return (
          <div key={s.id} className="details-segment">
            <strong>{translate('Tratto {0}', [i + 1])}</strong>
            <span>{translate('Da: {0}% · A: {1}%', [percentText(s.startFraction), percentText(s.endFraction)])}</span>
            <span>
              {translate('Stato posa:')} {installStatusLabel(s.overrides.installStatus)}
            </span>
            <span>
              {translate('Tipo fisico:')} {override ? typeText(String(override)) : translate('Eredita dal base')} {override && override !== baseType && <DiffersDot />}
            </span>
            <span className="schedule-form__row">
              <button type="button" className="button button--small" disabled={disabled} onClick={() => setForm({ editing: s })}>{translate('Modifica')}</button>
              <button type="button" className="button button--small button--quiet" disabled={disabled} title={translate('Ripristina valore base')} onClick={() => target.remove(s.id)}>
                {translate('Rimuovi')}
              </button>
            </span>
          </div>
        );
      })}
      {form ? (
        <SegmentDraftForm key={form.editing?.id ?? 'new'} target={target} editing={form.editing} disabled={disabled} onDone={() => setForm(null)} />
      ) : (
        <button type="button" className="button button--small" disabled={disabled} onClick={() => setForm({ editing: null })}>{translate('+ Aggiungi tratto')}</button>
      )}
      <div className="details-preview">
        <strong>{translate('Anteprima')}</strong>
        {runs.map((run) => (
          <div key={`${run.startFraction}-${run.endFraction}`}>
            {`${Math.round(run.startFraction * 100)}–${Math.round(run.endFraction * 100)}%\u00a0${installStatusLabel(run.installStatus)}`}
            {run.physicalCableTypeId !== '' && ` · ${typeText(run.physicalCableTypeId)}`} {run.physicalCableTypeId !== baseType && <DiffersDot />}
          </div>
        ))}
      </div>
    </section>
  );
}

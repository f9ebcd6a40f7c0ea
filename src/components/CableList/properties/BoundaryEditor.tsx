// Values from a point picked on the schematic onwards: set the install status or the physical
// cable type from there to the end of the stretch, or give them back their base value.
import { useEffect, useState } from 'react';
import { translate } from '../../../i18n';
import { applySegmentFieldsFrom, restoreSegmentFieldsFrom, valuesAtFraction } from '../../../project/cables/segments';
import { INSTALL_STATUS_OPTIONS } from '../../../project/cables/statuses';
import { useProjectListing } from '../../../project/store';
import { PhysicalTypeSelect } from './PhysicalTypeSelect';
import type { RunTarget } from './runTarget';
import { percentText, segmentIssuesText } from './segmentIssueMessage';

export interface BoundaryDraft {
  connectionId: string;
  branchId: string | null;
  fraction: number;
}

export function isBoundaryDraft(value: unknown): value is BoundaryDraft {
  if (!value || typeof value !== 'object') return false;
  const d = value as Record<string, unknown>;
  return typeof d.connectionId === 'string' && typeof d.fraction === 'number' && (d.branchId === null || d.branchId === undefined || typeof d.branchId === 'string');
}

export function BoundaryEditor({ target, disabled }: { target: RunTarget; disabled: boolean }) {
  const project = useProjectListing();
  const draft = isBoundaryDraft(project.boundaryDraft) ? project.boundaryDraft : null;
  const applies = !!draft && draft.connectionId === target.connection.id && (draft.branchId ?? null) === target.branchId;
  const fraction = draft?.fraction ?? 0;
  const base = { installStatus: target.connection.installStatus, physicalCableTypeId: target.connection.physicalCableTypeId };
  const [status, setStatus] = useState('');
  const [typeId, setTypeId] = useState('');
  const [restoreStatus, setRestoreStatus] = useState(false);
  const [restoreType, setRestoreType] = useState(false);
  const [error, setError] = useState<string | null>(null);
  // The selects start from the values at the picked point, again whenever another point is picked.
  useEffect(() => {
    if (!applies) return;
    const at = valuesAtFraction(base, target.segments, fraction);
    setStatus(at.installStatus);
    setTypeId(at.physicalCableTypeId);
    setError(null);
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [applies, target.connection.id, target.branchId, fraction]);
  if (!applies) return null;

  const clear = () => project.setBoundaryDraft(null);
  const apply = () => {
    const values = { installStatus: status, physicalCableTypeId: typeId };
    const result = applySegmentFieldsFrom(base, target.segments, fraction, values);
    if (!result.ok) return setError(segmentIssuesText(result.issues));
    target.apply(fraction, values);
    clear();
  };
  const restore = () => {
    const fields = [...(restoreStatus ? ['installStatus'] : []), ...(restoreType ? ['physicalCableTypeId'] : [])];
    if (fields.length === 0) return setError(translate('Seleziona almeno un campo da ripristinare.'));
    const result = restoreSegmentFieldsFrom(base, target.segments, fraction, fields);
    if (!result.ok) return setError(segmentIssuesText(result.issues));
    target.restore(fraction, fields);
    clear();
  };
  return (
    <section className="details-section" data-role="boundary-editor">
      <h4>
        {target.branchId !== null ? `${translate('Diramazione —')} ` : ''}
        {translate('Da qui in avanti (')}
        {percentText(fraction)}%)
      </h4>
      <label className="field">
        <span className="field__label">{translate('Stato posa')}</span>
        <select className="field__input" value={status} onChange={(e) => setStatus(e.target.value)}>
          <option value="">{translate('Eredita dal base')}</option>
          {INSTALL_STATUS_OPTIONS.filter((o) => o.value !== '').map((o) => <option key={o.value} value={o.value}>{o.label}</option>)}
        </select>
      </label>
      <PhysicalTypeSelect value={typeId} onChange={setTypeId} />
      <div className="schedule-form__row">
        <button type="button" className="button button--small button--primary" disabled={disabled} onClick={apply}>{translate('Applica')}</button>
        <button type="button" className="button button--small" onClick={clear}>{translate('Annulla')}</button>
      </div>
      <strong>{translate('Ripristina valore base')}</strong>
      <div className="schedule-form__row">
        <label><input type="checkbox" checked={restoreStatus} onChange={(e) => setRestoreStatus(e.target.checked)} /> {translate('Stato posa')}</label>
        <label><input type="checkbox" checked={restoreType} onChange={(e) => setRestoreType(e.target.checked)} /> {translate('Tipo fisico cavo')}</label>
        <button type="button" className="button button--small" disabled={disabled} onClick={restore}>{translate('Ripristina')}</button>
      </div>
      {error && <p className="status-line status-line--error" role="alert">{error}</p>}
    </section>
  );
}

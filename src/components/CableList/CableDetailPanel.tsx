// The side panel of the schedule's selected row: its code, ends and installation data, edited on
// the row's cable (a branch row stands for its whole cable).
import { useState, type ReactNode } from 'react';
import { translate, translateInContext } from '../../i18n';
import { installStatusLabel, INSTALL_STATUS_OPTIONS, TERMINATION_STATUS_OPTIONS, TEST_STATUS_OPTIONS, type StatusOption } from '../../project/cables/statuses';
import { physicalCableTypeLabel, type PhysicalCableType } from '../../project/catalogue/stores';
import { ResponsivePanel } from '../ResponsivePanel';
import { ProposeChangeControl } from '../Proposals/ProposeChangeControl';
import { ProposeRepatchControl } from '../Proposals/ProposeRepatchControl';
import type { CableProposing } from '../Proposals/useCableProposing';
import type { CableScheduleEnd, CableScheduleRow } from './cableRows';
import { CableCodeField } from './CableCodeField';
import { LengthInput } from './ScheduleCells';

export const VIOLET = '#a78bfa';

interface Props {
  row: CableScheduleRow | null;
  canEdit: boolean;
  physicalCableTypes: readonly PhysicalCableType[];
  onClose: () => void;
  onEdit: (row: CableScheduleRow, patch: Record<string, unknown>) => void;
  /** Stores the row's code; false when it was refused (the page says why). */
  onSetCode: (row: CableScheduleRow, code: string) => boolean;
  /** Says why typed text was not stored. */
  onRefused: (message: string) => void;
  onOpenInSchematic: (row: CableScheduleRow) => void;
  onDelete: (row: CableScheduleRow) => void;
  /** Present for someone who proposes changes instead of making them. */
  proposing?: CableProposing | null;
}

/** A text field that keeps what is typed and stores each change. */
function TypedText({ value, onChange, disabled, label, placeholder, multiline }: { value: string; onChange: (v: string) => void; disabled: boolean; label: string; placeholder?: string; multiline?: boolean }) {
  const [draft, setDraft] = useState<string | null>(null);
  const common = {
    className: 'field__input',
    'aria-label': label,
    value: draft ?? value,
    disabled,
    placeholder,
    onFocus: () => setDraft(value),
    onBlur: () => setDraft(null),
    onChange: (e: { target: { value: string } }) => {
      setDraft(e.target.value);
      onChange(e.target.value);
    },
  };
  return multiline ? <textarea rows={3} {...common} /> : <input {...common} />;
}

function Field({ label, children }: { label: string; children: ReactNode }) {
  return (
    <label className="field schedule-detail__field">
      <span className="field__label">{label}</span>
      {children}
    </label>
  );
}

function StatusSelect({ label, value, options, disabled, onChange }: { label: string; value: string; options: ReadonlyArray<StatusOption>; disabled: boolean; onChange: (v: string) => void }) {
  return (
    <Field label={label}>
      <select className="field__input" value={value} disabled={disabled} onChange={(e) => onChange(e.target.value)}>
        {options.map((o) => (
          <option key={o.value} value={o.value}>
            {o.label}
          </option>
        ))}
      </select>
    </Field>
  );
}

function endLine(end: CableScheduleEnd): string {
  const parts = [end.rackName, end.deviceLabel, end.portLabel].filter((p) => p !== '');
  return `${parts.join(' / ')} · ${translate('Zona {0}', [end.zone || '—'])}`;
}

export function CableDetailPanel(props: Props) {
  return (
    <ResponsivePanel label={translate('Dettagli cavo')} side="right" desktopCollapsible className="schedule-detail" openSignal={props.row?.id ?? null}>
      <div className="schedule-detail__body" data-role="cable-detail">
        {props.row ? <Details {...props} row={props.row} /> : <p className="muted">{translate('Seleziona un cavo dalla tabella per vederne e modificarne i dettagli.')}</p>}
      </div>
    </ResponsivePanel>
  );
}

function Details({ row, canEdit, physicalCableTypes, onClose, onEdit, onSetCode, onRefused, onOpenInSchematic, onDelete, proposing }: Props & { row: CableScheduleRow }) {
  const raw = row.raw as Record<string, unknown>;
  const text = (field: string) => (typeof raw[field] === 'string' ? (raw[field] as string) : '');
  const set = (field: string) => (value: unknown) => onEdit(row, { [field]: value });
  const disabled = !canEdit;
  const tooLong = row.lengthMeters !== null && row.maxLengthMeters !== null && row.lengthMeters > row.maxLengthMeters;
  return (
    <>
      <div className="schedule-detail__head">
        <h3>{row.code || translate('(senza codice)')}</h3>
        {row.isBranchRow && <span className="schedule-badge">{translate('Diramazione')}</span>}
        <button type="button" className="button button--small button--quiet" aria-label={translate('Chiudi dettagli')} onClick={onClose}>
          ✕
        </button>
      </div>
      <Field label={translate('Codice cavo')}>
        <CableCodeField className="field__input" label={translate('Codice cavo')} code={row.code} disabled={disabled} setCode={(code) => onSetCode(row, code)} />
      </Field>
      <p className="schedule-cell__signal">
        <span className="schedule-dot" style={{ background: row.signalColor }} aria-hidden />
        {row.signalLabel}
        {row.connector ? ` · ${row.connector}` : ''}
      </p>
      <p className="schedule-detail__end">
        <strong>{translate('Da')}</strong> {endLine(row.from)}
      </p>
      <p className="schedule-detail__end">
        <strong>{translateInContext('cable-end', 'A')}</strong> {endLine(row.to)}
      </p>
      {proposing && !row.isBranchRow && (
        <ProposeRepatchControl
          key={row.id}
          cable={row.raw}
          devices={proposing.devices}
          connections={proposing.connections}
          onPropose={(device, portId) => proposing.proposeRepatch(row, device, portId)}
        />
      )}
      <div className="schedule-detail__actions">
        <button type="button" className="button button--small" onClick={() => onOpenInSchematic(row)}>
          {translate('→ Apri in System Schematic')}
        </button>
        <button type="button" className="button button--small button--danger-text" disabled={disabled} onClick={() => onDelete(row)}>
          {translate('🗑 Elimina cavo')}
        </button>
      </div>
      <h4>{translate('Dati installativi')}</h4>
      <Field label={translate('Lunghezza (m)')}>
        <LengthInput className="field__input" label={translate('Lunghezza (m)')} value={row.lengthMeters} disabled={disabled} onChange={set('lengthMeters')} onRefused={onRefused} />
      </Field>
      {tooLong && (
        <p className="schedule-detail__warning" role="status">
          {translate('⚠ Oltre la lunghezza massima consigliata ({0}m) per {1}.', [row.maxLengthMeters, row.signalLabel])}
        </p>
      )}
      {row.estimatedLengthMeters !== null && (
        <p>
          {translate('Stima da planimetria: {0}', [row.estimatedLengthLabel])}{' '}
          <button type="button" className="button button--small" disabled={disabled} onClick={() => set('lengthMeters')(row.estimatedLengthMeters)}>
            {translate('Usa questo valore')}
          </button>
        </p>
      )}
      <Field label={translate('Scorta (m)')}>
        <LengthInput className="field__input" label={translate('Scorta (m)')} value={row.slackMeters} disabled={disabled} onChange={set('slackMeters')} onRefused={onRefused} />
      </Field>
      <Field label={translate('Percorso / Tratta')}>
        <TypedText label={translate('Percorso / Tratta')} value={text('route')} disabled={disabled} placeholder={translate('es. Rack 01 → Passerella A → Sala regia')} onChange={set('route')} />
      </Field>
      {proposing ? (
        <ProposeChangeControl
          key={row.id}
          label={translate('Stato posa')}
          value={text('installStatus')}
          options={INSTALL_STATUS_OPTIONS}
          onPropose={(to) => proposing.proposeInstallStatus(row, to)}
        />
      ) : (
        <StatusSelect label={translate('Stato posa')} value={text('installStatus')} options={INSTALL_STATUS_OPTIONS} disabled={disabled} onChange={set('installStatus')} />
      )}
      {row.hasSegmentOverrides && (
        <div className="schedule-detail__runs">
          <strong>{translate('Tratti effettivi')}</strong>
          {row.segmentRanges.map((run) => (
            <div key={`${run.startFraction}-${run.endFraction}`} className={run.source === 'segment' ? 'schedule-detail__run--segment' : undefined}>
              {`${Math.round(run.startFraction * 100)}–${Math.round(run.endFraction * 100)}%`} {installStatusLabel(run.installStatus)}
              {run.physicalCableTypeId !== (row.raw.physicalCableTypeId ?? '') && (
                <>
                  {' '}
                  <span className="schedule-dot" style={{ background: VIOLET }} aria-hidden /> {physicalCableTypeLabel(physicalCableTypes, run.physicalCableTypeId) || translate('Non impostato')}
                </>
              )}
            </div>
          ))}
        </div>
      )}
      <StatusSelect label={translate('Stato terminazione')} value={text('terminationStatus')} options={TERMINATION_STATUS_OPTIONS} disabled={disabled} onChange={set('terminationStatus')} />
      <StatusSelect label={translate('Test')} value={text('testStatus')} options={TEST_STATUS_OPTIONS} disabled={disabled} onChange={set('testStatus')} />
      <Field label={translate('Revisione')}>
        <TypedText label={translate('Revisione')} value={text('revision')} disabled={disabled} onChange={set('revision')} />
      </Field>
      <Field label={translate('Installatore')}>
        <TypedText label={translate('Installatore')} value={text('installer')} disabled={disabled} onChange={set('installer')} />
      </Field>
      <Field label={translate('Note')}>
        <TypedText label={translate('Note')} value={text('notes')} disabled={disabled} multiline onChange={set('notes')} />
      </Field>
    </>
  );
}

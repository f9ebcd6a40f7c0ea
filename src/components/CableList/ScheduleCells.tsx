// The cells of the schedule table: cells of columns with a cable field are edited in place; the
// others show their row's texts with the badges that explain mixed values and spare cables.
import { useRef, useState } from 'react';
import { parseLocaleNumber, translate } from '../../i18n';
import { MIXED_STATUS } from '../../project/cables/segments';
import { NumberInput } from '../controls/NumberInput';
import type { CableScheduleRow } from './cableRows';
import { CableCodeField } from './CableCodeField';
import { cableCellText, type CableColumn } from './cableColumns';

export type LengthParse = { ok: true; value: number | null } | { ok: false; problem: 'not-a-number' | 'negative' };

/** Empty stores null; a finite number of zero or more stores that number; anything else is refused. */
export function parseLengthInput(text: string): LengthParse {
  const trimmed = text.trim();
  if (trimmed === '') return { ok: true, value: null };
  const canonical = parseLocaleNumber(trimmed);
  const value = canonical === '' ? Number.NaN : Number(canonical);
  if (/^[-\u2212]/.test(trimmed) && (Number.isNaN(value) || value < 0)) return { ok: false, problem: 'negative' };
  return Number.isFinite(value) && value >= 0 ? { ok: true, value } : { ok: false, problem: 'not-a-number' };
}

export function lengthRefusalMessage(label: string, text: string, problem: 'not-a-number' | 'negative'): string {
  return problem === 'negative'
    ? translate('{0}: "{1}" è negativo, serve un numero da 0 in su. Resta il valore salvato.', [label, text.trim()])
    : translate('{0}: "{1}" non è un numero. Resta il valore salvato.', [label, text.trim()]);
}

interface LengthInputProps {
  value: number | null;
  onChange: (value: number | null) => void;
  /** Told once per refused text, with what to show the user. */
  onRefused: (message: string) => void;
  label: string;
  disabled?: boolean;
  className?: string;
}

/**
 * A length in metres, stored as typed. Text that is no length is never stored: the field says so
 * and, when it is left with such text, the length it had before this edit comes back.
 */
export function LengthInput({ value, onChange, onRefused, label, disabled, className = 'schedule-input schedule-input--number' }: LengthInputProps) {
  const [refused, setRefused] = useState(false);
  const before = useRef(value);
  return (
    <NumberInput
      className={className}
      aria-label={label}
      aria-invalid={refused || undefined}
      value={value}
      min={0}
      step="any"
      disabled={disabled}
      onFocus={() => {
        before.current = value;
      }}
      onChange={(event) => {
        const parsed = parseLengthInput(event.target.text);
        if (!parsed.ok) {
          onRefused(lengthRefusalMessage(label, event.target.text, parsed.problem));
          setRefused(true);
          return;
        }
        setRefused(false);
        if (parsed.value !== value) onChange(parsed.value);
      }}
      onBlur={(event) => {
        const parsed = parseLengthInput(event.target.text);
        if (parsed.ok) return;
        setRefused(false);
        if (value !== before.current) onChange(before.current);
        onRefused(lengthRefusalMessage(label, event.target.text, parsed.problem));
      }}
    />
  );
}

const Empty = () => <span className="schedule-cell__empty">—</span>;

export function MixedBadge({ title }: { title: string }) {
  return (
    <span className="schedule-badge schedule-badge--mixed" title={title}>
      {translate('Misto')}
    </span>
  );
}

interface EditableProps {
  row: CableScheduleRow;
  column: CableColumn;
  disabled: boolean;
  /** Stores the value; false when the store refused it (the page says why). */
  onEdit: (row: CableScheduleRow, field: string, value: unknown) => boolean;
  /** Says why typed text was not stored. */
  onRefused: (message: string) => void;
}

/** A text cell keeps what is being typed and stores each change as typed. */
function TextCell({ row, column, disabled, onEdit }: EditableProps) {
  const stored = String((row.raw as Record<string, unknown>)[column.field!] ?? '');
  const [draft, setDraft] = useState<string | null>(null);
  return (
    <input
      className="schedule-input"
      aria-label={column.label}
      value={draft ?? stored}
      disabled={disabled}
      onFocus={() => setDraft(stored)}
      onBlur={() => setDraft(null)}
      onChange={(e) => {
        setDraft(e.target.value);
        onEdit(row, column.field!, e.target.value);
      }}
    />
  );
}

export function ScheduleEditableCell(props: EditableProps) {
  const { row, column, disabled, onEdit, onRefused } = props;
  if (column.type === 'select') {
    const value = String((row as unknown as Record<string, unknown>)[column.field!] ?? '');
    return (
      <span className="schedule-cell__select">
        <select className="schedule-input" aria-label={column.label} value={value} disabled={disabled} onChange={(e) => onEdit(row, column.field!, e.target.value)}>
          {column.options?.map((o) => (
            <option key={o.value} value={o.value}>
              {o.label}
            </option>
          ))}
          {!column.options?.some((o) => o.value === value) && <option value={value}>{value}</option>}
        </select>
        {column.key === 'installStatus' && row.effectiveStatus === MIXED_STATUS && (
          <MixedBadge title={translate('Stato base — tratti con stato diverso: {0}', [row.segmentsSummary])} />
        )}
      </span>
    );
  }
  if (column.type === 'number') {
    const value = (row as unknown as Record<string, unknown>)[column.field!];
    return <LengthInput value={typeof value === 'number' ? value : null} label={column.label} disabled={disabled} onChange={(v) => onEdit(row, column.field!, v)} onRefused={onRefused} />;
  }
  if (column.field === 'code') {
    return <CableCodeField className="schedule-input" code={row.raw.code ?? ''} label={column.label} disabled={disabled} setCode={(code) => onEdit(row, 'code', code)} />;
  }
  return <TextCell {...props} />;
}

function EndCell({ end }: { end: CableScheduleRow['from'] }) {
  if (end.missingPortId !== null) {
    return (
      <span>
        {end.deviceLabel} ·{' '}
        <span className="schedule-cell__missing" title={translate('{0} · PORTA MANCANTE (id storico: {1})', [end.deviceLabel, end.missingPortId])}>
          {end.portLabel}
        </span>
      </span>
    );
  }
  return <span>{`${end.deviceLabel} · ${end.portLabel}`}</span>;
}

export function ScheduleCell({ row, column }: { row: CableScheduleRow; column: CableColumn }) {
  switch (column.key) {
    case 'from':
      return <EndCell end={row.from} />;
    case 'to':
      return <EndCell end={row.to} />;
    case 'segments':
      return row.segmentsSummary ? <span>{row.segmentsSummary}</span> : <Empty />;
    case 'effectiveStatus':
      return <span className={row.effectiveStatus === MIXED_STATUS ? 'schedule-cell__mixed' : undefined}>{row.effectiveStatusLabel || '—'}</span>;
    case 'effectivePhysicalType':
      return <span className={row.effectivePhysicalTypeId === MIXED_STATUS ? 'schedule-cell__mixed' : undefined}>{row.effectivePhysicalTypeLabel || '—'}</span>;
    case 'physicalCableTypeLabel':
      return (
        <span>
          {row.physicalCableTypeLabel || '—'}
          {row.effectivePhysicalTypeId === MIXED_STATUS && <MixedBadge title={translate('Tipo fisico base — tratti con tipo diverso: {0}', [row.segmentsSummary])} />}
        </span>
      );
    case 'signalLabel':
      return (
        <span className="schedule-cell__signal">
          <span className="schedule-dot" style={{ background: row.signalColor }} aria-hidden />
          {row.signalLabel}
          {row.spare && (
            <span className="schedule-badge" title={translate('Cavo spare fra zone — nessun dispositivo collegato')}>
              Spare
            </span>
          )}
        </span>
      );
  }
  const text = cableCellText(row, column);
  return text === '' ? <Empty /> : <span>{text}</span>;
}

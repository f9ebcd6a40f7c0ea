// The cells of the schedule table: cells of columns with a cable field are edited in place; the
// others show their row's texts with the badges that explain mixed values and spare cables.
import { useState } from 'react';
import { translate } from '../../i18n';
import { MIXED_STATUS } from '../../project/cables/segments';
import { NumberInput } from '../controls/NumberInput';
import type { CableScheduleRow } from './cableRows';
import { cableCellText, type CableColumn } from './cableColumns';

/** Empty stores null; a finite number of zero or more stores that number; anything else is ignored. */
export function parseLengthInput(text: string): { ok: true; value: number | null } | { ok: false } {
  if (text.trim() === '') return { ok: true, value: null };
  const value = Number(text);
  return Number.isFinite(value) && value >= 0 ? { ok: true, value } : { ok: false };
}

export function LengthInput({ value, onChange, label, disabled, className = 'schedule-input schedule-input--number' }: { value: number | null; onChange: (value: number | null) => void; label: string; disabled?: boolean; className?: string }) {
  return (
    <NumberInput
      className={className}
      aria-label={label}
      value={value}
      min={0}
      step="any"
      disabled={disabled}
      onChange={(event) => {
        const parsed = parseLengthInput(event.target.value);
        if (parsed.ok && parsed.value !== value) onChange(parsed.value);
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
  onEdit: (row: CableScheduleRow, field: string, value: unknown) => void;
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
  const { row, column, disabled, onEdit } = props;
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
    return <LengthInput value={typeof value === 'number' ? value : null} label={column.label} disabled={disabled} onChange={(v) => onEdit(row, column.field!, v)} />;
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

// Choosing the zones of a schematic print: every zone row with a checkbox, those whose sheet would
// draw no cable dimmed and left unticked at first.
import { useState } from 'react';
import { translate, translatePlural } from '../../i18n';
import { ScheduleDialog } from '../../components/CableList/ScheduleDialog';

export interface ZonePickerRow {
  key: string;
  label: string;
}

export interface ExportZonePickerDialogProps {
  rows: ReadonlyArray<ZonePickerRow>;
  /** The zones ticked at first; every zone when none is given. */
  defaultKeys: ReadonlyArray<string> | null;
  onConfirm: (format: 'print' | 'pdf', keys: string[]) => void;
  onClose: () => void;
}

export function ExportZonePickerDialog({ rows, defaultKeys, onConfirm, onClose }: ExportZonePickerDialogProps) {
  const inDefault = (key: string) => !defaultKeys || defaultKeys.includes(key);
  const [ticked, setTicked] = useState<ReadonlySet<string>>(() => new Set(rows.filter((row) => inDefault(row.key)).map((row) => row.key)));
  const toggle = (key: string, on: boolean) => {
    const next = new Set(ticked);
    if (on) next.add(key);
    else next.delete(key);
    setTicked(next);
  };
  // The zones keep the order of the rows, whatever order they were ticked in.
  const chosen = rows.filter((row) => ticked.has(row.key)).map((row) => row.key);
  const confirm = (format: 'print' | 'pdf') => {
    onConfirm(format, chosen);
    onClose();
  };
  return (
    <ScheduleDialog title={translate('Seleziona zone da esportare')} onClose={onClose} role="zone-picker">
      <div className="zone-picker__bar">
        <span data-role="zone-picker-count">{translatePlural(rows.length, '{0} di {n} zona selezionata', '{0} di {n} zone selezionate', [chosen.length])}</span>
        <button type="button" className="button button--small button--secondary" onClick={() => setTicked(new Set(rows.map((row) => row.key)))}>
          {translate('Tutte')}
        </button>
        <button type="button" className="button button--small button--secondary" onClick={() => setTicked(new Set())}>
          {translate('Nessuna')}
        </button>
      </div>
      <ul className="zone-picker__list">
        {rows.map((row) => {
          const dimmed = !inDefault(row.key);
          return (
            <li key={row.key} className={dimmed ? 'zone-picker__row zone-picker__row--dimmed' : 'zone-picker__row'} title={dimmed ? translate('Nessun cavo collegato a questa zona.') : undefined}>
              <label>
                <input type="checkbox" checked={ticked.has(row.key)} onChange={(event) => toggle(row.key, event.target.checked)} /> {row.label}
              </label>
            </li>
          );
        })}
      </ul>
      <div className="zone-picker__actions">
        <button type="button" className="button button--secondary" disabled={chosen.length === 0} onClick={() => confirm('print')}>
          {translate('🖨 Stampa')}
        </button>
        <button type="button" className="button button--primary" disabled={chosen.length === 0} onClick={() => confirm('pdf')}>
          {translate('⬇ Esporta PDF')}
        </button>
      </div>
    </ScheduleDialog>
  );
}

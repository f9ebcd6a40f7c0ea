// "▾" after a column's label: the column's values over all rows, to accept or hide.
import { useMemo, useState } from 'react';
import { translate } from '../../i18n';
import { equipmentCellText, type EquipmentColumnKey, type EquipmentScheduleRow } from '../../project/equipmentSchedule';
import { naturalCompare } from '../../utils/naturalOrder';

interface Props {
  column: EquipmentColumnKey;
  rows: ReadonlyArray<EquipmentScheduleRow>;
  accepted: ReadonlySet<string> | undefined;
  onChange: (accepted: ReadonlySet<string> | undefined) => void;
}

export function EquipmentColumnFilter({ column, rows, accepted, onChange }: Props) {
  const [open, setOpen] = useState(false);
  const [query, setQuery] = useState('');
  const values = useMemo(() => [...new Set(rows.map((r) => equipmentCellText(r, column)))].sort(naturalCompare), [rows, column]);
  const shown = values.filter((v) => v.toLowerCase().includes(query.trim().toLowerCase()));
  const toggle = (value: string) => {
    const next = new Set(accepted ?? values);
    if (next.has(value)) next.delete(value);
    else next.add(value);
    onChange(values.every((v) => next.has(v)) ? undefined : next);
  };
  const active = accepted !== undefined;
  return (
    <span className="equipment-filter" onPointerDown={(e) => e.stopPropagation()} onClick={(e) => e.stopPropagation()}>
      <button type="button" className={`equipment-filter__toggle${active ? ' equipment-filter__toggle--active' : ''}`} title={active ? translate('Filtro attivo') : translate('Filtra colonna')} aria-label={active ? translate('Filtro attivo') : translate('Filtra colonna')} onClick={() => setOpen((o) => !o)}>
        ▾
      </button>
      {open && (
        <div className="equipment-filter__menu" data-role="equipment-column-filter" onKeyDown={(e) => e.key === 'Escape' && setOpen(false)}>
          <input className="field__input" placeholder={translate('Cerca valore...')} value={query} onChange={(e) => setQuery(e.target.value)} autoFocus />
          <div className="equipment-filter__buttons">
            <button type="button" className="button button--small" onClick={() => onChange(undefined)}>
              {translate('Tutti')}
            </button>
            <button type="button" className="button button--small" onClick={() => onChange(new Set())}>
              {translate('Nessuno')}
            </button>
            <button type="button" className="button button--small" onClick={() => setOpen(false)}>
              ✕
            </button>
          </div>
          {shown.length === 0 && <div className="muted">{translate('Nessun valore')}</div>}
          {shown.map((value) => (
            <label key={value} className="equipment-filter__value">
              <input type="checkbox" checked={accepted ? accepted.has(value) : true} onChange={() => toggle(value)} />
              {value}
            </label>
          ))}
        </div>
      )}
    </span>
  );
}

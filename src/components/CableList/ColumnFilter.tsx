// The "▾" of a column header: which of the column's cell texts the table keeps.
import * as Popover from '@radix-ui/react-popover';
import { useMemo, useState } from 'react';
import { translate } from '../../i18n';

interface Props {
  label: string;
  /** The column's distinct cell texts, read when the list opens. */
  values: () => readonly string[];
  accepted: ReadonlySet<string> | undefined;
  onChange: (accepted: ReadonlySet<string> | null) => void;
  onToggle: (value: string, checked: boolean) => void;
}

export function ColumnFilter({ label, values, accepted, onChange, onToggle }: Props) {
  const title = accepted !== undefined ? translate('Filtro attivo') : translate('Filtra colonna');
  return (
    <Popover.Root>
      <Popover.Trigger asChild>
        <button
          type="button"
          className={`schedule-filter-toggle${accepted !== undefined ? ' schedule-filter-toggle--active' : ''}`}
          title={title}
          aria-label={`${title}: ${label}`}
          onClick={(e) => e.stopPropagation()}
          draggable={false}
        >
          ▾
        </button>
      </Popover.Trigger>
      <Popover.Portal>
        <Popover.Content className="schedule-popover schedule-filter" align="start" sideOffset={4} data-role="column-filter">
          <FilterValues values={values} accepted={accepted} onChange={onChange} onToggle={onToggle} />
        </Popover.Content>
      </Popover.Portal>
    </Popover.Root>
  );
}

function FilterValues({ values, accepted, onChange, onToggle }: Omit<Props, 'label'>) {
  const [query, setQuery] = useState('');
  const all = useMemo(values, [values]);
  const needle = query.trim().toLowerCase();
  const shown = needle === '' ? all : all.filter((v) => v.toLowerCase().includes(needle));
  return (
    <>
      <input className="field__input" placeholder={translate('Cerca valore...')} value={query} onChange={(e) => setQuery(e.target.value)} />
      <div className="schedule-filter__actions">
        <button type="button" className="button button--small button--secondary" onClick={() => onChange(null)}>
          {translate('Tutti')}
        </button>
        <button type="button" className="button button--small button--secondary" onClick={() => onChange(new Set())}>
          {translate('Nessuno')}
        </button>
      </div>
      <div className="schedule-filter__list">
        {shown.length === 0 && <p className="muted">{translate('Nessun valore')}</p>}
        {shown.map((value) => (
          <label key={value} className="schedule-filter__value">
            <input type="checkbox" checked={!accepted || accepted.has(value)} onChange={(e) => onToggle(value, e.target.checked)} />
            <span>{value}</span>
          </label>
        ))}
      </div>
    </>
  );
}

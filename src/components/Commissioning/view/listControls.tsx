// The filter buttons above a list and the "Mostra altri" button below it.
import { translate } from '../../../i18n';

export function FilterButtons<V extends string>({ label, options, value, onChange }: { label: string; options: ReadonlyArray<{ value: V; label: () => string }>; value: V; onChange: (value: V) => void }) {
  return (
    <div className="commissioning-filters" role="group" aria-label={label}>
      {options.map((o) => (
        <button key={o.value} type="button" className="commissioning-filter" aria-pressed={o.value === value} onClick={() => onChange(o.value)}>
          {o.label()}
        </button>
      ))}
    </div>
  );
}

export function ShowMore({ total, shown, onMore }: { total: number; shown: number; onMore: () => void }) {
  if (total <= shown) return null;
  return (
    <button type="button" className="field-button commissioning-more" data-role="show-more" onClick={onMore}>
      {translate('Mostra altri ({0})', [total - shown])}
    </button>
  );
}

// The labelled drop-down and the search box of field screens.
import { useId, useRef } from 'react';
import { translate } from '../../../i18n';

export interface SelectOption {
  value: string;
  label: string;
}

export function FieldSelect({
  label,
  value,
  options,
  onChange,
  disabled = false,
}: {
  label: string;
  value: string;
  options: ReadonlyArray<SelectOption>;
  onChange: (value: string) => void;
  disabled?: boolean;
}) {
  const id = useId();
  return (
    <div className="field-select">
      <label className="field__label" htmlFor={id}>
        {label}
      </label>
      <select id={id} className="field__input" value={value} disabled={disabled} onChange={(e) => onChange(e.target.value)}>
        {options.map((o) => (
          <option key={o.value} value={o.value}>
            {o.label}
          </option>
        ))}
      </select>
    </div>
  );
}

/** A search input; with text in it, "✕" empties it and puts the focus back. */
export function FieldSearchBox({ value, onChange, placeholder }: { value: string; onChange: (value: string) => void; placeholder: string }) {
  const input = useRef<HTMLInputElement>(null);
  return (
    <div className="field-search">
      <input ref={input} type="search" className="field__input" value={value} placeholder={placeholder} aria-label={placeholder} onChange={(e) => onChange(e.target.value)} />
      {value !== '' && (
        <button
          type="button"
          className="field-search__clear"
          aria-label={translate('Cancella ricerca')}
          onClick={() => {
            onChange('');
            input.current?.focus();
          }}
        >
          ✕
        </button>
      )}
    </div>
  );
}

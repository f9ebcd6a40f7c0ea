// A labelled input (or three-line text area) with an optional element beside it and an error line.
import { useId, type InputHTMLAttributes, type ReactNode } from 'react';

export interface FieldTextFieldProps {
  label: string;
  value: string;
  onChange: (value: string) => void;
  placeholder?: string;
  error?: string | null;
  multiline?: boolean;
  disabled?: boolean;
  beside?: ReactNode;
  inputMode?: InputHTMLAttributes<HTMLInputElement>['inputMode'];
  /** Takes the focus when its sheet opens. */
  autoFocus?: boolean;
}

export function FieldTextField({ label, value, onChange, placeholder, error, multiline = false, disabled = false, beside, inputMode, autoFocus = false }: FieldTextFieldProps) {
  const id = useId();
  const errorId = `${id}-error`;
  const common = {
    id,
    className: 'field__input',
    value,
    placeholder,
    disabled,
    'aria-invalid': error ? true : undefined,
    'aria-describedby': error ? errorId : undefined,
    'data-autofocus': autoFocus ? '' : undefined,
  } as const;
  return (
    <div className="field-text">
      <label className="field__label" htmlFor={id}>
        {label}
      </label>
      <div className="field-text__row">
        {multiline ? (
          <textarea {...common} rows={3} onChange={(e) => onChange(e.target.value)} />
        ) : (
          <input {...common} type="text" inputMode={inputMode} onChange={(e) => onChange(e.target.value)} />
        )}
        {beside}
      </div>
      {error && (
        <div id={errorId} className="field-text__error" role="alert">
          {error}
        </div>
      )}
    </div>
  );
}

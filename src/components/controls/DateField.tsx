// A typed date in the interface language's order; stored as an ISO date.
import { useRef, useState, type InputHTMLAttributes } from 'react';
import { translate, translateInContext } from '../../i18n';
import { formatDateForInput, parseTypedDate } from '../../utils/dates';

interface Props extends Omit<InputHTMLAttributes<HTMLInputElement>, 'value' | 'onChange'> {
  value: string | null | undefined;
  /** Receives an ISO date, or "" when the field was emptied. */
  onChange: (value: string) => void;
  className?: string;
  ariaLabel?: string;
}

export function DateField({ value, onChange, className, ariaLabel, ...inputProps }: Props) {
  const [typed, setTyped] = useState<string | null>(null);
  const [invalid, setInvalid] = useState(false);
  const picker = useRef<HTMLInputElement>(null);

  const commit = () => {
    if (typed === null) return;
    const parsed = parseTypedDate(typed);
    if (parsed === null) {
      setInvalid(true);
      return;
    }
    setTyped(null);
    setInvalid(false);
    if (parsed !== (value ?? '')) onChange(parsed);
  };

  const openPicker = () => {
    const input = picker.current;
    if (!input) return;
    try {
      input.showPicker();
    } catch {
      input.focus();
    }
  };

  return (
    <span className={['date-field', className].filter(Boolean).join(' ')}>
      <input
        {...inputProps}
        type="text"
        inputMode="numeric"
        aria-label={ariaLabel}
        aria-invalid={invalid || undefined}
        className={invalid ? 'date-field__input date-field__input--invalid' : 'date-field__input'}
        placeholder={translateInContext('date-field', 'gg/mm/aaaa')}
        value={typed ?? formatDateForInput(value)}
        onChange={(e) => setTyped(e.target.value)}
        onBlur={commit}
        onKeyDown={(e) => {
          if (e.key === 'Enter') commit();
          else if (e.key === 'Escape') {
            setTyped(null);
            setInvalid(false);
          }
        }}
      />
      <button type="button" className="date-field__calendar" tabIndex={-1} title={translate('Scegli dal calendario')} aria-label={translate('Scegli dal calendario')} onClick={openPicker}>
        📅
      </button>
      <input
        ref={picker}
        type="date"
        className="date-field__picker"
        tabIndex={-1}
        aria-hidden
        value={value ?? ''}
        onChange={(e) => {
          setTyped(null);
          setInvalid(false);
          onChange(e.target.value);
        }}
      />
    </span>
  );
}

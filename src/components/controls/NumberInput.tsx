// A number field that reads and writes numbers the way the interface language does. It is a text
// input on purpose: the platform's number input ignores the locale's decimal comma.
import { useRef, useState, type FocusEvent, type InputHTMLAttributes, type KeyboardEvent } from 'react';
import { formatLocaleNumber, parseLocaleNumber } from '../../i18n';

export interface NumberChangeEvent {
  target: {
    /** The canonical number text; empty both for an empty field and for text that is no number. */
    value: string;
    /** What the field holds as typed, to tell an emptied field from one that holds no number. */
    text: string;
    valueAsNumber: number;
    name: string;
    id: string;
    dataset: DOMStringMap;
    blur: () => void;
    focus: () => void;
    select: () => void;
  };
}

/** An event shaped like the input's own, carrying the canonical number text. */
export function synthesizeNumberEvent(input: HTMLInputElement, value: string, text: string = value): NumberChangeEvent {
  return {
    target: {
      value,
      text,
      valueAsNumber: value === '' ? Number.NaN : Number(value),
      name: input.name,
      id: input.id,
      dataset: input.dataset,
      blur: () => input.blur(),
      focus: () => input.focus(),
      select: () => input.select(),
    },
  };
}

const decimalsOf = (value: number | string | undefined) => {
  const text = value === undefined ? '' : String(value);
  const dot = text.indexOf('.');
  return dot < 0 ? 0 : text.length - dot - 1;
};

/** Canonical number texts that name the same number ("1.50" and "1.5"); the empty text only equals itself. */
const sameNumber = (a: string, b: string) => a === b || (a !== '' && b !== '' && Number(a) === Number(b));

interface Props extends Omit<InputHTMLAttributes<HTMLInputElement>, 'value' | 'onChange' | 'onBlur' | 'min' | 'max' | 'step'> {
  value: number | string | null | undefined;
  onChange: (event: NumberChangeEvent) => void;
  onBlur?: (event: NumberChangeEvent) => void;
  min?: number;
  max?: number;
  step?: number | 'any';
}

export function NumberInput({ value, onChange, onBlur, onKeyDown, onFocus, min, max, step, inputMode, ...rest }: Props) {
  const [typed, setTyped] = useState<string | null>(null);
  // The value this field last saw or passed on, canonical: what "from outside" is measured against.
  const known = useRef<string | null>(null);
  // The value from outside as this field last saw it: a text the owner refused leaves it as it was,
  // which is no change from outside.
  const seen = useRef<string | null>(null);
  const input = useRef<HTMLInputElement>(null);
  const external = value === null || value === undefined ? '' : parseLocaleNumber(String(value));

  // A value set from outside (another user, a command) replaces what was being typed, focused or not,
  // so that leaving the field never writes the old value back over it.
  if (typed !== null && known.current !== null && !sameNumber(external, known.current) && (seen.current === null || !sameNumber(external, seen.current))) {
    known.current = null;
    setTyped(null);
  }
  seen.current = external;

  const pass = (text: string) => {
    const canonical = parseLocaleNumber(text);
    known.current = canonical;
    if (input.current) onChange(synthesizeNumberEvent(input.current, canonical, text));
  };

  const stepBy = (direction: 1 | -1) => {
    const size = step === undefined || step === 'any' ? 1 : step;
    const current = Number(parseLocaleNumber(typed ?? formatLocaleNumber(external)));
    let next = (Number.isFinite(current) && (typed ?? external) !== '' ? current : 0) + direction * size;
    if (min !== undefined) next = Math.max(min, next);
    if (max !== undefined) next = Math.min(max, next);
    const digits = Math.max(decimalsOf(step === 'any' ? undefined : step), decimalsOf(min));
    next = Number(next.toFixed(digits));
    const shown = formatLocaleNumber(next);
    setTyped(shown);
    pass(shown);
  };

  const mode = inputMode ?? (step !== 'any' && Number.isInteger(step ?? 1) && !(min !== undefined && min < 0) ? 'numeric' : 'decimal');

  return (
    <input
      {...rest}
      ref={input}
      type="text"
      inputMode={mode}
      value={typed ?? formatLocaleNumber(external)}
      onFocus={(e: FocusEvent<HTMLInputElement>) => {
        known.current = external;
        setTyped(formatLocaleNumber(external));
        onFocus?.(e);
      }}
      onChange={(e) => {
        setTyped(e.target.value);
        pass(e.target.value);
      }}
      onBlur={(e) => {
        const text = typed ?? e.target.value;
        setTyped(null);
        known.current = null;
        onBlur?.(synthesizeNumberEvent(e.target, parseLocaleNumber(text), text));
      }}
      onKeyDown={(e: KeyboardEvent<HTMLInputElement>) => {
        onKeyDown?.(e);
        if (e.defaultPrevented) return;
        if (e.key === 'ArrowUp' || e.key === 'ArrowDown') {
          e.preventDefault();
          stepBy(e.key === 'ArrowUp' ? 1 : -1);
        }
      }}
    />
  );
}

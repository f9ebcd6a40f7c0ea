// The field that edits a cable's code as typed, in the schedule and beside the schematic. A code
// that another cable already has is not stored; when the field is left with such a code, the cable
// gets back the code it had before this edit, so a refused code never leaves a half-typed one.
import { useRef, useState } from 'react';
import { translate } from '../../i18n';

export const cableCodeTakenMessage = (code: string): string =>
  translate('La sigla "{0}" è già utilizzata da un altro cavo. Resta la sigla salvata.', [code.trim()]);

interface CableCodeFieldProps {
  code: string;
  /** Stores the code; false when it was refused (the caller says why). */
  setCode: (code: string) => boolean;
  label: string;
  disabled: boolean;
  className: string;
}

export function CableCodeField({ code, setCode, label, disabled, className }: CableCodeFieldProps) {
  const [draft, setDraft] = useState<string | null>(null);
  const [refused, setRefused] = useState(false);
  const before = useRef(code);
  return (
    <input
      className={className}
      aria-label={label}
      aria-invalid={refused || undefined}
      value={draft ?? code}
      disabled={disabled}
      onFocus={() => {
        before.current = code;
        setDraft(code);
      }}
      onChange={(event) => {
        setDraft(event.target.value);
        setRefused(!setCode(event.target.value));
      }}
      onBlur={() => {
        if (refused && code !== before.current) setCode(before.current);
        setRefused(false);
        setDraft(null);
      }}
    />
  );
}

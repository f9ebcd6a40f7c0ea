// A number of the properties box: shown to 2 decimals in the interface language's format, typed in
// that format, committed on Enter or on leaving when it reads as another finite number; Escape
// puts the shown value back.

import { useEffect, useState } from 'react';
import { formatLocaleNumber, parseLocaleNumber } from '../../../i18n';

export const shownNumber = (value: number | null) => (value === null || !Number.isFinite(value) ? '' : formatLocaleNumber(Math.round(value * 100) / 100));

interface Props {
  label: string;
  title?: string;
  value: number | null;
  disabled?: boolean;
  onCommit(value: number): void;
  role?: string;
}

export function CadNumberField({ label, title, value, disabled, onCommit, role }: Props) {
  const shown = shownNumber(value);
  const [text, setText] = useState(shown);
  useEffect(() => setText(shown), [shown]);
  const commit = () => {
    const parsed = parseLocaleNumber(text);
    if (parsed === '' || text === shown) {
      setText(shown);
      return;
    }
    const number = Number(parsed);
    if (Number.isFinite(number)) onCommit(number);
  };
  return (
    <label className="cad-properties__field" title={title}>
      <span>{label}</span>
      <input
        type="text"
        inputMode="decimal"
        data-role={role}
        value={text}
        disabled={disabled}
        onChange={(e) => setText(e.target.value)}
        onBlur={commit}
        onKeyDown={(e) => {
          if (e.key === 'Enter') commit();
          if (e.key === 'Escape') {
            setText(shown);
            e.stopPropagation();
          }
        }}
      />
    </label>
  );
}

// A labelled drop-down of the network sheets.
import type { ReactNode } from 'react';

export function SelectField({ label, value, onChange, disabled, children }: { label: string; value: string; onChange: (value: string) => void; disabled: boolean; children: ReactNode }) {
  return (
    <label className="field-text">
      <span className="field__label">{label}</span>
      <select className="field__input" value={value} disabled={disabled} onChange={(e) => onChange(e.target.value)}>
        {children}
      </select>
    </label>
  );
}

import type { ReactNode } from 'react';

/** A checkbox with its sentence; `role` marks the box itself for tests and styling. */
export function CheckboxField(props: { role?: string; checked: boolean; onChange(checked: boolean): void; children: ReactNode }) {
  return (
    <label className="auth-check">
      <input type="checkbox" data-role={props.role} checked={props.checked} onChange={(e) => props.onChange(e.target.checked)} />
      <span>{props.children}</span>
    </label>
  );
}

// Touch-sized buttons: the four-toned button, the plain or primary action and the link inside cards.
import type { ReactNode } from 'react';

export type ButtonTone = 'default' | 'primary' | 'ok' | 'danger';

export function FieldButton({
  tone = 'default',
  type = 'button',
  disabled = false,
  onClick,
  children,
  label,
  form,
  role,
}: {
  tone?: ButtonTone;
  type?: 'button' | 'submit';
  disabled?: boolean;
  onClick?: () => void;
  children: ReactNode;
  label?: string;
  /** The form a submit button submits when it stands outside it (a sheet's footer). */
  form?: string;
  /** A name for tests and the page's own lookups. */
  role?: string;
}) {
  return (
    <button type={type} form={form} className={`field-button field-button--${tone}`} disabled={disabled} onClick={onClick} aria-label={label} data-role={role}>
      {children}
    </button>
  );
}

export function FieldActionButton({ primary = false, disabled = false, onClick, children }: { primary?: boolean; disabled?: boolean; onClick: () => void; children: ReactNode }) {
  return <FieldButton tone={primary ? 'primary' : 'default'} disabled={disabled} onClick={onClick}>{children}</FieldButton>;
}

export function LinkButton({ onClick, children, title, label }: { onClick: () => void; children: ReactNode; title?: string; label?: string }) {
  return (
    <button type="button" className="field-link" onClick={onClick} title={title} aria-label={label}>
      {children}
    </button>
  );
}

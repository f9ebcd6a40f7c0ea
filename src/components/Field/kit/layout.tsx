// The blocks field screens are laid out with: titled sections, cards, lists of rows and the line
// an empty list shows.
import type { ReactNode } from 'react';

export function FieldSection({ title, count, action, children }: { title: string; count?: ReactNode; action?: ReactNode; children: ReactNode }) {
  return (
    <section className="field-section" data-role="field-section">
      <div className="field-section__head">
        <h3 className="field-section__title">
          {title}
          {count !== undefined && count !== null && count !== '' && <span className="field-section__count"> {count}</span>}
        </h3>
        {action && <div className="field-section__action">{action}</div>}
      </div>
      {children}
    </section>
  );
}

export function FieldCard({ children, className = '' }: { children: ReactNode; className?: string }) {
  return <div className={`field-card ${className}`.trim()}>{children}</div>;
}

export function FieldList({ children, role = 'field-list' }: { children: ReactNode; role?: string }) {
  return (
    <div className="field-list" data-role={role}>
      {children}
    </div>
  );
}

export function FieldEmpty({ children }: { children: ReactNode }) {
  return (
    <div className="field-empty" data-role="field-empty">
      {children}
    </div>
  );
}

/** A label at the left and its value at the right; "—" for an empty value. */
export function KeyValueLine({ label, value }: { label: string; value: ReactNode }) {
  return (
    <div className="field-kv">
      <span className="field-kv__label">{label}</span>
      <span className="field-kv__value">{value === '' || value === null || value === undefined ? '—' : value}</span>
    </div>
  );
}

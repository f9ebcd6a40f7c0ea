// A full-width tappable row: title, optional subtitle and meta lines, a trailing chip and "›".
import type { ReactNode } from 'react';

export function FieldRow({ title, subtitle, meta, trailing, onClick }: { title: string; subtitle?: ReactNode; meta?: ReactNode; trailing?: ReactNode; onClick?: () => void }) {
  return (
    <button type="button" className="field-row" onClick={onClick} data-role="field-row">
      <span className="field-row__text">
        <span className="field-row__title">{title}</span>
        {subtitle && <span className="field-row__subtitle">{subtitle}</span>}
        {meta && <span className="field-row__meta">{meta}</span>}
      </span>
      {trailing}
      <span className="field-row__chevron" aria-hidden>
        ›
      </span>
    </button>
  );
}

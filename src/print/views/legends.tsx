// The signal legends of a sheet: the corner box of the types in use, and the strip above the
// title block.
import { translate } from '../../i18n';
import type { LegendStripEntry, LegendStripLayout } from '../sheet/geometry';

const MAX_CORNER_TYPES = 8;

export function SignalLegend({ typesInUse }: { typesInUse: ReadonlyArray<LegendStripEntry> }) {
  if (typesInUse.length === 0) return null;
  const shown = typesInUse.slice(0, MAX_CORNER_TYPES);
  const others = typesInUse.length - shown.length;
  return (
    <div className="print-legend">
      {shown.map((type, i) => (
        <div className="print-legend__item" key={type.id ?? i}>
          <span className="print-legend__dot" style={{ background: type.color }} />
          <span className="print-legend__label">{type.label}</span>
        </div>
      ))}
      {others > 0 && <div className="print-legend__more">{`+${others} ${translate('altri')}`}</div>}
    </div>
  );
}

export function LegendStripView({ layout }: { layout: LegendStripLayout }) {
  const rowTop = (row: number) => `${1 + row * 3}mm`;
  return (
    <div className="print-legend-strip__content" style={{ position: 'relative', width: `${layout.widthMm}mm`, height: `${layout.heightMm}mm` }}>
      <span className="print-legend-strip__title" style={{ left: `${layout.title.xMm}mm`, top: rowTop(0) }}>
        {layout.title.text}
      </span>
      <span className="print-legend-strip__rule" style={{ left: `${layout.title.ruleXMm}mm` }} />
      {layout.separators.map((s, i) => (
        <span key={`s${i}`} className="print-legend-strip__separator" style={{ left: `${s.xMm}mm`, top: rowTop(s.row) }} />
      ))}
      {layout.items.map((item, i) => (
        <span key={i} className="print-legend-strip__item" style={{ left: `${item.xMm}mm`, top: rowTop(item.row) }}>
          <span className="print-legend__dot" style={{ background: item.entry.color }} />
          <span className="print-legend-strip__label" style={{ maxWidth: `${item.textMm}mm` }}>
            {item.entry.label}
          </span>
        </span>
      ))}
      {layout.more && (
        <span className="print-legend-strip__more" style={{ left: `${layout.more.xMm}mm`, top: rowTop(layout.more.row) }}>
          {layout.more.text}
        </span>
      )}
    </div>
  );
}

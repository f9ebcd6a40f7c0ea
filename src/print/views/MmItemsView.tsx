// A millimetre display list as absolutely placed boxes, the screen twin of drawMmItems.
import type { CSSProperties } from 'react';
import { MM_DEFAULTS, type MmItem } from '../sheet/mmItems';

const mm = (v: number) => `${v}mm`;

function itemStyle(item: MmItem): CSSProperties {
  switch (item.type) {
    case 'line': {
      const horizontal = item.y1 === item.y2;
      const lw = item.lw ?? MM_DEFAULTS.lineWidth;
      return horizontal
        ? { left: mm(Math.min(item.x1, item.x2)), top: mm(item.y1 - lw / 2), width: mm(Math.abs(item.x2 - item.x1)), height: mm(lw), background: '#000' }
        : { left: mm(item.x1 - lw / 2), top: mm(Math.min(item.y1, item.y2)), width: mm(lw), height: mm(Math.abs(item.y2 - item.y1)), background: '#000' };
    }
    case 'rect':
      return {
        left: mm(item.x),
        top: mm(item.y),
        width: mm(item.w),
        height: mm(item.h),
        background: item.fill ?? undefined,
        border: item.stroke ? `${mm(item.lw ?? MM_DEFAULTS.lineWidth)} solid #000` : undefined,
        boxSizing: 'border-box',
      };
    case 'text': {
      const pad = item.pad ?? MM_DEFAULTS.pad;
      return {
        left: mm(item.x),
        top: mm(item.y),
        width: mm(item.w),
        height: mm(item.h),
        padding: `0 ${mm(pad)}`,
        boxSizing: 'border-box',
        fontSize: mm(item.size ?? MM_DEFAULTS.textSize),
        fontWeight: item.bold ? 700 : 400,
        color: item.color ?? MM_DEFAULTS.textColor,
        textAlign: item.align ?? 'left',
        lineHeight: mm(item.h),
        whiteSpace: 'nowrap',
        overflow: 'hidden',
        textOverflow: 'ellipsis',
      };
    }
    case 'image':
      return { left: mm(item.x), top: mm(item.y), width: mm(item.w), height: mm(item.h), objectFit: 'contain' };
  }
}

export function MmItemsView({ items, images = {}, width, height }: { items: ReadonlyArray<MmItem>; images?: Readonly<Record<string, string | null | undefined>>; width: number; height: number }) {
  return (
    <div className="mm-items" style={{ position: 'relative', width: mm(width), height: mm(height) }}>
      {items.map((item, i) => {
        const style: CSSProperties = { position: 'absolute', ...itemStyle(item) };
        if (item.type === 'image') {
          const src = images[item.key];
          return src ? <img key={i} src={src} alt="" style={style} data-pdf-raster-image="true" /> : null;
        }
        if (item.type === 'text') return <div key={i} style={style}>{item.text}</div>;
        return <div key={i} style={style} />;
      })}
    </div>
  );
}

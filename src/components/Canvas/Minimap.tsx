// The navigator: a small map of the shown devices and the visible area; pressing or dragging on
// it centres the view on that point.
import { memo, useRef, type PointerEvent } from 'react';
import { translate } from '../../i18n';
import type { Rect } from '../../routing/types';
import './minimap.css';
import { MAP_HEIGHT, MAP_WIDTH, mapRectsPath, minimapTransform } from './minimapGeometry';

export interface MinimapProps {
  /** The visible devices' boxes at their shown positions. */
  content: ReadonlyArray<{ id: string; box: Rect }>;
  visible: Rect;
  attenuatedIds: ReadonlySet<string> | null;
  selectedIds: ReadonlySet<string>;
  onCenter: (world: { x: number; y: number }) => void;
  onHide: () => void;
}

function MinimapImpl({ content, visible, attenuatedIds, selectedIds, onCenter, onHide }: MinimapProps) {
  const svg = useRef<SVGSVGElement>(null);
  const dragging = useRef(false);
  const t = minimapTransform(
    content.map((c) => c.box),
    visible,
  );
  const faded = !!attenuatedIds && attenuatedIds.size > 0;
  const allPath = mapRectsPath(
    content.map((c) => c.box),
    t,
  );
  const keptPath = faded ? mapRectsPath(content.filter((c) => !attenuatedIds.has(c.id)).map((c) => c.box), t) : '';
  const selectedPath = mapRectsPath(content.filter((c) => selectedIds.has(c.id)).map((c) => c.box), t, 1);
  const a = t.toMap({ x: visible.x1, y: visible.y1 });
  const b = t.toMap({ x: visible.x2, y: visible.y2 });

  const centreAt = (event: PointerEvent<SVGSVGElement>) => {
    const rect = svg.current?.getBoundingClientRect();
    if (!rect) return;
    onCenter(t.toWorld({ x: event.clientX - rect.left, y: event.clientY - rect.top }));
  };

  return (
    <div className="schematic-minimap" data-role="minimap">
      <div className="schematic-minimap__header">
        <span>{translate('Navigatore')}</span>
        <button type="button" className="schematic-minimap__close" title={translate('Nascondi navigatore')} aria-label={translate('Nascondi navigatore')} onClick={onHide}>
          ×
        </button>
      </div>
      <svg
        ref={svg}
        width={MAP_WIDTH}
        height={MAP_HEIGHT}
        viewBox={`0 0 ${MAP_WIDTH} ${MAP_HEIGHT}`}
        onPointerDown={(event) => {
          dragging.current = true;
          try {
            event.currentTarget.setPointerCapture(event.pointerId);
          } catch {
            // Without capture the drag still follows while the pointer stays on the map.
          }
          centreAt(event);
        }}
        onPointerMove={(event) => {
          if (dragging.current) centreAt(event);
        }}
        onPointerUp={() => (dragging.current = false)}
        onPointerCancel={() => (dragging.current = false)}
      >
        <path d={allPath} fill="#94a3b8" opacity={faded ? 0.25 : 0.75} />
        {faded && <path d={keptPath} fill="#94a3b8" opacity={0.9} />}
        {selectedPath && <path d={selectedPath} fill="#facc15" />}
        <rect x={a.x} y={a.y} width={Math.max(0, b.x - a.x)} height={Math.max(0, b.y - a.y)} fill="rgba(56,189,248,0.12)" stroke="#38bdf8" strokeWidth={1.5} />
      </svg>
    </div>
  );
}

export const Minimap = memo(MinimapImpl);

// The plan's navigator: the drawing's rectangle and the placed devices on a small map with the
// visible area; pressing or dragging on it centres the view there. Hidden and shown again in place.
import { useMemo, useState } from 'react';
import { translate } from '../../../i18n';
import { Minimap } from '../../Canvas/Minimap';
import { MINIMAP_MIN_CANVAS_WIDTH } from '../../Canvas/minimapGeometry';
import type { Bounds } from '../drawing/model';

const NO_IDS: ReadonlySet<string> = new Set();
const asRect = (b: Bounds) => ({ x1: b.minX, y1: b.minY, x2: b.maxX, y2: b.maxY });

interface Props {
  canvasWidth: number;
  drawingWidth: number;
  drawingHeight: number;
  devices: ReadonlyArray<{ id: string; box: Bounds }>;
  selectedIds?: ReadonlySet<string>;
  visible: Bounds;
  onCenter(point: { x: number; y: number }): void;
}

export function DrawingNavigator({ canvasWidth, drawingWidth, drawingHeight, devices, selectedIds = NO_IDS, visible, onCenter }: Props) {
  const [hidden, setHidden] = useState(false);
  const content = useMemo(
    () => [{ id: '', box: asRect({ minX: 0, minY: 0, maxX: drawingWidth, maxY: drawingHeight }) }, ...devices.map((d) => ({ id: d.id, box: asRect(d.box) }))],
    [devices, drawingWidth, drawingHeight],
  );
  if (canvasWidth < MINIMAP_MIN_CANVAS_WIDTH) return null;
  return (
    // Presses on the map are its own, not the start of a pan of the canvas under it.
    <div className="drawing-canvas__navigator" data-role="drawing-navigator" onPointerDown={(e) => e.stopPropagation()}>
      {hidden ? (
        <button type="button" className="button button--small" onClick={() => setHidden(false)}>
          {translate('Mostra navigatore')}
        </button>
      ) : (
        <Minimap content={content} visible={asRect(visible)} attenuatedIds={null} selectedIds={selectedIds} onCenter={onCenter} onHide={() => setHidden(true)} />
      )}
    </div>
  );
}

// The captions of grouped port types drawn outside a device box ("FIBRA ×4" beside four fibre
// ports): where the schematic draws them, and the room they take, which cable code labels avoid.
import { measureLabel } from '../routing/labelMetrics';
import type { Rect } from '../routing/types';
import type { EffectiveDeviceType } from './deviceTypes';
import { portAnchorPoint, portGroupsBySideAndType, rotateAboutCenter, rotateSide, sideNormal } from './portGeometry';
import type { PortTypeMap } from './portTypes';

export const PORT_CAPTION_FONT_SIZE = 9;
const GROUP_CAPTION_OUTSET = 18;

export interface GroupCaption {
  key: string;
  text: string;
  color: string;
  /** Relative to the device's position, rotation applied. */
  x: number;
  y: number;
  anchor: 'start' | 'middle' | 'end';
  baseline: 'alphabetic' | 'hanging' | 'central';
}

export function portGroupCaptions(type: Pick<EffectiveDeviceType, 'width' | 'height' | 'ports'>, rotation: number, portTypes: PortTypeMap): GroupCaption[] {
  const box = { width: type.width, height: type.height };
  return portGroupsBySideAndType(type, type.ports.filter((port) => !port.imageAnchor)).map((group, i) => {
    const anchor = portAnchorPoint(box, { side: group.side, offset: group.centerOffset });
    const normal = sideNormal(group.side);
    const at = rotateAboutCenter({ x: anchor.x + normal.x * GROUP_CAPTION_OUTSET, y: anchor.y + normal.y * GROUP_CAPTION_OUTSET }, box, rotation);
    const side = rotateSide(group.side, rotation);
    const portType = portTypes.get(group.type);
    const text = group.count > 1 ? `${portType.shortLabel} ×${group.count}` : portType.shortLabel;
    const placement =
      side === 'top'
        ? { anchor: 'middle' as const, baseline: 'alphabetic' as const }
        : side === 'bottom'
          ? { anchor: 'middle' as const, baseline: 'hanging' as const }
          : side === 'left'
            ? { anchor: 'end' as const, baseline: 'central' as const }
            : { anchor: 'start' as const, baseline: 'central' as const };
    return { key: `${group.side}-${group.type}-${i}`, text, color: portType.color, x: at.x, y: at.y, ...placement };
  });
}

/**
 * The box a caption covers, relative to the device's position. Widths come from the bold table
 * of the label typeface, a little wider than the regular weight captions are drawn in.
 */
export function captionBounds(caption: GroupCaption): Rect {
  const size = PORT_CAPTION_FONT_SIZE;
  const width = measureLabel(caption.text, size).width;
  const x1 = caption.anchor === 'start' ? caption.x : caption.anchor === 'end' ? caption.x - width : caption.x - width / 2;
  // Alphabetic: the text stands on the point; hanging: it hangs from it; central: centred on it.
  const y1 = caption.baseline === 'alphabetic' ? caption.y - 0.9 * size : caption.baseline === 'hanging' ? caption.y : caption.y - 0.6 * size;
  return { x1, y1, x2: x1 + width, y2: y1 + 1.2 * size };
}

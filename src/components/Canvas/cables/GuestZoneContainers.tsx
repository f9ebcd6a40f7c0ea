// The dashed frames of zone containers: the home zone's frame and the groups of guests, each in
// its zone's colour when the zone catalogue gives one.
import { memo } from 'react';
import { svgBaseline } from '../nodes/captions';
import { HaloText } from '../nodes/HaloText';
import { LABEL_FONT_FAMILY } from '../nodes/labelFonts';
import { GUEST_COLOR, HOME_COLOR, type ZoneContainer } from './zoneContainers';

export interface GuestZoneContainersProps {
  containers: ReadonlyArray<ZoneContainer>;
  /** A zone's catalogue colour, null when it has none. */
  zoneColor: (zoneKey: string) => string | null;
  labelScale?: number;
  halo: string;
}

function GuestZoneContainersImpl({ containers, zoneColor, labelScale = 1, halo }: GuestZoneContainersProps) {
  return (
    <g className="schematic-zone-containers" pointerEvents="none" fontFamily={LABEL_FONT_FAMILY}>
      {containers.map((container) => {
        const own = zoneColor(container.zoneKey);
        const color = own ?? (container.kind === 'home' ? HOME_COLOR : GUEST_COLOR);
        const { box, label } = container;
        return (
          <g key={`${container.kind ?? 'guest'}-${container.zoneKey}-${container.deviceIds[0]}`} data-zone-key={container.zoneKey} data-container-kind={container.kind ?? 'guest'}>
            <rect x={box.x1} y={box.y1} width={box.x2 - box.x1} height={box.y2 - box.y1} rx={12} fill={color} fillOpacity={own ? 0.16 : 0.07} stroke={color} strokeWidth={1.5} strokeDasharray="6 4" />
            <HaloText halo={halo} x={label.x} y={label.y} textAnchor={label.anchor} dominantBaseline={svgBaseline(label.baseline)} fontSize={9 * labelScale} fill={color}>
              {label.text}
            </HaloText>
          </g>
        );
      })}
    </g>
  );
}

export const GuestZoneContainers = memo(GuestZoneContainersImpl);

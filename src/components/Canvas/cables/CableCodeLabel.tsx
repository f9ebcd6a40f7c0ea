// A cable's code on its route: bold Inter in the signal colour on a knockout of the background,
// turned upright along vertical runs. The box is the one the layout measured and kept clear.
import { memo } from 'react';
import { LABEL_FONT_SIZE } from '../../../routing/constants';
import { measureLabel } from '../../../routing/labelMetrics';
import type { LabelPosition } from '../../../routing/types';
import { LABEL_FONT_FAMILY } from '../nodes/labelFonts';

export interface CableCodeLabelProps {
  code: string;
  position: LabelPosition;
  /** The signal type's colour, #94a3b8 without type. */
  color: string;
  /** The canvas background on screen, white on sheets. */
  background: string;
  cableTextScale?: number;
  opacity?: number;
}

function CableCodeLabelImpl({ code, position, color, background, cableTextScale = 1, opacity }: CableCodeLabelProps) {
  const box = measureLabel(code, LABEL_FONT_SIZE * cableTextScale);
  const { x, y } = position;
  return (
    <g className="schematic-cable-label" pointerEvents="none" opacity={opacity} transform={position.vertical ? `rotate(-90 ${x} ${y})` : undefined}>
      <rect x={x - box.width / 2} y={y - box.height / 2} width={box.width} height={box.height} rx={0.2 * box.height} fill={background} />
      <text x={x} y={y} textAnchor="middle" dominantBaseline="central" fontFamily={LABEL_FONT_FAMILY} fontSize={box.fontSize} fontWeight={700} fill={color}>
        {code}
      </text>
    </g>
  );
}

export const CableCodeLabel = memo(CableCodeLabelImpl);

// A device or a rack on the plan. A device is drawn with its top view when it has one, else as its
// coloured block with its label; a rack as a dark rounded box with its name.

import type { Device } from '../../../project/records';
import { getEffectiveDeviceTypeCached } from '../../../library/deviceTypes';
import { usePortTypes } from '../../../library/portTypes';
import { drawingBodyStyle } from '../../../typeEditor/drawingModel';
import { drawingElementsOrDefault } from '../../../typeEditor/frontPanelGrid';
import { DrawingElements } from '../../DeviceFace/DrawingElements';
import type { CadItem } from '../cad/cadItems';
import { boxCentre, type BoxGeometry } from '../cad/geometry';
import { mirroredTurn } from './drawOrder';

const SELECTED = '#22d3ee';
const MULTI_SELECTED = '#a5f3fc';
const RACK_FILL = '#1e293b';
const RACK_OUTLINE = '#94a3b8';
const RACK_SELECTED = '#facc15';

interface Props {
  item: CadItem;
  px: number;
  /** In the plan editor's selection. */
  selected: boolean;
  /** The project's selected device (the others selected are drawn as multi-selected). */
  primary: boolean;
  onPointerDown(e: React.PointerEvent): void;
}

export function PlacedItemShape({ item, px, selected, primary, onPointerDown }: Props) {
  if (item.geometry.kind !== 'box') return null;
  const common = { 'data-role': 'cad-item', 'data-key': item.key, 'data-selected': selected ? 'true' : undefined, onPointerDown, style: { cursor: 'move' } };
  const box = item.geometry;
  const c = boxCentre(box);
  if (item.kind === 'rack') {
    return (
      <g {...common} data-kind="rack">
        <rect x={box.x} y={box.y} width={box.width} height={box.height} rx={4 * px} fill={RACK_FILL} fillOpacity={0.9} stroke={selected ? RACK_SELECTED : RACK_OUTLINE} strokeWidth={(selected ? 3 : 2) * px} />
        <text x={c.x} y={c.y} fontSize={Math.min(box.height * 0.3, 12 * px)} fontWeight={600} textAnchor="middle" dominantBaseline="middle" fill="#e2e8f0" pointerEvents="none">
          {item.label}
        </text>
      </g>
    );
  }
  const turn = mirroredTurn(box.rotation, box.mirrorX, box.mirrorY);
  const flip = turn.flipX || turn.flipY ? ` translate(${c.x} ${c.y}) scale(${turn.flipX ? -1 : 1} ${turn.flipY ? -1 : 1}) translate(${-c.x} ${-c.y})` : '';
  const outline = primary ? SELECTED : selected ? MULTI_SELECTED : null;
  return (
    <g {...common} data-kind="device" data-primary={primary ? 'true' : undefined} transform={`rotate(${turn.rotation} ${c.x} ${c.y})${flip}`}>
      <DeviceTopView device={item.ref as Device} box={box} label={item.label} />
      {outline && (
        <rect
          data-role="device-selection"
          x={box.x - 2 * px}
          y={box.y - 2 * px}
          width={box.width + 4 * px}
          height={box.height + 4 * px}
          fill="none"
          stroke={outline}
          strokeWidth={(primary ? 2 : 1.5) * px}
          strokeDasharray={primary ? undefined : `${4 * px} ${3 * px}`}
          pointerEvents="none"
        />
      )}
    </g>
  );
}

function DeviceTopView({ device, box, label }: { device: Device; box: BoxGeometry; label: string }) {
  const portTypes = usePortTypes();
  const type = getEffectiveDeviceTypeCached(device);
  const c = boxCentre(box);
  if (type.drawingTop) {
    const body = drawingBodyStyle(type.drawingTop, type.color);
    const elements = drawingElementsOrDefault(type.drawingTop, type.ports, type.portRows);
    return (
      <g data-role="device-top-view">
        <rect x={box.x} y={box.y} width={box.width} height={box.height} rx={body.rx * box.height} fill={body.fill} stroke={body.stroke === 'none' ? 'none' : body.stroke} strokeWidth={Math.max(0.5, body.strokeWidth * box.height)} />
        <DrawingElements elements={elements} ports={type.ports} portTypes={portTypes} x={box.x} y={box.y} w={box.width} h={box.height} backgroundColor={body.fill} />
      </g>
    );
  }
  return (
    <g data-role="device-block">
      <rect x={box.x} y={box.y} width={box.width} height={box.height} rx={Math.min(box.width, box.height) * 0.08} fill={type.color} stroke={type.borderColor} strokeWidth={Math.max(0.5, Math.min(box.width, box.height) * 0.02)} />
      <text x={c.x} y={c.y} fontSize={Math.max(1, Math.min(box.height * 0.35, box.width / Math.max(4, label.length * 0.6)))} textAnchor="middle" dominantBaseline="middle" fill={type.textColor} pointerEvents="none">
        {label}
      </text>
    </g>
  );
}

// The placement layer above the plan editor: the device codes, the pins of the selected device,
// the catcher of the tap that places an armed device or rack, and the drop of a dragged device row.
// It takes the pointer only for its pins and while something is armed.

import { useEffect, useRef } from 'react';
import { translate } from '../../../i18n';
import type { PortTypeMap } from '../../../library/portTypes';
import type { Device } from '../../../project/records';
import type { CadDrawing, CadTypeSize } from '../cad/cadItems';
import type { CodeLabel } from './deviceCodeLabels';
import { DEVICE_DRAG_TYPE } from './DeviceListItem';
import { layoutPortPosition, nearestLayoutPin, type LayoutPin } from './layoutPortPosition';

type Point = { x: number; y: number };

interface Props {
  width: number;
  height: number;
  px: number;
  labels: readonly CodeLabel[];
  fontScale: number;
  /** The selected device and its signal types when its pins are shown. */
  pinned: { device: Device; type: CadTypeSize; signalTypes: string[] } | null;
  drawing: CadDrawing;
  portTypes: PortTypeMap;
  armed: boolean;
  onTap(point: Point): void;
  onDropDevice(id: string, point: Point): void;
  /** A pin drag starts; each move stores the pin, the release ends the gesture. */
  onPinStart(): void;
  onPin(signalType: string, pin: LayoutPin, done: boolean): void;
}

const carriesDevice = (e: DragEvent) => Array.from(e.dataTransfer?.types ?? []).includes(DEVICE_DRAG_TYPE);

export function PlacementOverlay({ width, height, px, labels, fontScale, pinned, drawing, portTypes, armed, onTap, onDropDevice, onPinStart, onPin }: Props) {
  const svgRef = useRef<SVGSVGElement>(null);
  const dragging = useRef<{ signalType: string; pointerId: number } | null>(null);
  const toDrawing = (clientX: number, clientY: number): Point => {
    const matrix = svgRef.current?.getScreenCTM?.();
    if (!matrix) return { x: clientX, y: clientY };
    const p = new DOMPoint(clientX, clientY).matrixTransform(matrix.inverse());
    return { x: p.x, y: p.y };
  };
  const latestDrop = useRef(onDropDevice);
  latestDrop.current = onDropDevice;

  // A dragged device row is taken by the canvas; it never reaches the page's file drop.
  useEffect(() => {
    const root = svgRef.current?.closest('[data-role="drawing-canvas"]');
    if (!root) return;
    const over = (e: Event) => {
      const event = e as DragEvent;
      if (!carriesDevice(event)) return;
      event.preventDefault();
      event.stopPropagation();
      if (event.dataTransfer) event.dataTransfer.dropEffect = 'copy';
    };
    const drop = (e: Event) => {
      const event = e as DragEvent;
      if (!carriesDevice(event)) return;
      event.preventDefault();
      event.stopPropagation();
      const id = event.dataTransfer?.getData(DEVICE_DRAG_TYPE);
      if (id) latestDrop.current(id, toDrawing(event.clientX, event.clientY));
    };
    root.addEventListener('dragenter', over);
    root.addEventListener('dragover', over);
    root.addEventListener('drop', drop);
    return () => {
      root.removeEventListener('dragenter', over);
      root.removeEventListener('dragover', over);
      root.removeEventListener('drop', drop);
    };
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, []);

  const pinAt = (e: React.PointerEvent, done: boolean) => {
    const d = dragging.current;
    if (!d || d.pointerId !== e.pointerId || !pinned) return;
    if (done) dragging.current = null;
    onPin(d.signalType, nearestLayoutPin(pinned.device, toDrawing(e.clientX, e.clientY), pinned.type, drawing), done);
  };

  const big = 1e7;
  return (
    <svg ref={svgRef} className="placement-overlay" data-role="placement-overlay" width={width} height={height} overflow="visible" style={{ position: 'absolute', left: 0, top: 0, pointerEvents: 'none' }}>
      {labels.map((l) => (
        <g key={l.deviceId} data-role="device-code-label" data-device-id={l.deviceId} pointerEvents="none">
          <rect x={l.x} y={l.y} width={l.width} height={l.height} rx={3 * fontScale} fill="rgba(2,6,23,0.85)" stroke="#334155" strokeWidth={px} />
          <text x={l.x + l.width / 2} y={l.y + l.height / 2} fontSize={9 * fontScale} fill="#e2e8f0" textAnchor="middle" dominantBaseline="central">
            {l.text}
          </text>
        </g>
      ))}
      {armed && (
        <rect
          data-role="placement-tap"
          x={-big}
          y={-big}
          width={2 * big}
          height={2 * big}
          fill="transparent"
          style={{ pointerEvents: 'all', cursor: 'crosshair' }}
          onPointerDown={(e) => {
            if (e.button !== 0) return;
            e.stopPropagation();
            onTap(toDrawing(e.clientX, e.clientY));
          }}
        />
      )}
      {pinned &&
        pinned.signalTypes.map((signalType) => {
          const p = layoutPortPosition(pinned.device, signalType, pinned.type, drawing);
          if (!p) return null;
          const portType = portTypes.get(signalType);
          return (
            <circle
              key={signalType}
              data-role="device-pin"
              data-signal-type={signalType}
              cx={p.x}
              cy={p.y}
              r={5 * px}
              fill={portType?.color ?? '#94a3b8'}
              stroke="#0f172a"
              strokeWidth={px}
              style={{ pointerEvents: 'all', cursor: 'grab' }}
              onPointerDown={(e) => {
                if (e.button !== 0) return;
                e.stopPropagation();
                (e.currentTarget as Element).setPointerCapture?.(e.pointerId);
                dragging.current = { signalType, pointerId: e.pointerId };
                onPinStart();
              }}
              onPointerMove={(e) => pinAt(e, false)}
              onPointerUp={(e) => pinAt(e, true)}
              onPointerCancel={(e) => pinAt(e, true)}
            >
              <title>{translate('Pin cavi {0} — trascina lungo il perimetro del dispositivo', [portType?.label ?? signalType])}</title>
            </circle>
          );
        })}
    </svg>
  );
}

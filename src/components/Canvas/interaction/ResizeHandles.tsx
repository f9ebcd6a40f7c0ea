// The three yellow handles of the selected device in size edit mode: width, height and both.
import { localToWorld } from '../../../library/portGeometry';
import type { Device } from '../../../project/records';

const HANDLE_DISTANCE = 14;
const HANDLE_SIZE = 8;

export function resizeHandlePoints(width: number, height: number) {
  return [
    { axis: 'width', x: width + HANDLE_DISTANCE, y: height / 2 },
    { axis: 'height', x: width / 2, y: height + HANDLE_DISTANCE },
    { axis: 'both', x: width + HANDLE_DISTANCE, y: height + HANDLE_DISTANCE },
  ] as const;
}

export function ResizeHandles({ device, type }: { device: Device; type: { width: number; height: number } }) {
  const box = { width: type.width, height: type.height };
  return (
    <g className="schematic-resize-handles">
      {resizeHandlePoints(type.width, type.height).map((handle) => {
        const p = localToWorld(handle, device, box);
        return (
          <rect
            key={handle.axis}
            data-role="resize-handle"
            data-device-id={device.id}
            data-axis={handle.axis}
            x={p.x - HANDLE_SIZE / 2}
            y={p.y - HANDLE_SIZE / 2}
            width={HANDLE_SIZE}
            height={HANDLE_SIZE}
            rx={1.5}
            fill="#facc15"
            stroke="#78350f"
            strokeWidth={1.5}
            style={{ cursor: handle.axis === 'width' ? 'ew-resize' : handle.axis === 'height' ? 'ns-resize' : 'nwse-resize' }}
          />
        );
      })}
    </g>
  );
}

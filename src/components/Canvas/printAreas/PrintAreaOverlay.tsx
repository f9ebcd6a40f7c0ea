// The print areas drawn over the schematic while their panel is open: the selected one can be
// moved by its body and resized by its eight handles. These presses never reach the canvas.
import type { PointerEvent as ReactPointerEvent } from 'react';
import { CAPTURE_RESIZE_HANDLES, captureRectChange, resizeCaptureRect, type CaptureResizeHandle } from '../../../project/captureWindows';
import type { CaptureWindow } from '../../../project/records';
import type { Point } from '../../../routing/types';
import { areaLabel, type AreaRect } from './printAreaRules';

const HANDLE_CURSORS: Record<CaptureResizeHandle, string> = { nw: 'nwse-resize', se: 'nwse-resize', ne: 'nesw-resize', sw: 'nesw-resize', n: 'ns-resize', s: 'ns-resize', e: 'ew-resize', w: 'ew-resize' };

export function handlePoint(rect: AreaRect, handle: CaptureResizeHandle): Point {
  const x = handle.includes('w') ? rect.x : handle.includes('e') ? rect.x + rect.width : rect.x + rect.width / 2;
  const y = handle.includes('n') ? rect.y : handle.includes('s') ? rect.y + rect.height : rect.y + rect.height / 2;
  return { x, y };
}

interface OverlayProps {
  areas: ReadonlyArray<CaptureWindow>;
  selectedId: string | null;
  scale: number;
  toWorld: (clientX: number, clientY: number) => Point;
  onSelect: (id: string) => void;
  onChange: (id: string, patch: Partial<AreaRect>) => void;
  /** The live rectangle of a move or resize in progress, drawn instead of the stored one. */
  live: { id: string; rect: AreaRect } | null;
  setLive: (live: { id: string; rect: AreaRect } | null) => void;
}

export function PrintAreaOverlay({ areas, selectedId, scale, toWorld, onSelect, onChange, live, setLive }: OverlayProps) {
  const start = (event: ReactPointerEvent<SVGElement>, area: CaptureWindow, handle: CaptureResizeHandle | null) => {
    if (event.button !== 0) return;
    event.stopPropagation();
    onSelect(area.id);
    const element = event.currentTarget;
    try {
      element.setPointerCapture(event.pointerId);
    } catch {
      // Without capture the move still follows while the pointer stays on the area.
    }
    const origin = toWorld(event.clientX, event.clientY);
    const before: AreaRect = { x: area.x, y: area.y, width: area.width, height: area.height };
    let latest = before;
    const move = (e: PointerEvent) => {
      const p = toWorld(e.clientX, e.clientY);
      latest = resizeCaptureRect(before, handle, p.x - origin.x, p.y - origin.y);
      setLive({ id: area.id, rect: latest });
    };
    const end = () => {
      element.removeEventListener('pointermove', move);
      element.removeEventListener('pointerup', end);
      element.removeEventListener('pointercancel', end);
      setLive(null);
      const change = captureRectChange(before, latest);
      if (change) onChange(area.id, change);
    };
    element.addEventListener('pointermove', move);
    element.addEventListener('pointerup', end);
    element.addEventListener('pointercancel', end);
  };

  return (
    <g className="print-area-overlay" data-canvas-overlay data-role="print-area-overlay">
      {areas.map((area) => {
        const rect = live?.id === area.id ? live.rect : area;
        const selected = area.id === selectedId;
        const handleSize = 9 / scale;
        return (
          <g key={area.id} data-role="print-area" data-area-id={area.id}>
            <rect
              x={rect.x}
              y={rect.y}
              width={rect.width}
              height={rect.height}
              fill={selected ? 'rgba(59, 130, 246, 0.10)' : 'rgba(56, 189, 248, 0.05)'}
              stroke={selected ? '#3b82f6' : '#38bdf8'}
              strokeWidth={1.5 / scale}
              strokeDasharray={`${8 / scale} ${5 / scale}`}
              style={{ cursor: selected ? 'move' : 'pointer' }}
              onPointerDown={(e) => start(e, area, null)}
            />
            <text
              x={rect.x + 4 / scale}
              y={rect.y - 5 / scale}
              fontSize={12 / scale}
              fontWeight={700}
              fill={selected ? '#3b82f6' : '#0ea5e9'}
              stroke="var(--color-canvas-text-halo)"
              strokeWidth={3 / scale}
              paintOrder="stroke"
              pointerEvents="none"
            >
              {areaLabel(area)}
            </text>
            {selected &&
              CAPTURE_RESIZE_HANDLES.map((handle) => {
                const p = handlePoint(rect, handle);
                return (
                  <rect
                    key={handle}
                    data-role="print-area-handle"
                    data-handle={handle}
                    x={p.x - handleSize / 2}
                    y={p.y - handleSize / 2}
                    width={handleSize}
                    height={handleSize}
                    fill="#ffffff"
                    stroke="#3b82f6"
                    strokeWidth={1.5 / scale}
                    style={{ cursor: HANDLE_CURSORS[handle] }}
                    onPointerDown={(e) => start(e, area, handle)}
                  />
                );
              })}
          </g>
        );
      })}
    </g>
  );
}

/** The rectangle being drawn or waiting for its name. */
export function PendingAreaRect({ rect, scale }: { rect: AreaRect; scale: number }) {
  return (
    <rect
      data-role="print-area-draft"
      x={rect.x}
      y={rect.y}
      width={rect.width}
      height={rect.height}
      fill="rgba(56, 189, 248, 0.12)"
      stroke="#38bdf8"
      strokeWidth={2 / scale}
      strokeDasharray={`${6 / scale} ${4 / scale}`}
      pointerEvents="none"
    />
  );
}

/** The outline of the area whose view is on, while the panel is closed. */
export function AreaViewOutline({ rect, scale }: { rect: AreaRect; scale: number }) {
  return <rect data-role="print-area-view-outline" x={rect.x} y={rect.y} width={rect.width} height={rect.height} fill="none" stroke="#3b82f6" strokeWidth={1.5 / scale} strokeDasharray={`${8 / scale} ${5 / scale}`} pointerEvents="none" />;
}

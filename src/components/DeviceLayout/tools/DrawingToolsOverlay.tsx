// The drafts of crop, calibration and measure drawn above the plan in drawing units. While one of
// these tools is active a transparent sheet takes the presses, so the items below stay still and
// a drag draws instead of panning.
import { useRef } from 'react';
import type { Bounds, Point } from '../drawing/model';
import type { PointPair } from './drawingDrafts';

const CROP_BLUE = '#3b82f6';
const CALIBRATION_AMBER = '#f59e0b';
const MEASURE_GREEN = '#22c55e';
const SHEET = 1e7;

interface Props {
  width: number;
  height: number;
  /** Screen pixels per drawing unit. */
  scale: number;
  /** Whether presses are the tool's (false leaves the plan to the layers below). */
  active: boolean;
  crop: Bounds | null;
  calibration: PointPair | null;
  measure: PointPair | null;
  pointer: Point | null;
  onPress(point: Point): void;
  onDrag(point: Point): void;
  onRelease(point: Point): void;
  onHover(point: Point): void;
}

export function DrawingToolsOverlay({ width, height, scale, active, crop, calibration, measure, pointer, onPress, onDrag, onRelease, onHover }: Props) {
  const svgRef = useRef<SVGSVGElement>(null);
  const pressed = useRef<number | null>(null);
  const px = 1 / scale;

  // The drawing's rotation and the view are undone by the element's own screen matrix.
  const toDrawing = (e: React.PointerEvent): Point => {
    const matrix = svgRef.current?.getScreenCTM();
    if (!matrix) return { x: e.clientX, y: e.clientY };
    const p = new DOMPoint(e.clientX, e.clientY).matrixTransform(matrix.inverse());
    return { x: p.x, y: p.y };
  };

  const pair = (value: PointPair | null, color: string, role: string) => {
    if (!value?.a) return null;
    const end = value.b ?? pointer;
    return (
      <g data-role={role} data-points={value.b ? 2 : 1} stroke={color} fill={color} strokeWidth={2 * px} pointerEvents="none">
        {end && <line x1={value.a.x} y1={value.a.y} x2={end.x} y2={end.y} strokeDasharray={value.b ? undefined : `${6 * px} ${4 * px}`} />}
        <circle cx={value.a.x} cy={value.a.y} r={5 * px} />
        {value.b && <circle cx={value.b.x} cy={value.b.y} r={5 * px} />}
      </g>
    );
  };

  return (
    <svg ref={svgRef} className="cad-overlay" data-role="drawing-tools-overlay" width={width} height={height} overflow="visible">
      {active && (
        <rect
          data-role="drawing-tools-sheet"
          x={-SHEET}
          y={-SHEET}
          width={2 * SHEET}
          height={2 * SHEET}
          fill="transparent"
          style={{ cursor: 'crosshair' }}
          onPointerDown={(e) => {
            if (e.button !== 0) return;
            e.stopPropagation();
            pressed.current = e.pointerId;
            (e.currentTarget as Element).setPointerCapture?.(e.pointerId);
            onPress(toDrawing(e));
          }}
          onPointerMove={(e) => (pressed.current === e.pointerId ? onDrag(toDrawing(e)) : onHover(toDrawing(e)))}
          onPointerUp={(e) => {
            if (pressed.current !== e.pointerId) return;
            pressed.current = null;
            onRelease(toDrawing(e));
          }}
          onPointerCancel={() => {
            pressed.current = null;
          }}
        />
      )}
      {crop && (
        <rect
          data-role="crop-draft"
          x={crop.minX}
          y={crop.minY}
          width={crop.maxX - crop.minX}
          height={crop.maxY - crop.minY}
          fill="rgba(59,130,246,0.1)"
          stroke={CROP_BLUE}
          strokeWidth={2 * px}
          strokeDasharray={`${8 * px} ${4 * px}`}
          pointerEvents="none"
        />
      )}
      {pair(calibration, CALIBRATION_AMBER, 'calibration-draft')}
      {pair(measure, MEASURE_GREEN, 'measure-draft')}
    </svg>
  );
}

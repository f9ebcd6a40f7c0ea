// The tracing layer above the plan's CAD layer: the outline being drawn, the vertex handles of
// the outline being reshaped, the floors' names, and, while a tracing tool or a junction
// placement is armed, the surface that takes the clicks. Without these it lets every press
// through to the CAD layer below.
import { useRef, useState, type PointerEvent as ReactPointerEvent, type ReactNode } from 'react';
import type { XY } from '../cad/geometry';
import type { FloorLabel } from './placeFloorLabels';
import { HALO } from './TracedShape';

export const DRAFT_COLORS = { zone: '#3b82f6', floor: '#facc15' } as const;
const BIG = 1e7;

export interface ShapeEditing {
  points: readonly XY[];
  color: string;
  /** The outline after a vertex drag, stored at release. */
  onMove(points: XY[]): void;
  onRemoveVertex(index: number): void;
  onInsert(point: XY): void;
  snap(point: XY): XY;
}

export interface Pickable {
  key: string;
  points: readonly XY[];
  /** Floors are picked on their outline and inside it, zones on their fill. */
  onPick(): void;
}

interface Props {
  px: number;
  draft: { kind: 'zone' | 'floor'; points: readonly XY[] } | null;
  /** While set, a click anywhere on the plan goes here. */
  onClick: ((point: XY) => void) | null;
  editing: ShapeEditing | null;
  pickables: readonly Pickable[];
  floorLabels: readonly FloorLabel[];
  floorLabelColor: (floorId: string) => string;
  floorLabelSize: number;
  children?: ReactNode;
}

export const toDrawing = (svg: SVGSVGElement | null, clientX: number, clientY: number): XY => {
  const matrix = svg?.getScreenCTM();
  if (!matrix) return { x: clientX, y: clientY };
  const p = new DOMPoint(clientX, clientY).matrixTransform(matrix.inverse());
  return { x: p.x, y: p.y };
};

export function TracingLayer({ px, draft, onClick, editing, pickables, floorLabels, floorLabelColor, floorLabelSize, children }: Props) {
  const svgRef = useRef<SVGSVGElement>(null);
  const [drag, setDrag] = useState<{ pointerId: number; index: number; points: XY[]; moved: boolean } | null>(null);
  const at = (e: { clientX: number; clientY: number }) => toDrawing(svgRef.current, e.clientX, e.clientY);
  // A press on the layer's own shapes is not the start of a pan of the plan.
  const keep = (e: ReactPointerEvent) => e.stopPropagation();

  const shown = drag ? drag.points : editing?.points;
  const draftColor = draft ? DRAFT_COLORS[draft.kind] : '';

  const pressVertex = (e: ReactPointerEvent, index: number) => {
    if (!editing || e.button !== 0) return;
    e.stopPropagation();
    (e.currentTarget as Element).setPointerCapture?.(e.pointerId);
    setDrag({ pointerId: e.pointerId, index, points: [...editing.points], moved: false });
  };
  const moveVertex = (e: ReactPointerEvent) => {
    if (!drag || drag.pointerId !== e.pointerId || !editing) return;
    const p = editing.snap(at(e));
    setDrag({ ...drag, moved: true, points: drag.points.map((q, i) => (i === drag.index ? p : q)) });
  };
  const releaseVertex = (e: ReactPointerEvent) => {
    if (!drag || drag.pointerId !== e.pointerId) return;
    if (drag.moved) editing?.onMove(drag.points);
    setDrag(null);
  };

  return (
    <svg
      ref={svgRef}
      className="tracing-layer"
      data-role="tracing-layer"
      width={1}
      height={1}
      overflow="visible"
      style={{ position: 'absolute', left: 0, top: 0, overflow: 'visible', pointerEvents: 'none' }}
    >
      {floorLabels.map((label) => (
        <text
          key={label.floorId}
          data-role="floor-label"
          x={(label.box.minX + label.box.maxX) / 2}
          y={(label.box.minY + label.box.maxY) / 2}
          textAnchor="middle"
          dominantBaseline="middle"
          fontWeight={700}
          fontSize={floorLabelSize}
          fill={floorLabelColor(label.floorId)}
          style={{ ...HALO, strokeWidth: HALO.strokeWidth * px }}
        >
          {label.text}
        </text>
      ))}
      {children}
      {pickables.map((p) => (
        <polygon
          key={p.key}
          data-role="tracing-pick"
          data-key={p.key}
          points={p.points.map((q) => `${q.x},${q.y}`).join(' ')}
          fill="transparent"
          style={{ pointerEvents: 'all', cursor: 'pointer' }}
          onPointerDown={keep}
          onClick={(e) => {
            e.stopPropagation();
            p.onPick();
          }}
        />
      ))}
      {onClick && (
        <rect
          data-role="tracing-surface"
          x={-BIG}
          y={-BIG}
          width={2 * BIG}
          height={2 * BIG}
          fill="transparent"
          style={{ pointerEvents: 'all', cursor: 'crosshair' }}
          onPointerDown={keep}
          onClick={(e) => onClick(at(e))}
        />
      )}
      {draft && draft.points.length > 0 && (
        <g data-role="outline-draft" data-kind={draft.kind} data-points={draft.points.length} pointerEvents="none">
          {draft.points.length >= 2 && (
            <polyline
              points={[...draft.points, ...(draft.points.length >= 3 ? [draft.points[0]] : [])].map((q) => `${q.x},${q.y}`).join(' ')}
              fill={draft.points.length >= 3 ? draftColor : 'none'}
              fillOpacity={0.12}
              stroke={draftColor}
              strokeWidth={2 * px}
              strokeDasharray={`${6 * px} ${4 * px}`}
            />
          )}
          {draft.points.map((q, i) => (
            <circle key={i} cx={q.x} cy={q.y} r={4 * px} fill={draftColor} />
          ))}
        </g>
      )}
      {editing && shown && (
        <g data-role="shape-editing">
          <polygon
            data-role="shape-fill"
            points={shown.map((q) => `${q.x},${q.y}`).join(' ')}
            fill={editing.color}
            fillOpacity={0.1}
            stroke={editing.color}
            strokeWidth={2 * px}
            style={{ pointerEvents: 'all' }}
            onPointerDown={keep}
            onDoubleClick={(e) => {
              e.stopPropagation();
              editing.onInsert(at(e));
            }}
          />
          {shown.map((q, i) => (
            <circle
              key={i}
              data-role="vertex-handle"
              data-index={i}
              cx={q.x}
              cy={q.y}
              r={5 * px}
              fill="#ffffff"
              stroke={editing.color}
              strokeWidth={2 * px}
              style={{ pointerEvents: 'all', cursor: 'grab' }}
              onPointerDown={(e) => pressVertex(e, i)}
              onPointerMove={moveVertex}
              onPointerUp={releaseVertex}
              onPointerCancel={releaseVertex}
              onDoubleClick={(e) => {
                e.stopPropagation();
                editing.onRemoveVertex(i);
              }}
            />
          ))}
        </g>
      )}
    </svg>
  );
}

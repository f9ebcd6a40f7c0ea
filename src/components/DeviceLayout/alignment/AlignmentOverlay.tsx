// Above the wizard's canvas: the picked reference points on the drawing shown and, in the
// preview, ghosts of where the content will land on the new revision. While a point is awaited
// a left click picks it; the wheel and the middle button still move the view.
import { useRef } from 'react';
import type { Viewport } from '../../Canvas/viewport';
import type { Point } from '../drawing/model';
import type { RevisionAlignmentPlan } from './revisionAlignment';
import type { PointName } from './wizardState';

export const MARKER_COLORS: Record<PointName, string> = { a: '#f59e0b', b: '#f59e0b', a2: '#22c55e', b2: '#22c55e', c: '#a78bfa', c2: '#a78bfa' };
const MARKER_LABELS: Record<PointName, string> = { a: 'A', b: 'B', a2: "A'", b2: "B'", c: 'C', c2: "C'" };
const GHOST = { zone: '#34d399', floor: '#facc15', route: '#38bdf8', junction: '#f97316', device: '#818cf8' };
const DEVICE_GHOST_PX = 20;
const MARKER_PX = 7;

interface Props {
  view: Viewport;
  width: number;
  height: number;
  markers: Array<{ name: PointName; point: Point }>;
  ghosts: RevisionAlignmentPlan | null;
  /** Set while a point is awaited. */
  onPick?: (point: Point) => void;
}

export function AlignmentOverlay({ view, width, height, markers, ghosts, onPick }: Props) {
  const svgRef = useRef<SVGSVGElement>(null);
  const px = 1 / view.scale;
  const toDrawing = (clientX: number, clientY: number): Point | null => {
    const matrix = svgRef.current?.getScreenCTM();
    if (!matrix) return null;
    const p = new DOMPoint(clientX, clientY).matrixTransform(matrix.inverse());
    return { x: p.x, y: p.y };
  };
  const polygon = (points: Point[]) => points.map((p) => `${p.x},${p.y}`).join(' ');
  return (
    <svg
      ref={svgRef}
      className="cad-overlay alignment-overlay"
      data-role="alignment-overlay"
      width={width}
      height={height}
      overflow="visible"
      style={{ cursor: onPick ? 'crosshair' : undefined }}
    >
      {onPick && (
        <rect
          data-role="alignment-pick-area"
          x={-width * 50}
          y={-height * 50}
          width={width * 101}
          height={height * 101}
          fill="transparent"
          // Left presses are the pick's, not the start of a pan.
          onPointerDown={(e) => e.button === 0 && e.stopPropagation()}
          onClick={(e) => {
            const p = toDrawing(e.clientX, e.clientY);
            if (p) onPick(p);
          }}
        />
      )}
      {ghosts && (
        <g data-role="alignment-ghosts" pointerEvents="none" strokeWidth={2 * px} strokeDasharray={`${6 * px} ${4 * px}`}>
          {ghosts.zoneUpdates.map((z) => (
            <polygon key={z.id} data-ghost="zone" points={polygon(z.points)} stroke={GHOST.zone} fill={GHOST.zone} fillOpacity={0.12} />
          ))}
          {ghosts.floorUpdates.map((f) => (
            <polygon key={f.id} data-ghost="floor" points={polygon(f.points)} stroke={GHOST.floor} fill="none" />
          ))}
          {ghosts.routeUpdates.map((r) => (
            <polyline key={r.id} data-ghost="route" points={polygon(r.points)} stroke={GHOST.route} fill="none" />
          ))}
          {ghosts.connectionUpdates.map((c) => (
            <polyline key={c.id} data-ghost="route" points={polygon(c.layoutRoute)} stroke={GHOST.route} fill="none" />
          ))}
          {ghosts.junctionUpdates.flatMap((j) =>
            j.points
              .filter((p) => ghosts.floorUpdates.some((f) => f.id === p.floorId))
              .map((p) => <circle key={`${j.id}:${p.floorId}`} data-ghost="junction" cx={p.x} cy={p.y} r={6 * px} stroke={GHOST.junction} fill="none" strokeDasharray="none" />),
          )}
          {ghosts.deviceUpdates.map((d) => (
            <rect
              key={d.id}
              data-ghost="device"
              data-device-id={d.id}
              x={d.layoutX - (DEVICE_GHOST_PX / 2) * px}
              y={d.layoutY - (DEVICE_GHOST_PX / 2) * px}
              width={DEVICE_GHOST_PX * px}
              height={DEVICE_GHOST_PX * px}
              stroke={GHOST.device}
              fill={GHOST.device}
              fillOpacity={0.25}
              strokeDasharray="none"
            />
          ))}
        </g>
      )}
      <g pointerEvents="none">
        {markers.map(({ name, point }) => (
          <g key={name} data-role="alignment-marker" data-point={name}>
            <circle cx={point.x} cy={point.y} r={MARKER_PX * px} fill={MARKER_COLORS[name]} fillOpacity={0.35} stroke={MARKER_COLORS[name]} strokeWidth={2 * px} />
            <text x={point.x + (MARKER_PX + 3) * px} y={point.y - (MARKER_PX + 3) * px} fontSize={13 * px} fontWeight={700} fill={MARKER_COLORS[name]}>
              {MARKER_LABELS[name]}
            </text>
          </g>
        ))}
      </g>
    </svg>
  );
}

// The plan's cables and shared routes, in drawing units above the CAD layer. Cable lines take the
// pointer with the hand and the route tool (a press selects the cable); handles and the drafting
// surface only with the route tools, so the CAD layer below keeps its own gestures.

import { useState } from 'react';
import type { LayoutRoute } from '../../../project/catalogue/stores';
import type { XY } from '../../../project/records';
import type { DrawnCable } from './layoutCables';
import { insertVertex, moveVertex, removeVertex } from './routeEditing';

const NO_SIGNAL_COLOR = '#64748b';
const SHARED_COLOR = '#475569';
const SHARED_SELECTED = '#94a3b8';
const DRAFT_COLOR = '#f59e0b';
const BIG = 1e7;

export interface RouteLayerProps {
  scale: number;
  cables: DrawnCable[];
  selectedCableId: string | null;
  colorOf(signalType: string): string;
  /** Cable lines take presses (hand and route tools). */
  cablesPickable: boolean;
  /** Route tool: the selected cable's bends are edited. */
  editCable: boolean;
  onSelectCable(id: string): void;
  onCablePath(cable: DrawnCable, path: XY[]): void;
  routes: LayoutRoute[];
  selectedRouteId: string | null;
  /** Shared-route tool without draft: lines select, the selected one is edited. */
  editRoutes: boolean;
  onSelectRoute(id: string): void;
  onRoutePoints(route: LayoutRoute, points: XY[]): void;
  draft: XY[] | null;
  /** Clicks on the plan go to the draft or the automatic tracing. */
  onPlanClick: ((point: XY) => void) | null;
  snap(point: XY): XY;
}

interface Drag {
  key: string;
  index: number;
  path: XY[];
}

const toDrawing = (e: React.PointerEvent | React.MouseEvent): XY => {
  const svg = (e.currentTarget as SVGElement).ownerSVGElement ?? (e.currentTarget as SVGSVGElement);
  const matrix = svg.getScreenCTM();
  if (!matrix) return { x: e.clientX, y: e.clientY };
  const p = new DOMPoint(e.clientX, e.clientY).matrixTransform(matrix.inverse());
  return { x: p.x, y: p.y };
};

const pointsAttr = (path: readonly XY[]) => path.map((p) => `${p.x},${p.y}`).join(' ');

export function RouteLayer(props: RouteLayerProps) {
  const px = 1 / props.scale;
  const [drag, setDrag] = useState<Drag | null>(null);
  const pathOf = (key: string, path: XY[]) => (drag && drag.key === key ? drag.path : path);

  const handles = (key: string, path: XY[], store: (next: XY[]) => void) =>
    path.slice(1, -1).map((p, i) => {
      const index = i + 1;
      return (
        <circle
          key={`${key}-h${index}`}
          data-role="route-handle"
          data-index={index}
          cx={p.x}
          cy={p.y}
          r={5 * px}
          fill="#f8fafc"
          stroke="#0f172a"
          strokeWidth={px}
          pointerEvents="all"
          style={{ cursor: 'grab' }}
          onPointerDown={(e) => {
            if (e.button !== 0) return;
            e.stopPropagation();
            (e.currentTarget as Element).setPointerCapture?.(e.pointerId);
            setDrag({ key, index, path });
          }}
          onPointerMove={(e) => {
            if (!drag || drag.key !== key || drag.index !== index) return;
            setDrag({ ...drag, path: moveVertex(drag.path, index, props.snap(toDrawing(e))) });
          }}
          onPointerUp={() => {
            if (!drag || drag.key !== key) return;
            const moved = drag.path;
            setDrag(null);
            if (moved !== path) store(moved);
          }}
          onDoubleClick={(e) => {
            e.stopPropagation();
            setDrag(null);
            store(removeVertex(path, index));
          }}
        />
      );
    });

  return (
    <svg className="route-layer" data-role="route-layer" width={1} height={1} overflow="visible" style={{ position: 'absolute', left: 0, top: 0, overflow: 'visible', pointerEvents: 'none' }}>
      {props.onPlanClick && (
        <rect
          data-role="route-draft-surface"
          x={-BIG}
          y={-BIG}
          width={2 * BIG}
          height={2 * BIG}
          fill="transparent"
          pointerEvents="all"
          style={{ cursor: 'crosshair' }}
          onPointerDown={(e) => {
            if (e.button !== 0) return;
            e.stopPropagation();
            props.onPlanClick?.(props.snap(toDrawing(e)));
          }}
        />
      )}
      {props.routes.map((route) => {
        const selected = route.id === props.selectedRouteId;
        const key = `route:${route.id}`;
        const path = pathOf(key, route.points);
        return (
          <g key={key} data-role="shared-route" data-route-id={route.id} data-selected={selected ? 'true' : undefined}>
            <polyline
              points={pointsAttr(path)}
              fill="none"
              stroke="transparent"
              strokeWidth={14 * px}
              pointerEvents={props.editRoutes ? 'stroke' : 'none'}
              onPointerDown={(e) => {
                if (e.button !== 0) return;
                e.stopPropagation();
                props.onSelectRoute(route.id);
              }}
              onDoubleClick={(e) => {
                e.stopPropagation();
                props.onRoutePoints(route, insertVertex(route.points, props.snap(toDrawing(e))));
              }}
            />
            <polyline
              points={pointsAttr(path)}
              fill="none"
              pointerEvents="none"
              stroke={selected ? SHARED_SELECTED : SHARED_COLOR}
              strokeWidth={(selected ? 3 : 2) * px}
              strokeDasharray={`${6 * px} ${4 * px}`}
            />
            {selected && props.editRoutes && handles(key, route.points, (next) => props.onRoutePoints(route, next))}
          </g>
        );
      })}
      {props.cables.map((drawn) => {
        const selected = drawn.cable.id === props.selectedCableId;
        const key = `cable:${drawn.cable.id}`;
        const path = pathOf(key, drawn.path);
        return (
          <g key={key} data-role="layout-cable" data-cable-id={drawn.cable.id} data-selected={selected ? 'true' : undefined}>
            <polyline
              points={pointsAttr(path)}
              fill="none"
              stroke="transparent"
              strokeWidth={14 * px}
              pointerEvents={props.cablesPickable ? 'stroke' : 'none'}
              style={{ cursor: 'pointer' }}
              onPointerDown={(e) => {
                if (e.button !== 0) return;
                e.stopPropagation();
                props.onSelectCable(drawn.cable.id);
              }}
              onDoubleClick={(e) => {
                if (!props.editCable || !selected) return;
                e.stopPropagation();
                props.onCablePath(drawn, insertVertex(drawn.path, props.snap(toDrawing(e))));
              }}
            />
            <polyline points={pointsAttr(path)} fill="none" pointerEvents="none" stroke={props.colorOf(drawn.cable.type) || NO_SIGNAL_COLOR} strokeWidth={(selected ? 3 : 2) * px} />
            {selected && props.editCable && handles(key, drawn.path, (next) => props.onCablePath(drawn, next))}
          </g>
        );
      })}
      {props.draft && props.draft.length > 0 && (
        <g data-role="route-draft" pointerEvents="none">
          <polyline points={pointsAttr(props.draft)} fill="none" stroke={DRAFT_COLOR} strokeWidth={2 * px} strokeDasharray={`${6 * px} ${4 * px}`} />
          {props.draft.map((p, i) => (
            <circle key={i} cx={p.x} cy={p.y} r={3 * px} fill={DRAFT_COLOR} />
          ))}
        </g>
      )}
    </svg>
  );
}

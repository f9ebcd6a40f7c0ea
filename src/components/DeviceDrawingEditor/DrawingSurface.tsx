// The drawing editor's surface: the face with its body, elements and ports, a transparent band over
// each element to pick it, the amber outline of the selection, and the pointer gestures (select,
// drag, pan, wheel zoom). Positions are canvas units with the face at (0, 0).
import { useEffect, useMemo, useRef, useState, type PointerEvent as ReactPointerEvent, type WheelEvent as ReactWheelEvent } from 'react';
import { translate } from '../../i18n';
import { usePortTypes } from '../../library/portTypes';
import type { Port } from '../../library/types';
import { wheelZoomFactor } from '../Canvas/viewport';
import { DrawingElements } from '../DeviceFace/DrawingElements';
import { drawingBodyStyle, finiteOr, type DrawingElement } from '../../typeEditor/drawingModel';
import { contentExtent, fittedView, keepInWorkspace, SURFACE_WIDTH, surfaceHeight, workspaceBounds, zoomLimits, zoomPercent, zoomViewAbout, type ViewBox } from '../../typeEditor/drawingCanvas';
import { elementBounds, isBoxElement } from '../../typeEditor/elementGeometry';
import { elementHandles, type HandleRef } from '../../typeEditor/elementHandles';
import { boxFromDrag, isDrawnBoxLargeEnough, type FaceBox } from '../../typeEditor/drawRectangle';
import { addDraftPoint, closesDraft, type FacePoint } from '../../typeEditor/drawPolyline';
import type { DrawingEditing } from './useDrawingEditing';

const AMBER = '#fbbf24';
const CLOSING_GREEN = '#22c55e';
const ZOOM_STEP = 1.25;
const DRAG_THRESHOLD_PX: Record<string, number> = { mouse: 3, pen: 4, touch: 8 };
const PAN_THRESHOLD_PX = 3;

interface Props {
  editing: DrawingEditing;
  W: number;
  H: number;
  color: string;
  ports: ReadonlyArray<Port>;
  textScale: number;
  /** The face in millimetres, for square boxes and axis snapping with Shift. */
  faceMm: { width: number; height: number };
  /** "Disegna rettangolo": a drag on the surface spans a new rectangle instead of selecting. */
  drawRect?: boolean;
  onRectDrawn?: (box: FaceBox | null) => void;
  /** "Disegna polilinea": clicks add points to the draft until it is finished, open or closed. */
  polyline?: { points: ReadonlyArray<FacePoint>; onPoints: (points: ReadonlyArray<FacePoint>) => void; onFinish: (closed: boolean) => void } | null;
}

/** What a move needs of a pointer event; Shift pressed or released during a drag replays the last one. */
interface PointerSample {
  clientX: number;
  clientY: number;
  shiftKey: boolean;
  pointerType: string;
}

/** A finger or a stylus on a touch screen: hit areas grow so that small handles can be caught. */
function useCoarsePointer(): boolean {
  const query = typeof window !== 'undefined' && typeof window.matchMedia === 'function' ? window.matchMedia('(pointer: coarse)') : null;
  const [coarse, setCoarse] = useState(() => query?.matches === true);
  useEffect(() => {
    if (!query) return;
    const onChange = () => setCoarse(query.matches);
    query.addEventListener?.('change', onChange);
    return () => query.removeEventListener?.('change', onChange);
  }, [query?.media]);
  return coarse;
}

type Gesture =
  | { kind: 'element'; startX: number; startY: number; dragging: boolean; movable: boolean }
  | { kind: 'pan'; startX: number; startY: number; view: ViewBox; moved: boolean }
  // The handle keeps its offset from the pointer so that it does not jump when grabbed off-centre.
  | { kind: 'handle'; id: string; ref: HandleRef; offsetX: number; offsetY: number }
  | { kind: 'rect'; start: { x: number; y: number } };

export function DrawingSurface({ editing, W, H, color, ports, textScale, faceMm, drawRect = false, onRectDrawn, polyline = null }: Props) {
  const [rectDraft, setRectDraft] = useState<FaceBox | null>(null);
  const [hover, setHover] = useState<FacePoint | null>(null);
  const coarse = useCoarsePointer();
  const lastPointer = useRef<PointerSample | null>(null);
  const portTypes = usePortTypes();
  const svgRef = useRef<SVGSVGElement>(null);
  const surfaceH = surfaceHeight(W, H);
  const widthToHeight = SURFACE_WIDTH / surfaceH;
  const extent = useMemo(() => contentExtent(editing.elements, W, H), [editing.elements, W, H]);
  const workspace = useMemo(() => workspaceBounds(W, H, extent), [W, H, extent]);
  // The fitted view is taken from the drawing as it was opened, so that moving elements does not jump the view.
  const [fitted] = useState(() => fittedView(W, H, extent, widthToHeight));
  const limits = zoomLimits(fitted, workspace);
  const [ownView, setOwnView] = useState<ViewBox | null>(null);
  const view = ownView ?? fitted;
  const gesture = useRef<Gesture | null>(null);
  const body = { ...drawingBodyStyle(null, color), ...(editing.bodyStyle ?? {}) };

  /** Canvas units per screen pixel. */
  const unitsPerPixel = () => {
    const width = svgRef.current?.getBoundingClientRect().width || SURFACE_WIDTH;
    return view.w / width;
  };
  const canvasPoint = (clientX: number, clientY: number) => {
    const rect = svgRef.current?.getBoundingClientRect();
    const m = unitsPerPixel();
    return { x: view.x + (clientX - (rect?.left ?? 0)) * m, y: view.y + (clientY - (rect?.top ?? 0)) * m };
  };
  const m = view.w / SURFACE_WIDTH;

  const pressElement = (event: ReactPointerEvent, el: DrawingElement) => {
    event.stopPropagation();
    if (event.button !== 0) return;
    const keep = !event.shiftKey && editing.selection.includes(el.id);
    if (!keep) editing.select(el.id, event.shiftKey);
    const movable = !event.shiftKey && el.kind !== 'line' && el.kind !== 'polyline';
    gesture.current = { kind: 'element', startX: event.clientX, startY: event.clientY, dragging: false, movable };
    (event.target as Element).setPointerCapture?.(event.pointerId);
  };
  const pressHandle = (event: ReactPointerEvent, id: string, handle: { ref: HandleRef; x: number; y: number }) => {
    event.stopPropagation();
    if (event.button !== 0) return;
    const at = canvasPoint(event.clientX, event.clientY);
    gesture.current = { kind: 'handle', id, ref: handle.ref, offsetX: handle.x - at.x, offsetY: handle.y - at.y };
    editing.beginDrag();
    (event.target as Element).setPointerCapture?.(event.pointerId);
  };
  const facePoint = (event: { clientX: number; clientY: number }) => {
    const at = canvasPoint(event.clientX, event.clientY);
    return { x: at.x / W, y: at.y / H };
  };
  const pressForRect = (event: ReactPointerEvent) => {
    if (!drawRect || event.button !== 0) return;
    event.stopPropagation();
    event.preventDefault();
    const start = facePoint(event);
    gesture.current = { kind: 'rect', start };
    setRectDraft(boxFromDrag(start, start, faceMm.width, faceMm.height));
    (event.target as Element).setPointerCapture?.(event.pointerId);
  };
  const pressForPolyline = (event: ReactPointerEvent) => {
    if (!polyline || event.button !== 0) return;
    event.stopPropagation();
    event.preventDefault();
    const at = facePoint(event);
    const m = unitsPerPixel();
    if (closesDraft(polyline.points, at, W, H, m)) polyline.onFinish(true);
    else polyline.onPoints(addDraftPoint(polyline.points, at, W, H, m));
  };
  const pressBackground = (event: ReactPointerEvent) => {
    if (event.button !== 0 && event.button !== 1) return;
    gesture.current = { kind: 'pan', startX: event.clientX, startY: event.clientY, view, moved: false };
    (event.target as Element).setPointerCapture?.(event.pointerId);
  };
  const move = (event: PointerSample) => {
    lastPointer.current = { clientX: event.clientX, clientY: event.clientY, shiftKey: event.shiftKey, pointerType: event.pointerType };
    if (polyline) setHover(facePoint(event));
    const g = gesture.current;
    if (!g) return;
    if (g.kind === 'rect') {
      setRectDraft(boxFromDrag(g.start, facePoint(event), faceMm.width, faceMm.height, event.shiftKey));
      return;
    }
    if (g.kind === 'handle') {
      const at = canvasPoint(event.clientX, event.clientY);
      editing.dragHandleTo(g.id, g.ref, { x: at.x + g.offsetX, y: at.y + g.offsetY }, { W, H, faceMm, shift: event.shiftKey, textScale });
      return;
    }
    const dxPx = event.clientX - g.startX;
    const dyPx = event.clientY - g.startY;
    const far = Math.hypot(dxPx, dyPx);
    const k = unitsPerPixel();
    if (g.kind === 'element') {
      if (!g.movable) return;
      if (!g.dragging) {
        if (far <= (DRAG_THRESHOLD_PX[event.pointerType] ?? 3)) return;
        g.dragging = true;
        editing.beginDrag();
      }
      editing.dragBy((dxPx * k) / W, (dyPx * k) / H);
      return;
    }
    if (!g.moved && far <= PAN_THRESHOLD_PX) return;
    g.moved = true;
    setOwnView(keepInWorkspace({ ...g.view, x: g.view.x - dxPx * k, y: g.view.y - dyPx * k }, workspace));
  };
  // Shift pressed or released while a handle or a new rectangle is dragged takes effect at once.
  const moveRef = useRef(move);
  moveRef.current = move;
  useEffect(() => {
    const onShift = (event: KeyboardEvent) => {
      const g = gesture.current;
      const last = lastPointer.current;
      if (event.key !== 'Shift' || !last || !g || (g.kind !== 'handle' && g.kind !== 'rect')) return;
      moveRef.current({ ...last, shiftKey: event.type === 'keydown' });
    };
    window.addEventListener('keydown', onShift);
    window.addEventListener('keyup', onShift);
    return () => {
      window.removeEventListener('keydown', onShift);
      window.removeEventListener('keyup', onShift);
    };
  }, []);
  const release = (event: ReactPointerEvent) => {
    const g = gesture.current;
    gesture.current = null;
    if (!g) return;
    if (g.kind === 'rect') {
      setRectDraft(null);
      // Escape during the drag left the mode: nothing is created.
      if (!drawRect) return;
      const box = boxFromDrag(g.start, facePoint(event), faceMm.width, faceMm.height, event.shiftKey);
      onRectDrawn?.(isDrawnBoxLargeEnough(box, W, H) ? box : null);
      return;
    }
    if ((g.kind === 'element' && g.dragging) || g.kind === 'handle') editing.endDrag();
    if (g.kind === 'pan' && !g.moved) editing.setSelection([]);
  };
  const wheel = (event: ReactWheelEvent) => {
    const factor = wheelZoomFactor(event);
    if (factor === 1) return;
    setOwnView(zoomViewAbout(view, factor, canvasPoint(event.clientX, event.clientY), limits, workspace));
  };
  const zoomStep = (factor: number) => setOwnView(zoomViewAbout(view, factor, { x: view.x + view.w / 2, y: view.y + view.h / 2 }, limits, workspace));

  const portById = new Map(ports.map((p) => [p.id, p]));
  const selected = new Set(editing.selection);
  const hitWidth = (coarse ? 22 : 12) * m;
  const hitRadius = (coarse ? 14 : 8) * m;
  const draftPath = polyline && polyline.points.length > 0 ? [...polyline.points, ...(hover ? [hover] : [])].map((p, i) => `${i === 0 ? 'M' : 'L'} ${p.x * W} ${p.y * H}`).join(' ') : null;
  const closing = !!polyline && !!hover && closesDraft(polyline.points, hover, W, H, m);

  return (
    <div className="drawing-surface">
      <div className="drawing-surface__zoom">
        <button type="button" className="button button--small" aria-label={translate('Riduci')} disabled={view.w >= limits.max - 1e-9} onClick={() => zoomStep(1 / ZOOM_STEP)}>
          −
        </button>
        <span data-role="zoom-percent">{zoomPercent(limits, view)}%</span>
        <button type="button" className="button button--small" aria-label={translate('Ingrandisci')} disabled={view.w <= limits.min + 1e-9} onClick={() => zoomStep(ZOOM_STEP)}>
          +
        </button>
        {ownView && (
          <button type="button" className="button button--small" onClick={() => setOwnView(null)}>
            {translate('Adatta')}
          </button>
        )}
      </div>
      <svg
        ref={svgRef}
        className="drawing-surface__svg"
        width={SURFACE_WIDTH}
        height={surfaceH}
        viewBox={`${view.x} ${view.y} ${view.w} ${view.h}`}
        data-role="drawing-surface"
        onPointerDownCapture={(event) => {
          pressForRect(event);
          pressForPolyline(event);
        }}
        onDoubleClick={() => polyline?.onFinish(false)}
        onPointerLeave={() => setHover(null)}
        onPointerMove={move}
        onPointerUp={release}
        onPointerCancel={release}
        onWheel={wheel}
      >
        <rect x={workspace.x1} y={workspace.y1} width={workspace.x2 - workspace.x1} height={workspace.y2 - workspace.y1} fill="transparent" data-role="workspace" onPointerDown={pressBackground} />
        <rect
          x={0}
          y={0}
          width={W}
          height={H}
          rx={finiteOr(body.rx, 0) * H}
          fill={body.fill === 'none' ? 'transparent' : body.fill}
          stroke={body.stroke === 'none' ? 'none' : body.stroke}
          strokeWidth={Math.max(0.5, finiteOr(body.strokeWidth, 0.01) * H)}
          data-role="face-body"
          onPointerDown={(e) => {
            e.stopPropagation();
            if (e.button === 0) editing.setSelection([]);
          }}
        />
        <DrawingElements elements={editing.elements} ports={ports} portTypes={portTypes} x={0} y={0} w={W} h={H} backgroundColor={body.fill} textScale={textScale} />
        {editing.elements.map((el) => {
          if (el.kind === 'port' && !portById.has(el.portId)) return null;
          const b = elementBounds(el);
          const common = { 'data-element-id': el.id, 'data-kind': el.kind, 'data-selected': selected.has(el.id) ? 'true' : undefined, onPointerDown: (e: ReactPointerEvent) => pressElement(e, el), style: { cursor: 'pointer' } };
          const outline = selected.has(el.id) ? { stroke: AMBER, strokeWidth: 1.5, vectorEffect: 'non-scaling-stroke' as const } : { stroke: 'transparent' };
          if (el.kind === 'line') return <line key={el.id} {...common} x1={el.x1 * W} y1={el.y1 * H} x2={el.x2 * W} y2={el.y2 * H} stroke={selected.has(el.id) ? AMBER : 'transparent'} strokeWidth={hitWidth} strokeOpacity={selected.has(el.id) ? 0.35 : 0} pointerEvents="stroke" />;
          if (el.kind === 'polyline') {
            const d = el.points.map((p, i) => `${i === 0 ? 'M' : 'L'} ${p.x * W} ${p.y * H}`).join(' ') + (el.closed ? ' Z' : '');
            return <path key={el.id} {...common} d={d} fill="none" stroke={selected.has(el.id) ? AMBER : 'transparent'} strokeWidth={hitWidth} strokeOpacity={selected.has(el.id) ? 0.35 : 0} pointerEvents="stroke" />;
          }
          if (isBoxElement(el)) return <rect key={el.id} {...common} x={b.x1 * W} y={b.y1 * H} width={(b.x2 - b.x1) * W} height={(b.y2 - b.y1) * H} fill="transparent" {...outline} />;
          const radius = el.kind === 'led' ? finiteOr(el.size, 0.08) * H : el.kind === 'circle' ? finiteOr(el.r, 0.1) * H : 8 * m;
          return <circle key={el.id} {...common} cx={b.x1 * W} cy={b.y1 * H} r={Math.max(radius, hitRadius)} fill="transparent" {...outline} />;
        })}
        {editing.selection.length === 1 &&
          editing.elements
            .filter((el) => el.id === editing.selection[0])
            .flatMap((el) =>
              elementHandles(el, W, H, textScale).map((handle, i) => (
                <g key={`handle-${el.id}-${i}`} data-role="element-handle" data-handle={handle.ref.kind} onPointerDown={(e) => pressHandle(e, el.id, handle)} style={{ cursor: 'nwse-resize' }}>
                  <circle cx={handle.x} cy={handle.y} r={hitRadius} fill="transparent" />
                  {isBoxElement(el) ? (
                    <rect x={handle.x - 3.5 * m} y={handle.y - 3.5 * m} width={7 * m} height={7 * m} fill={AMBER} />
                  ) : (
                    <circle cx={handle.x} cy={handle.y} r={3.5 * m} fill={AMBER} />
                  )}
                </g>
              )),
            )}
        {rectDraft && <rect x={rectDraft.x * W} y={rectDraft.y * H} width={rectDraft.w * W} height={rectDraft.h * H} fill="none" stroke={AMBER} strokeDasharray="4 3" vectorEffect="non-scaling-stroke" data-role="rect-draft" pointerEvents="none" />}
        {polyline && (
          <g data-role="polyline-draft" pointerEvents="none">
            {draftPath && <path d={draftPath} fill="none" stroke={AMBER} strokeDasharray="4 3" vectorEffect="non-scaling-stroke" />}
            {polyline.points.map((p, i) => (
              <circle key={i} cx={p.x * W} cy={p.y * H} r={3 * m} fill={AMBER} />
            ))}
            {closing && <circle cx={polyline.points[0].x * W} cy={polyline.points[0].y * H} r={9 * m} fill="none" stroke={CLOSING_GREEN} strokeWidth={2} vectorEffect="non-scaling-stroke" data-role="polyline-closing-ring" />}
          </g>
        )}
        {editing.elements.map((el) => {
          if (el.kind !== 'port') return null;
          const port = portById.get(el.portId);
          if (!port) return null;
          // Ports in the upper half carry their label underneath, the others above.
          const under = el.y < 0.5;
          return (
            <text key={`label-${el.id}`} x={el.x * W} y={el.y * H + (under ? 14 * m : -6 * m)} fontSize={10 * m} textAnchor="middle" fill="#e2e8f0" pointerEvents="none" data-role="port-label">
              {port.label || port.id}
            </text>
          );
        })}
      </svg>
    </div>
  );
}

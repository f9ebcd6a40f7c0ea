// The editable layer of a plan, in drawing units above the drawing: the grid, the items, the
// selection with its rotation handle, the snap guides, the dimension draft, and the pointer
// gestures that move, turn, measure and pick.

import { useEffect, useRef, useState } from 'react';
import { translate } from '../../../i18n';
import { dimensionGeometry, dimensionKindForPoint, dimensionLabel, dimensionOffsetForPoint, normalizeDimension, type LayoutDimension } from '../../../project/catalogue/dimensions';
import { AREA_DRAG_PX, type EntityPicker } from '../geometry/useEntityPicker';
import { drawOrder } from '../placement/drawOrder';
import { PlacedItemShape } from '../placement/PlacedItemShape';
import { gridLines } from '../snap/gridLines';
import { gridSnapProvider, keyPointSnapProvider, objectSnapProvider, type SnapGuide, type SnapProvider } from '../snap/providers';
import { snapAngle, snapBounds, snapPoint } from '../snap/snap';
import { SharedRouteCadShape } from '../routes/SharedRouteCadShape';
import type { CadItem } from './cadItems';
import { boxCentre, geometryBounds, normalizeRotation, rotatePoint, unionRects, type Rect, type XY } from './geometry';
import type { CadEditController } from './useCadEditController';
import { isTracedKind, TracedShape } from '../tracing/TracedShape';
import { useViewTypography } from '../../Typography/TypographyPanel';
import type { ResolvedRole } from '../../Typography/viewTypography';

export type CadTool = 'pan' | 'select' | 'dimension';

const SELECTED_OUTLINE = '#22d3ee';
const GUIDE_COLOR = '#f472b6';
const GRID_COLOR = '#64748b';
const DIMENSION_COLOR = '#f59e0b';
const DIMENSION_SELECTED = '#facc15';
const HANDLE_OFFSET_PX = 22;

interface Props {
  controller: CadEditController;
  tool: CadTool;
  scale: number;
  drawingWidth: number;
  drawingHeight: number;
  visible: Rect;
  /** Finds the plan's entities under a click or in a box, and reports them to the page. */
  picker: EntityPicker;
  onCursor(point: XY | null): void;
  onDimensionStage(stage: 0 | 1 | 2): void;
  beginGesture(): void;
  endGesture(): void;
  /** A device's size from its resize handles, in drawing units (stored in millimetres when calibrated). */
  resizeDevice(id: string, width: number, height: number): void;
}

const MIN_DEVICE_SIZE = 30;
const RESIZE_HANDLE_OFFSET = 6;
type ResizeHandle = 'right' | 'bottom' | 'corner';

type Gesture =
  | { kind: 'move'; id: number; start: XY; group: CadItem[]; bounds: Rect; providers: SnapProvider[]; gestureId: string }
  | { kind: 'rotate'; id: number; item: CadItem; gestureId: string }
  | { kind: 'area'; id: number; start: XY; screenStart: XY; toggle: boolean }
  | { kind: 'resize'; id: number; item: CadItem; handle: ResizeHandle };

export function CadOverlay(props: Props) {
  const { controller, tool, scale, drawingWidth, drawingHeight, visible, picker } = props;
  const svgRef = useRef<SVGSVGElement>(null);
  const typography = useViewTypography('deviceLayout');
  const gesture = useRef<Gesture | null>(null);
  const [guides, setGuides] = useState<SnapGuide[]>([]);
  const [area, setArea] = useState<Rect | null>(null);
  const [angleReadout, setAngleReadout] = useState<number | null>(null);
  const [draft, setDraft] = useState<{ a: XY; b: XY | null; pointer: XY } | null>(null);
  const px = 1 / scale;
  const { settings } = controller;

  const toDrawing = (clientX: number, clientY: number): XY => {
    const matrix = svgRef.current?.getScreenCTM();
    if (!matrix) return { x: clientX, y: clientY };
    const p = new DOMPoint(clientX, clientY).matrixTransform(matrix.inverse());
    return { x: p.x, y: p.y };
  };

  const tolerance = settings.snapTolerancePx / scale;
  const providersFor = (targets: CadItem[]): SnapProvider[] => {
    if (!settings.snapEnabled) return [];
    const out: SnapProvider[] = [];
    if (settings.snapGrid) out.push(gridSnapProvider(controller.step));
    if (settings.snapObjects) out.push(objectSnapProvider(targets));
    if (settings.snapKeyPoints) out.push(keyPointSnapProvider(targets));
    return out;
  };
  const snapped = (p: XY, excluded: ReadonlySet<string>) => {
    if (!settings.snapEnabled) return { point: p, guides: [] as SnapGuide[] };
    const targets = controller.items.filter((i) => !excluded.has(i.key));
    const s = snapPoint(p, targets, providersFor(targets), tolerance, { keyPoints: settings.snapKeyPoints, intersections: settings.snapIntersections });
    return { point: { x: s.x, y: s.y }, guides: s.guides };
  };

  // The cursor read-out follows the pointer over the whole canvas.
  useEffect(() => {
    const root = svgRef.current?.closest('[data-role="drawing-canvas"]');
    if (!root) return;
    const onMove = (e: Event) => props.onCursor(toDrawing((e as PointerEvent).clientX, (e as PointerEvent).clientY));
    const onLeave = () => props.onCursor(null);
    root.addEventListener('pointermove', onMove);
    root.addEventListener('pointerleave', onLeave);
    return () => {
      root.removeEventListener('pointermove', onMove);
      root.removeEventListener('pointerleave', onLeave);
    };
  });

  // Escape abandons a dimension draft; leaving the tool does too.
  useEffect(() => {
    if (tool !== 'dimension') setDraft(null);
  }, [tool]);
  useEffect(() => {
    props.onDimensionStage(!draft ? 0 : draft.b ? 2 : 1);
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [draft?.b, !!draft]);
  useEffect(() => {
    if (!draft) return;
    const onKey = (e: KeyboardEvent) => {
      if (e.key !== 'Escape') return;
      e.stopImmediatePropagation();
      setDraft(null);
    };
    window.addEventListener('keydown', onKey, { capture: true });
    return () => window.removeEventListener('keydown', onKey, { capture: true });
  }, [draft]);

  const capture = (e: React.PointerEvent) => (e.currentTarget as Element).setPointerCapture?.(e.pointerId);

  const pressItem = (e: React.PointerEvent, item: CadItem) => {
    if (e.button !== 0 || tool === 'dimension') return;
    // A finger on a device that is not selected yet selects it and pans: a plan full of devices
    // must stay movable by touch, so only a selected device is dragged.
    if (e.pointerType === 'touch' && tool === 'pan' && item.kind === 'device' && !controller.selection.includes(item.key)) {
      controller.selectKey(item.key, false);
      return;
    }
    e.stopPropagation();
    if (e.shiftKey || e.ctrlKey || e.metaKey) {
      controller.selectKey(item.key, true);
      return;
    }
    const selected = controller.selection.includes(item.key);
    let group: CadItem[];
    if (!selected) {
      controller.selectKey(item.key, false);
      group = item.caps.has('move') ? [item] : [];
    } else {
      group = controller.selectedItems.filter((i) => i.caps.has('move'));
    }
    if (group.length === 0) return;
    capture(e);
    props.beginGesture();
    // What the group may snap to is fixed for the whole drag: gathered once, not on every move.
    const moving = new Set(group.map((i) => i.key));
    gesture.current = {
      kind: 'move',
      id: e.pointerId,
      start: toDrawing(e.clientX, e.clientY),
      group,
      bounds: unionRects(group.map((i) => geometryBounds(i.geometry)))!,
      providers: providersFor(controller.items.filter((i) => !moving.has(i.key))),
      gestureId: `cad:${Date.now()}`,
    };
  };

  const pressRotation = (e: React.PointerEvent, item: CadItem) => {
    if (e.button !== 0) return;
    e.stopPropagation();
    capture(e);
    props.beginGesture();
    gesture.current = { kind: 'rotate', id: e.pointerId, item, gestureId: `rot:${Date.now()}` };
  };

  const pressResize = (e: React.PointerEvent, item: CadItem, handle: ResizeHandle) => {
    if (e.button !== 0) return;
    e.stopPropagation();
    capture(e);
    props.beginGesture();
    gesture.current = { kind: 'resize', id: e.pointerId, item, handle };
  };

  const pressBackground = (e: React.PointerEvent) => {
    if (e.button !== 0) return;
    e.stopPropagation();
    const p = toDrawing(e.clientX, e.clientY);
    if (tool === 'dimension') {
      const s = snapped(p, new Set()).point;
      if (!draft) setDraft({ a: s, b: null, pointer: s });
      else if (!draft.b) setDraft({ ...draft, b: s, pointer: s });
      else {
        const forced = settings.dimensionKind === '' ? undefined : settings.dimensionKind;
        const kind = dimensionKindForPoint(draft.a, draft.b, p, forced);
        const probe = normalizeDimension({ id: 'draft', a: draft.a, b: draft.b, kind })!;
        controller.createDimension({ kind, a: draft.a, b: draft.b, offset: dimensionOffsetForPoint(probe, p), unit: settings.dimensionUnit, precision: settings.dimensionPrecision, text: null });
        setDraft(null);
      }
      return;
    }
    capture(e);
    gesture.current = { kind: 'area', id: e.pointerId, start: p, screenStart: { x: e.clientX, y: e.clientY }, toggle: e.shiftKey };
  };

  const onPointerMove = (e: React.PointerEvent) => {
    const g = gesture.current;
    const p = toDrawing(e.clientX, e.clientY);
    if (!g) {
      if (draft) setDraft({ ...draft, pointer: draft.b ? p : snapped(p, new Set()).point });
      return;
    }
    if (g.id !== e.pointerId) return;
    if (g.kind === 'move') {
      let dx = p.x - g.start.x;
      let dy = p.y - g.start.y;
      const s = snapBounds(dx, dy, g.bounds, g.providers, tolerance);
      dx = s.dx;
      dy = s.dy;
      setGuides(s.guides);
      controller.moveFrom(g.group, dx, dy, g.gestureId);
    } else if (g.kind === 'rotate') {
      const box = g.item.geometry.kind === 'box' ? g.item.geometry : null;
      if (!box) return;
      const c = boxCentre(box);
      let angle = normalizeRotation((Math.atan2(p.y - c.y, p.x - c.x) * 180) / Math.PI + 90);
      if (!e.altKey && settings.snapEnabled) angle = snapAngle(angle, settings.angleStep).angle;
      angle = Math.round(angle * 100) / 100;
      setAngleReadout(angle);
      controller.setGeometry(g.item.key, { ...box, rotation: angle }, g.gestureId);
    } else if (g.kind === 'resize') {
      const box = g.item.geometry.kind === 'box' ? g.item.geometry : null;
      if (!box) return;
      const s = snapped(p, new Set([g.item.key]));
      setGuides(s.guides);
      // The pointer in the device's own coordinates: unturned about its centre, from its corner.
      const local = rotatePoint(s.point, boxCentre(box), -box.rotation);
      const size = (v: number) => Math.max(MIN_DEVICE_SIZE, Math.round(v));
      const width = g.handle === 'bottom' ? box.width : size(local.x - box.x);
      const height = g.handle === 'right' ? box.height : size(local.y - box.y);
      props.resizeDevice(g.item.id, width, height);
    } else {
      setArea({ minX: Math.min(g.start.x, p.x), minY: Math.min(g.start.y, p.y), maxX: Math.max(g.start.x, p.x), maxY: Math.max(g.start.y, p.y) });
    }
  };

  const onPointerUp = (e: React.PointerEvent) => {
    const g = gesture.current;
    if (!g || g.id !== e.pointerId) return;
    gesture.current = null;
    setGuides([]);
    setAngleReadout(null);
    if (g.kind !== 'area') {
      props.endGesture();
      return;
    }
    setArea(null);
    const p = toDrawing(e.clientX, e.clientY);
    const moved = Math.hypot(e.clientX - g.screenStart.x, e.clientY - g.screenStart.y) >= AREA_DRAG_PX;
    if (!moved) {
      picker.pickAt(p.x, p.y, scale, g.toggle);
      if (!g.toggle) controller.clear();
      return;
    }
    const rect = { minX: Math.min(g.start.x, p.x), minY: Math.min(g.start.y, p.y), maxX: Math.max(g.start.x, p.x), maxY: Math.max(g.start.y, p.y) };
    // Left to right picks what lies inside; right to left also what is crossed.
    const crossing = e.clientX < g.screenStart.x;
    picker.selectArea(rect, crossing ? 'crossing' : 'window', g.toggle);
    controller.areaSelect(rect, crossing ? 'crossing' : 'window', g.toggle);
  };

  const grid = settings.gridVisible && controller.step > 0 ? gridLines(visible, controller.step) : null;
  const selected = new Set(controller.selection);
  // The project's selected device is the last device selected; the others are multi-selected.
  const primaryKey = [...controller.selection].reverse().find((k) => k.startsWith('device:')) ?? null;
  const single = controller.selectedItems.length === 1 ? controller.selectedItems[0] : null;
  const resizable = tool === 'pan' && single?.kind === 'device' && single.geometry.kind === 'box' ? single : null;
  const handleItem = single && single.geometry.kind === 'box' && single.caps.has('rotate') ? single : null;
  const big = 1e7;

  return (
    <svg
      ref={svgRef}
      className="cad-overlay"
      data-role="cad-overlay"
      width={drawingWidth}
      height={drawingHeight}
      overflow="visible"
      onPointerMove={onPointerMove}
      onPointerUp={onPointerUp}
      onPointerCancel={onPointerUp}
    >
      {grid && (
        <g data-role="cad-grid" data-step={grid.step} pointerEvents="none" stroke={GRID_COLOR} strokeWidth={px}>
          {grid.xs.map((l) => (
            <line key={`x${l.value}`} x1={l.value} x2={l.value} y1={visible.minY} y2={visible.maxY} strokeOpacity={l.major ? 0.45 : 0.18} />
          ))}
          {grid.ys.map((l) => (
            <line key={`y${l.value}`} y1={l.value} y2={l.value} x1={visible.minX} x2={visible.maxX} strokeOpacity={l.major ? 0.45 : 0.18} />
          ))}
        </g>
      )}
      {tool !== 'pan' && <rect data-role="cad-background" x={-big} y={-big} width={2 * big} height={2 * big} fill="transparent" onPointerDown={pressBackground} />}
      {drawOrder(controller.items).map((item) =>
        item.kind === 'device' || item.kind === 'rack' ? (
          <PlacedItemShape key={item.key} item={item} px={px} selected={selected.has(item.key)} primary={item.key === primaryKey} onPointerDown={(e) => pressItem(e, item)} />
        ) : (
          <ItemShape key={item.key} item={item} px={px} selected={selected.has(item.key)} mmPerUnit={controller.mmPerUnit} typography={typography} onPointerDown={(e) => pressItem(e, item)} />
        ),
      )}
      {controller.selectedItems
        .filter((i) => i.kind !== 'device' && i.kind !== 'dimension')
        .map((i) => {
          const b = geometryBounds(i.geometry);
          return <rect key={`sel-${i.key}`} pointerEvents="none" x={b.minX - 4 * px} y={b.minY - 4 * px} width={b.maxX - b.minX + 8 * px} height={b.maxY - b.minY + 8 * px} fill="none" stroke={SELECTED_OUTLINE} strokeWidth={px} strokeDasharray={`${4 * px} ${3 * px}`} />;
        })}
      {handleItem && handleItem.geometry.kind === 'box' && (() => {
        const box = handleItem.geometry;
        const c = boxCentre(box);
        const top = rotatePoint({ x: c.x, y: box.y }, c, box.rotation);
        const handle = rotatePoint({ x: c.x, y: box.y - HANDLE_OFFSET_PX * px }, c, box.rotation);
        return (
          <g data-role="cad-rotation-handle">
            <line x1={top.x} y1={top.y} x2={handle.x} y2={handle.y} stroke="#facc15" strokeWidth={px} pointerEvents="none" />
            <circle cx={handle.x} cy={handle.y} r={6 * px} fill="#facc15" stroke="#0f172a" strokeWidth={px} style={{ cursor: 'grab' }} onPointerDown={(e) => pressRotation(e, handleItem)} />
            {angleReadout !== null && (
              <text x={handle.x + 10 * px} y={handle.y - 10 * px} fontSize={11 * px} fill="#facc15" data-role="cad-angle-readout">
                {`${angleReadout.toFixed(1)}°`}
              </text>
            )}
          </g>
        );
      })()}
      {resizable && resizable.geometry.kind === 'box' && (() => {
        const box = resizable.geometry;
        const c = boxCentre(box);
        const o = RESIZE_HANDLE_OFFSET;
        const spots: Array<[ResizeHandle, XY]> = [
          ['right', { x: box.x + box.width + o, y: box.y + box.height / 2 }],
          ['bottom', { x: box.x + box.width / 2, y: box.y + box.height + o }],
          ['corner', { x: box.x + box.width + o, y: box.y + box.height + o }],
        ];
        return spots.map(([handle, spot]) => {
          const at = rotatePoint(spot, c, box.rotation);
          return <rect key={handle} data-role="cad-resize-handle" data-handle={handle} x={at.x - 4 * px} y={at.y - 4 * px} width={8 * px} height={8 * px} fill="#22d3ee" stroke="#0f172a" strokeWidth={px} onPointerDown={(e) => pressResize(e, resizable, handle)} />;
        });
      })()}
      {guides.map((g, i) =>
        g.axis === 'x' ? (
          <line key={i} data-role="cad-guide" x1={g.value} x2={g.value} y1={-big} y2={big} stroke={GUIDE_COLOR} strokeWidth={px} strokeDasharray={`${4 * px} ${4 * px}`} pointerEvents="none" />
        ) : (
          <line key={i} data-role="cad-guide" y1={g.value} y2={g.value} x1={-big} x2={big} stroke={GUIDE_COLOR} strokeWidth={px} strokeDasharray={`${4 * px} ${4 * px}`} pointerEvents="none" />
        ),
      )}
      {area && <rect pointerEvents="none" x={area.minX} y={area.minY} width={area.maxX - area.minX} height={area.maxY - area.minY} fill="rgba(34,211,238,0.08)" stroke={SELECTED_OUTLINE} strokeWidth={px} strokeDasharray={`${4 * px} ${3 * px}`} />}
      {draft && <DimensionDraft draft={draft} px={px} forced={settings.dimensionKind} />}
    </svg>
  );
}

function DimensionDraft({ draft, px, forced }: { draft: { a: XY; b: XY | null; pointer: XY }; px: number; forced: string }) {
  const dash = `${5 * px} ${4 * px}`;
  if (!draft.b) return <line data-role="cad-dimension-draft" x1={draft.a.x} y1={draft.a.y} x2={draft.pointer.x} y2={draft.pointer.y} stroke={DIMENSION_COLOR} strokeWidth={px} strokeDasharray={dash} pointerEvents="none" />;
  const kind = dimensionKindForPoint(draft.a, draft.b, draft.pointer, forced === '' ? undefined : (forced as LayoutDimension['kind']));
  const probe = normalizeDimension({ id: 'draft', a: draft.a, b: draft.b, kind })!;
  const geometry = dimensionGeometry({ ...probe, offset: dimensionOffsetForPoint(probe, draft.pointer) });
  return (
    <g data-role="cad-dimension-draft" stroke={DIMENSION_COLOR} strokeWidth={px} strokeDasharray={dash} pointerEvents="none">
      <line x1={geometry.line[0].x} y1={geometry.line[0].y} x2={geometry.line[1].x} y2={geometry.line[1].y} />
      {geometry.witness.map(([p, q], i) => (
        <line key={i} x1={p.x} y1={p.y} x2={q.x} y2={q.y} />
      ))}
    </g>
  );
}

interface ShapeProps {
  item: CadItem;
  px: number;
  selected: boolean;
  mmPerUnit: number | null;
  typography: Record<string, ResolvedRole>;
  onPointerDown(e: React.PointerEvent): void;
}

function ItemShape({ item, px, selected, mmPerUnit, typography, onPointerDown }: ShapeProps) {
  const common = { 'data-role': 'cad-item', 'data-key': item.key, 'data-selected': selected ? 'true' : undefined, onPointerDown, style: { cursor: 'move' } };
  const g = item.geometry;
  if (item.kind === 'dimension') {
    const d = item.ref as LayoutDimension;
    const color = selected ? DIMENSION_SELECTED : DIMENSION_COLOR;
    const geometry = dimensionGeometry({ ...d, a: (g as { points: XY[] }).points[0], b: (g as { points: XY[] }).points[1] });
    const [p1, p2] = geometry.line;
    const s = 6 * px;
    return (
      <g {...common}>
        <line x1={p1.x} y1={p1.y} x2={p2.x} y2={p2.y} stroke="transparent" strokeWidth={12 * px} />
        <line x1={p1.x} y1={p1.y} x2={p2.x} y2={p2.y} stroke={color} strokeWidth={px} />
        {geometry.witness.map(([p, q], i) => (
          <line key={i} x1={p.x} y1={p.y} x2={q.x} y2={q.y} stroke={color} strokeWidth={px} strokeOpacity={0.7} />
        ))}
        {[p1, p2].map((p, i) => (
          <line key={`t${i}`} x1={p.x - 0.7 * s} y1={p.y + 0.7 * s} x2={p.x + 0.7 * s} y2={p.y - 0.7 * s} stroke={color} strokeWidth={px} />
        ))}
        <text
          data-role="cad-dimension-text"
          x={geometry.text.x}
          y={geometry.text.y - 4 * px}
          fontSize={11 * px}
          fontWeight={600}
          fill={color}
          textAnchor="middle"
          transform={`rotate(${geometry.text.angle} ${geometry.text.x} ${geometry.text.y})`}
        >
          {dimensionLabel(d, mmPerUnit)}
        </text>
      </g>
    );
  }
  if (g.kind === 'box') return null;
  if (isTracedKind(item.kind)) return <TracedShape item={item} px={px} selected={selected} common={common} typography={typography} />;
  const points = g.points.map((p) => `${p.x},${p.y}`).join(' ');
  return <SharedRouteCadShape common={common} points={points} px={px} />;
}

export const dimensionHint = (stage: 0 | 1 | 2) =>
  stage === 0 ? translate('· Quota: clicca il primo punto') : stage === 1 ? translate('· Quota: clicca il secondo punto') : translate('· Quota: clicca dove posizionare la linea di quota (Esc per annullare)');

// The proportional drawing of one rack at 0.45 px per mm: cap, base, rails with their holes, the
// faces of mounted devices, accessories, and the devices inside drawers and shelves, which can be
// dragged within their container. Screens, prints and the field screens draw racks with it.
import { useRef, type PointerEvent as ReactPointerEvent, type ReactNode } from 'react';
import { effectiveRackAccessoryType } from '../../library/accessories';
import { getEffectiveDeviceTypeCached } from '../../library/deviceTypes';
import { usePortTypes } from '../../library/portTypes';
import type { Rack } from '../../project/catalogue/stores';
import { rackOccupants, type RackOccupant } from '../../project/rackRules';
import type { Device, RackAccessory } from '../../project/records';
import { drawingBodyStyle } from '../../typeEditor/drawingModel';
import { drawingElementsOrDefault } from '../../typeEditor/frontPanelGrid';
import { DrawingElements } from '../DeviceFace/DrawingElements';
import { BlankPanelLogo } from './BlankPanelLogo';
import { blankPanelLayout, readableTextColor } from './blankPanel';
import { clampToContainer, containedDeviceBoxes, containedItem, containerBox, type ContainerMove } from './containers';
import {
  CAP_PX,
  EAR_PX,
  PANEL_PX,
  RACK_HOLE_INSET_MM,
  RACK_HOLE_OFFSET_MM,
  RACK_MOUNTING_HOLE_MM,
  RACK_PX_PER_MM,
  RACK_UNIT_MM,
  UNIT_PX,
  columnSpanMm,
  occupantTopPx,
  rackDrawingMetrics,
} from './rackMetrics';

const K = RACK_PX_PER_MM;
const SELECTED = '#fbbf24';
const CONTAINED_SELECTED = '#f59e0b';
const HOLE_R = (RACK_MOUNTING_HOLE_MM * K) / 2;
const HOLE_X = RACK_HOLE_INSET_MM * K;
const TICK = '#94a3b8';
const HOLE_STROKE = '#475569';
const PLAIN_OUTLINE = '#64748b';

export interface RackElevationDrawingProps {
  rack: Pick<Rack, 'id' | 'totalU' | 'capStyle'>;
  devices: ReadonlyArray<Device>;
  accessories: ReadonlyArray<RackAccessory>;
  onMoveContainedDevice?: (moves: ContainerMove[]) => void;
  onSelect?: (selection: { kind: 'device' | 'accessory'; id: string }) => void;
  onSelectContained?: (deviceId: string, additive: boolean) => void;
  selected?: { kind: 'device' | 'accessory'; id: string } | null;
  selectedIds?: ReadonlySet<string>;
  /** Paper drawing: white background, dark outlines, marked for vector export. */
  printBackground?: boolean;
  deviceDrawingTextScale?: number;
  dark?: boolean;
}

function mountingHoles(x: number, y: number, w: number, h: number, background: string, key: string): ReactNode {
  const inset = (RACK_UNIT_MM / 2 - RACK_HOLE_OFFSET_MM / 2) * K;
  const xs = [x + HOLE_X, x + w - HOLE_X];
  const ys = [y + inset, y + h - inset];
  return xs.flatMap((cx) => ys.map((cy) => <circle key={`${key}-${cx}-${cy}`} cx={cx} cy={cy} r={HOLE_R} fill={background} stroke={HOLE_STROKE} strokeWidth={0.5} />));
}

function Frame({ units, capStyle, background, outline }: { units: number; capStyle: unknown; background: string; outline: string }) {
  const baseY = CAP_PX + units * UNIT_PX;
  const capLine = (y: number) => <line x1={EAR_PX + 6} x2={PANEL_PX - EAR_PX - 6} y1={y} y2={y} stroke={outline} strokeWidth={Math.max(1, 0.12 * CAP_PX)} />;
  const screws = (y: number) => [HOLE_X, PANEL_PX - HOLE_X].map((cx) => <circle key={cx} cx={cx} cy={y} r={HOLE_R} fill={background} stroke={HOLE_STROKE} strokeWidth={0.5} />);
  const items: ReactNode[] = [];
  for (let u = 0; u <= units; u += 1) {
    const y = CAP_PX + u * UNIT_PX;
    for (const x of [0, EAR_PX, PANEL_PX - EAR_PX, PANEL_PX]) items.push(<line key={`t${u}-${x}`} x1={x - 2} x2={x + 2} y1={y} y2={y} stroke={TICK} strokeWidth={0.5} />);
    if (u < units) {
      const cy = y + UNIT_PX / 2;
      for (const cx of [HOLE_X, PANEL_PX - HOLE_X]) {
        for (const dy of [-RACK_HOLE_OFFSET_MM * K * 0.5, RACK_HOLE_OFFSET_MM * K * 0.5]) items.push(<circle key={`h${u}-${cx}-${dy}`} cx={cx} cy={cy + dy} r={HOLE_R} fill={background} stroke={HOLE_STROKE} strokeWidth={0.5} />);
      }
    }
  }
  return (
    <g data-role="rack-frame">
      <rect x={0} y={CAP_PX} width={EAR_PX} height={units * UNIT_PX} fill="none" stroke={outline} />
      <rect x={PANEL_PX - EAR_PX} y={CAP_PX} width={EAR_PX} height={units * UNIT_PX} fill="none" stroke={outline} />
      <rect x={0} y={0} width={PANEL_PX} height={CAP_PX} fill={background} stroke={outline} />
      {capLine(CAP_PX / 2)}
      {screws(CAP_PX / 2)}
      <rect x={0} y={baseY} width={PANEL_PX} height={CAP_PX} fill={background} stroke={outline} />
      {capLine(baseY + CAP_PX / 2)}
      {screws(baseY + CAP_PX / 2)}
      {items}
      {capStyle === 'ruote' &&
        [0.12, 0.37, 0.63, 0.88].map((f) => {
          const r = Math.max(3, 0.4 * CAP_PX);
          return <circle key={f} cx={f * PANEL_PX} cy={baseY + CAP_PX + r} r={r} fill={background} stroke={outline} />;
        })}
      {capStyle === 'sportelli' && (
        <g>
          <rect x={0.3 * PANEL_PX} y={baseY + 0.15 * CAP_PX} width={0.4 * PANEL_PX} height={0.7 * CAP_PX} fill="none" stroke={outline} />
          <line x1={0.3 * PANEL_PX} x2={0.3 * PANEL_PX} y1={baseY + 0.15 * CAP_PX} y2={baseY + 0.85 * CAP_PX} stroke={outline} strokeWidth={2.5} />
          <circle cx={0.7 * PANEL_PX - 4} cy={baseY + CAP_PX / 2} r={1.6} fill={outline} />
        </g>
      )}
    </g>
  );
}

function AccessoryDecoration({ typeId, color, x, y, w, h }: { typeId: string; color: string; x: number; y: number; w: number; h: number }) {
  if (typeId === 'drawer') {
    const band = Math.min(6 * K, 0.3 * h);
    return <rect x={x} y={y + h - band} width={w} height={band} fill={color} opacity={0.8} data-role="drawer-handle" />;
  }
  if (typeId === 'brush-panel') {
    const inset = Math.min(6 * K, 0.35 * h);
    const count = Math.max(4, Math.round(w / (6 * K)));
    const step = (w - 2 * inset) / count;
    const points = Array.from({ length: count + 1 }, (_, i) => `${x + inset + i * step},${i % 2 ? y + inset : y + h - inset}`).join(' ');
    return (
      <g>
        <rect x={x + inset} y={y + inset} width={w - 2 * inset} height={h - 2 * inset} fill="none" stroke={PLAIN_OUTLINE} />
        <polyline points={points} fill="none" stroke={color} opacity={0.55} />
      </g>
    );
  }
  if (typeId === 'vented-panel') {
    const mx = Math.min(10 * K, 0.1 * w);
    const my = Math.min(4 * K, 0.2 * h);
    const slot = 6 * K;
    const gap = 4 * K;
    const count = Math.max(1, Math.floor((w - 2 * mx + gap) / (slot + gap)));
    const start = x + (w - (count * slot + (count - 1) * gap)) / 2;
    return <g>{Array.from({ length: count }, (_, i) => <rect key={i} x={start + i * (slot + gap)} y={y + my} width={slot} height={Math.max(0, h - 2 * my)} rx={slot / 2} fill="none" stroke={PLAIN_OUTLINE} />)}</g>;
  }
  return null;
}

export function RackElevationDrawing({
  rack,
  devices,
  accessories,
  onMoveContainedDevice,
  onSelect,
  onSelectContained,
  selected,
  selectedIds,
  printBackground = false,
  deviceDrawingTextScale = 1,
  dark = false,
}: RackElevationDrawingProps) {
  const portTypes = usePortTypes();
  const svgRef = useRef<SVGSVGElement | null>(null);
  const metrics = rackDrawingMetrics(rack.totalU, rack.capStyle);
  const darkScreen = dark && !printBackground;
  const background = darkScreen ? '#0b1120' : '#ffffff';
  const outline = darkScreen ? '#ffffff' : '#0f172a';
  const occupants = rackOccupants(devices, accessories, rack.id).filter((o) => o.rackPosition !== null && Number.isFinite(o.rackPosition) && o.rackPosition >= 1);
  const byId = new Map(devices.map((d) => [d.id, d]));

  const occupantBox = (o: RackOccupant) => {
    const span = columnSpanMm(o.column);
    return { x: span.x * K, y: occupantTopPx(o.rackPosition ?? 1), w: span.width * K, h: o.ru * UNIT_PX, columnWidthMm: span.width };
  };

  const startContainedDrag = (event: ReactPointerEvent, accessory: RackAccessory, deviceId: string, box: { x: number; y: number }, boxes: ReturnType<typeof containedDeviceBoxes>) => {
    event.stopPropagation();
    onSelectContained?.(deviceId, event.shiftKey || event.ctrlKey || event.metaKey);
    if (!onMoveContainedDevice || !svgRef.current) return;
    const svg = svgRef.current;
    const target = boxes.find((b) => b.id === deviceId);
    if (!target) return;
    const { widthMm, heightMm } = containerBox(accessory);
    const scale = svg.getBoundingClientRect().width / metrics.widthPx || 1;
    const origin = svg.getBoundingClientRect();
    let last: ContainerMove[] | null = null;
    const move = (e: PointerEvent) => {
      const px = (e.clientX - origin.left) / scale;
      const py = (e.clientY - origin.top) / scale;
      const xMm = (px - box.x) / K - target.width / 2;
      const yMm = (py - box.y) / K - target.height / 2;
      last = clampToContainer([{ id: deviceId, x: xMm, y: yMm }], boxes, widthMm, heightMm);
    };
    const up = () => {
      window.removeEventListener('pointermove', move);
      window.removeEventListener('pointerup', up);
      if (last?.length) onMoveContainedDevice(last);
    };
    window.addEventListener('pointermove', move);
    window.addEventListener('pointerup', up);
  };

  const drawDevice = (o: RackOccupant) => {
    const device = byId.get(o.id);
    if (!device) return null;
    const type = getEffectiveDeviceTypeCached(device);
    const b = occupantBox(o);
    const widthMm = Math.min(typeof type.physicalWidthMm === 'number' && type.physicalWidthMm > 0 ? type.physicalWidthMm : b.columnWidthMm, b.columnWidthMm);
    const w = widthMm * K;
    const x = b.x + (b.w - w) / 2;
    const body = drawingBodyStyle(type.drawing, type.color || '#334155');
    const full = o.column === 'full';
    const isSelected = selected?.kind === 'device' && selected.id === o.id;
    return (
      <g key={`d-${o.id}`} data-role="rack-drawing-device" data-id={o.id} onClick={() => onSelect?.({ kind: 'device', id: o.id })}>
        {full && <rect x={0} y={b.y} width={PANEL_PX} height={b.h} fill={body.fill} stroke={outline} strokeWidth={0.5} />}
        <rect x={x} y={b.y} width={w} height={b.h} fill={body.fill} stroke={body.stroke === 'none' ? outline : body.stroke} strokeWidth={0.5} />
        <DrawingElements elements={drawingElementsOrDefault(type.drawing, type.ports ?? [], type.portRows)} ports={type.ports ?? []} portTypes={portTypes} x={x} y={b.y} w={w} h={b.h} backgroundColor={body.fill} textScale={deviceDrawingTextScale} />
        {full && mountingHoles(0, b.y, PANEL_PX, b.h, background, `m-${o.id}`)}
        {isSelected && <rect x={full ? 0 : b.x} y={b.y} width={full ? PANEL_PX : b.w} height={b.h} fill="none" stroke={SELECTED} strokeWidth={2} />}
      </g>
    );
  };

  const drawAccessory = (o: RackOccupant) => {
    const accessory = accessories.find((a) => a.id === o.id);
    if (!accessory) return null;
    const type = effectiveRackAccessoryType(accessory as RackAccessory & { customDrawing?: null });
    const color = type?.color ?? '#57534e';
    const b = occupantBox(o);
    const full = o.column === 'full';
    const x = full ? 0 : b.x;
    const w = full ? PANEL_PX : b.w;
    const isSelected = selected?.kind === 'accessory' && selected.id === o.id;
    const contained = type?.holdsDevices ? devices.filter((d) => d.containerId === accessory.id) : [];
    const box = containerBox(accessory);
    const boxes = contained.length ? containedDeviceBoxes(contained.map(containedItem), box.widthMm, box.heightMm) : [];
    const inner = { x: b.x, y: b.y };
    const layout = type?.customizable ? blankPanelLayout({ x: b.x, y: b.y, w: b.w, h: b.h }, String(accessory.customText ?? ''), Number(accessory.customTextSizeMm), !!(accessory.logoDataUrl || accessory.logoFileId)) : null;
    return (
      <g key={`a-${o.id}`} data-role="rack-drawing-accessory" data-id={o.id} onClick={() => onSelect?.({ kind: 'accessory', id: o.id })}>
        <rect x={x} y={b.y} width={w} height={b.h} fill={color} stroke={typeof accessory.typeId === 'string' && accessory.typeId.startsWith('bracket') ? outline : PLAIN_OUTLINE} strokeDasharray={accessory.typeId.startsWith('bracket') ? '4 3' : undefined} strokeWidth={0.5} />
        {accessory.typeId === 'drawer' && <rect x={x} y={b.y} width={EAR_PX} height={b.h} fill="none" stroke={outline} strokeWidth={0.5} />}
        {accessory.typeId === 'drawer' && <rect x={x + w - EAR_PX} y={b.y} width={EAR_PX} height={b.h} fill="none" stroke={outline} strokeWidth={0.5} />}
        <AccessoryDecoration typeId={accessory.typeId} color={color} x={x} y={b.y} w={w} h={b.h} />
        {full && mountingHoles(0, b.y, PANEL_PX, b.h, background, `am-${o.id}`)}
        {type?.drawing && <DrawingElements elements={drawingElementsOrDefault(type.drawing, [], null)} ports={[]} portTypes={portTypes} x={b.x} y={b.y} w={b.w} h={b.h} backgroundColor={color} textScale={deviceDrawingTextScale} />}
        {boxes.map((db) => {
          const chosen = selectedIds?.has(db.id) || (selected?.kind === 'device' && selected.id === db.id);
          const device = byId.get(db.id);
          const tone = device ? getEffectiveDeviceTypeCached(device).color || '#334155' : '#334155';
          return (
            <g key={db.id} data-role="contained-device" data-id={db.id} onPointerDown={(e) => startContainedDrag(e, accessory, db.id, inner, boxes)} style={{ cursor: onMoveContainedDevice ? 'move' : 'pointer' }}>
              <rect x={inner.x + db.x * K} y={inner.y + db.y * K} width={db.width * K} height={db.height * K} fill={tone} stroke={chosen ? CONTAINED_SELECTED : outline} strokeWidth={chosen ? 2 : 0.5} />
            </g>
          );
        })}
        {layout?.logo && <BlankPanelLogo dataUrl={accessory.logoDataUrl} fileId={accessory.logoFileId} box={layout.logo} surfaceBackground={background} />}
        {layout?.text && (
          <text x={layout.text.x} y={layout.text.y} fontFamily="Inter" fontSize={layout.text.size} textAnchor="middle" dominantBaseline="central" fill={readableTextColor(accessory.customTextColor, !darkScreen)} data-role="blank-panel-text">
            {String(accessory.customText)}
          </text>
        )}
        {isSelected && <rect x={x} y={b.y} width={w} height={b.h} fill="none" stroke={SELECTED} strokeWidth={2} />}
      </g>
    );
  };

  return (
    <svg
      ref={svgRef}
      className="rack-drawing"
      data-role="rack-drawing"
      data-rack-id={rack.id}
      data-pdf-vector={printBackground ? 'true' : undefined}
      width={metrics.widthPx}
      height={metrics.heightPx}
      viewBox={`0 0 ${metrics.widthPx} ${metrics.heightPx}`}
    >
      <rect x={0} y={0} width={metrics.widthPx} height={metrics.heightPx} fill={background} />
      <Frame units={metrics.units} capStyle={rack.capStyle} background={background} outline={outline} />
      {occupants.map((o) => (o.kind === 'device' ? drawDevice(o) : drawAccessory(o)))}
    </svg>
  );
}

// The printed System Schematic of a zone filter (or one region of a multi-sheet plan): the same
// devices and cables as the canvas, drawn once as a static vector picture with grown print nodes,
// zone containers, code labels on white and off-page boxes for cables that leave the sheet.
import { useMemo } from 'react';
import { translate } from '../../../i18n';
import { usePortTypes } from '../../../library/portTypes';
import type { Connection, Device } from '../../../project/records';
import { deviceRotationInView, devicePositionInView, isDeviceVisibleOnSchematic, isPinnedOnlyVisible, resolveZoneRef, visibleConnections, type ZoneFilter, type ZoneRecord } from '../../../project/zones';
import { isPortOccupied } from '../../../project/portUse';
import { cableLabelRect } from '../../../routing/labelMetrics';
import { layoutCables } from '../../../routing/layoutJob';
import type { CableRender, Point, ResolveDeviceType } from '../../../routing/types';
import { zoneColorOf } from '../../../utils/colors';
import { CableCodeLabel } from '../cables/CableCodeLabel';
import { CablePath } from '../cables/CablePath';
import { GuestZoneContainers } from '../cables/GuestZoneContainers';
import { bandZoneContainers, guestZoneGroups, homeZoneFrame, layoutZoneBands } from '../cables/zoneContainers';
import { deviceZoneKey } from '../../../project/zones';
import { DeviceNode } from '../nodes/DeviceNode';
import { schematicTypeOf } from '../nodes/deviceLabel';
import { defaultLabelMeasurer } from '../nodes/labelFonts';
import { applyZoneManualPoints } from '../viewModel';
import { OFF_PAGE_COLOR, offPageReferenceBoxes, type OffPageReference } from './offPageReferences';
import type { ExtraLabel, SheetRect } from './sheetLabels';

const CONTENT_MARGIN = 40;
const BANDED_MARGIN = 2;
const EMPTY_VIEW: SheetRect = { x: 0, y: 0, width: 400, height: 240 };

export interface ZoneSchematicSheetProps {
  devices: ReadonlyArray<Device>;
  connections: ReadonlyArray<Connection>;
  /** The zones shown; null for the whole drawing (a print area's devices are given as they are). */
  zoneFilter: ZoneFilter;
  zones: ReadonlyArray<ZoneRecord>;
  /** The sheet's own rectangle of the drawing, for one sheet of a plan. */
  bounds?: SheetRect | null;
  showPortCaptions?: boolean;
  monochrome?: boolean;
  labelScale?: number;
  cableTextScale?: number;
  /** Routes laid out for the whole plan; else the sheet lays out its own cables. */
  renders?: ReadonlyArray<CableRender<Connection>> | null;
  offPageReferences?: ReadonlyArray<OffPageReference> | null;
  /** A fill box in millimetres: the drawing is widened to its aspect. */
  fill?: { wMm: number; hMm: number; gapMm: number } | null;
  cableClipRects?: ReadonlyArray<SheetRect> | null;
  extraLabels?: ReadonlyArray<ExtraLabel> | null;
}

function union(rects: ReadonlyArray<SheetRect>): SheetRect | null {
  if (rects.length === 0) return null;
  const x1 = Math.min(...rects.map((r) => r.x));
  const y1 = Math.min(...rects.map((r) => r.y));
  const x2 = Math.max(...rects.map((r) => r.x + r.width));
  const y2 = Math.max(...rects.map((r) => r.y + r.height));
  return { x: x1, y: y1, width: x2 - x1, height: y2 - y1 };
}
const grow = (r: SheetRect, by: number): SheetRect => ({ x: r.x - by, y: r.y - by, width: r.width + 2 * by, height: r.height + 2 * by });

/** Grows the rectangle symmetrically in width or height until it has the aspect w ÷ h. */
export function toAspect(r: SheetRect, w: number, h: number): SheetRect {
  const aspect = w / h;
  if (r.width / r.height < aspect) {
    const width = r.height * aspect;
    return { ...r, x: r.x - (width - r.width) / 2, width };
  }
  const height = r.width / aspect;
  return { ...r, y: r.y - (height - r.height) / 2, height };
}

export function ZoneSchematicSheet(props: ZoneSchematicSheetProps) {
  const { zoneFilter, zones, bounds = null, monochrome = false, labelScale = 1, cableTextScale = 1, fill = null } = props;
  const portTypes = usePortTypes();
  const measurer = defaultLabelMeasurer();

  const sheet = useMemo(() => {
    const placed = props.devices.map((d) => ({ ...d, ...devicePositionInView(d, zoneFilter, zones), rotation: deviceRotationInView(d, zoneFilter, zones) }));
    const visible = placed.filter((d) => isDeviceVisibleOnSchematic(d, zoneFilter));
    const byId = new Map(visible.map((d) => [d.id, d]));
    const cables = visibleConnections(visible, props.connections, zoneFilter).map((c) => applyZoneManualPoints(c, byId, zoneFilter ?? [], zones));
    const resolve = ((device: Device) => schematicTypeOf(device)) as unknown as ResolveDeviceType;
    const renders = props.renders ?? layoutCables(visible, cables, resolve);
    const offPage = offPageReferenceBoxes(props.offPageReferences ?? [], cableTextScale);
    const labelRects = renders.filter((r) => r.labelPos && r.connection.code).map((r) => cableLabelRect(r.connection.code, r.labelPos!, cableTextScale));
    const deviceBoxes = visible.map((d) => {
      const type = schematicTypeOf(d);
      return { x: d.x, y: d.y, width: type.width, height: type.height };
    });
    const routeBoxes = renders.flatMap((r) => r.points.slice(1).map((p, i) => grow(union([{ x: p.x, y: p.y, width: 0, height: 0 }, { x: r.points[i].x, y: r.points[i].y, width: 0, height: 0 }])!, 1)));
    const obstacles = [...routeBoxes, ...labelRects, ...offPage.map((b) => b.box), ...deviceBoxes].map((r) => ({ x1: r.x, y1: r.y, x2: r.x + r.width, y2: r.y + r.height }));
    const guests = new Set(visible.filter((d) => isPinnedOnlyVisible(d, zoneFilter)).map((d) => d.id));
    const isGuest = (d: Device) => guests.has(d.id);
    const labelOf = (key: string) => resolveZoneRef(key, zones).label;
    const resolveType = (d: Device) => schematicTypeOf(d);
    const groups = guestZoneGroups(visible, isGuest, resolveType, deviceZoneKey, labelOf, obstacles);
    const home = homeZoneFrame(visible, zoneFilter ?? null, {
      isGuest,
      resolveType,
      labelOf,
      hasGuestGroups: groups.length > 0,
      zoneHasColor: zoneFilter?.length === 1 && zoneColorOf(zoneFilter[0], zones) !== null,
      obstacles,
    });
    let containers = bandZoneContainers(home ? [home, ...groups] : groups);
    const banded = containers.some((c) => !!c.core);
    const containerBoxes = containers.map((c) => ({ x: c.box.x1, y: c.box.y1, width: c.box.x2 - c.box.x1, height: c.box.y2 - c.box.y1 }));
    const routePoints = renders.flatMap((r) => r.points.map((p: Point) => ({ x: p.x, y: p.y, width: 0, height: 0 })));
    const content = bounds ?? union([...deviceBoxes, ...containerBoxes, ...offPage.map((b) => b.box), ...labelRects, ...routePoints]);
    let view = bounds ?? (content ? grow(content, CONTENT_MARGIN) : EMPTY_VIEW);
    let unitsPerMm = 1;
    if (fill && !bounds && content) {
      view = toAspect(grow(content, banded ? BANDED_MARGIN : CONTENT_MARGIN), fill.wMm, fill.hMm);
      unitsPerMm = view.width / fill.wMm;
    }
    if (banded) containers = layoutZoneBands(containers, view, fill ? fill.gapMm * unitsPerMm + 1.5 : 8, fill ? 0.75 : 2);
    return { visible, renders, offPage, containers, view, guests };
  }, [props.devices, props.connections, props.renders, props.offPageReferences, zoneFilter, zones, bounds, fill, cableTextScale]);

  const occupied = useMemo(() => {
    const keys = new Set<string>();
    for (const d of sheet.visible) for (const p of schematicTypeOf(d).ports) if (isPortOccupied(props.connections, d.id, p.id)) keys.add(`${d.id}\u0000${p.id}`);
    return keys;
  }, [sheet.visible, props.connections]);

  if (sheet.visible.length === 0 && !bounds && sheet.offPage.length === 0) {
    return <p className="zone-sheet__empty" data-role="zone-sheet-empty">{translate('Nessun dispositivo in questa zona.')}</p>;
  }
  const { view } = sheet;
  const clipId = `zone-sheet-clip-${Math.round(view.x)}-${Math.round(view.y)}`;
  const clips = props.cableClipRects ?? null;
  const zoneColor = (key: string) => zoneColorOf(key, zones);

  return (
    <svg className="zone-sheet" data-role="zone-sheet" data-pdf-vector="true" viewBox={`${view.x} ${view.y} ${view.width} ${view.height}`} width="100%" height="100%" preserveAspectRatio="xMidYMid meet">
      {clips && (
        <defs>
          <clipPath id={clipId}>
            {clips.map((r, i) => (
              <rect key={i} x={r.x} y={r.y} width={r.width} height={r.height} />
            ))}
          </clipPath>
        </defs>
      )}
      <GuestZoneContainers containers={sheet.containers} zoneColor={zoneColor} labelScale={labelScale} halo="#ffffff" />
      <g clipPath={clips ? `url(#${clipId})` : undefined}>
        {sheet.renders.map((render) => (
          <CablePath
            key={render.connection.id}
            cable={render.connection}
            d={render.d}
            points={render.points}
            color={portTypes.get(render.connection.type).color}
            selected={false}
            branches={render.extraPaths}
            fromMissingPortId={render.fromMissingPortId}
            toMissingPortId={render.toMissingPortId}
            segmentMarkers={render.segmentMarkers}
            styledParts={render.renderSegments}
            physicalTypeName={(id) => id}
            halo="#ffffff"
          />
        ))}
      </g>
      {sheet.renders.map((render) =>
        render.labelPos && render.connection.code ? (
          <CableCodeLabel key={render.connection.id} code={render.connection.code} position={render.labelPos} color={portTypes.get(render.connection.type).color} background="#ffffff" cableTextScale={cableTextScale} />
        ) : null,
      )}
      {(props.extraLabels ?? []).map((label) => (
        <CableCodeLabel key={label.key} code={label.code} position={label.position} color="#0f172a" background="#ffffff" cableTextScale={cableTextScale} />
      ))}
      {sheet.visible.map((device) => (
        <DeviceNode
          key={device.id}
          device={device}
          type={schematicTypeOf(device)}
          portTypes={portTypes}
          occupiedPorts={occupied}
          guest={sheet.guests.has(device.id)}
          portCaptionsAllowed={props.showPortCaptions ?? true}
          labelScale={labelScale}
          medium="print"
          monochrome={monochrome}
          measurer={measurer}
        />
      ))}
      {sheet.offPage.map((ref) => (
        <g key={ref.key} data-role="off-page-reference">
          <line {...ref.line} stroke={OFF_PAGE_COLOR} strokeWidth={1.2} strokeDasharray="4 2" />
          <rect {...ref.box} fill="#ffffff" stroke={OFF_PAGE_COLOR} strokeWidth={0.8} />
          <text x={ref.textX} y={ref.textY} fontSize={ref.fontSize} fontFamily="Inter, system-ui, sans-serif" fontWeight={700} fill={OFF_PAGE_COLOR} dominantBaseline="central">
            {ref.text}
          </text>
        </g>
      ))}
    </svg>
  );
}

// The drawn layers of the schematic canvas, each memoised so that a pan or zoom redraws none of
// them: the cables, their code labels, the vertex handles of the selected cable, the connection
// preview and the devices. Dimmed items are drawn faded inside groups that take no pointer events.
import { memo } from 'react';
import { bezierPreviewPath } from '../../library/portGeometry';
import type { EffectiveDeviceType } from '../../library/deviceTypes';
import type { PortTypeMap } from '../../library/portTypes';
import type { Connection, Device } from '../../project/records';
import { cablePathD } from '../../routing/pathText';
import { pointAtFraction } from '../../routing/segmentRuns';
import type { Point } from '../../routing/types';
import { CableCodeLabel } from './cables/CableCodeLabel';
import { CablePath, type BoundaryDraft } from './cables/CablePath';
import type { DetailFlags } from './levelOfDetail';
import { DeviceNode } from './nodes/DeviceNode';
import type { TextMeasurer } from './nodes/labelFonts';
import type { ScreenTheme } from './nodes/tint';
import type { SchematicRender } from './useSchematicCableRenders';

const DIMMED_CABLE_OPACITY = 0.15;
const DIMMED_DEVICE_OPACITY = 0.18;

export interface ProjectBoundaryDraft {
  cableId: string;
  branchId: string | null;
  fraction: number;
}

/** The stored draft of a new segment boundary, when it names a cable and a fraction. */
export function readBoundaryDraft(value: unknown): ProjectBoundaryDraft | null {
  if (!value || typeof value !== 'object') return null;
  const draft = value as Record<string, unknown>;
  const cableId = typeof draft.cableId === 'string' ? draft.cableId : null;
  if (!cableId || typeof draft.fraction !== 'number' || !Number.isFinite(draft.fraction)) return null;
  return { cableId, branchId: typeof draft.branchId === 'string' ? draft.branchId : null, fraction: draft.fraction };
}

function draftMarker(render: SchematicRender, draft: ProjectBoundaryDraft | null): BoundaryDraft | null {
  if (!draft || draft.cableId !== render.connection.id) return null;
  const points = draft.branchId ? render.extraPaths.find((b) => b.branchId === draft.branchId)?.points : render.points;
  if (!points || points.length === 0) return null;
  return { branchId: draft.branchId, fraction: draft.fraction, ...pointAtFraction(points, draft.fraction) };
}

/** Every device at every end of the cable is dimmed. */
function cableDimmed(cable: Connection, dimmed: ReadonlySet<string> | null): boolean {
  if (!dimmed) return false;
  const ends = [cable.fromDeviceId, cable.toDeviceId, ...(cable.toEndpoints ?? []).map((b) => b.deviceId)];
  return ends.every((id) => !!id && dimmed.has(id));
}

export interface CableLayerProps {
  renders: ReadonlyArray<SchematicRender>;
  portTypes: PortTypeMap;
  selectedCableId: string | null;
  dimmed: ReadonlySet<string> | null;
  vertexDrag: { cableId: string; points: Point[] } | null;
  boundaryDraft: ProjectBoundaryDraft | null;
  physicalTypeName: (id: string) => string;
  onSelect: (cableId: string) => void;
  halo: string;
}

export const CableLayer = memo(function CableLayer({ renders, portTypes, selectedCableId, dimmed, vertexDrag, boundaryDraft, physicalTypeName, onSelect, halo }: CableLayerProps) {
  return (
    <g className="schematic-cables">
      {renders.map((render) => {
        const cable = render.connection;
        const selected = cable.id === selectedCableId;
        const dragged = vertexDrag?.cableId === cable.id ? vertexDrag.points : null;
        const path = dragged ? (
          <CablePath key={cable.id} cable={cable} d={cablePathD(dragged, [])} points={dragged} color={portTypes.get(cable.type).color} selected={selected} onSelect={onSelect} branches={render.extraPaths} physicalTypeName={physicalTypeName} halo={halo} />
        ) : (
          <CablePath
            key={cable.id}
            cable={cable}
            d={render.d}
            points={render.points}
            color={portTypes.get(cable.type).color}
            selected={selected}
            onSelect={onSelect}
            branches={render.extraPaths}
            fromMissingPortId={render.fromMissingPortId}
            toMissingPortId={render.toMissingPortId}
            segmentMarkers={render.segmentMarkers}
            styledParts={render.renderSegments}
            draft={draftMarker(render, boundaryDraft)}
            physicalTypeName={physicalTypeName}
            halo={halo}
            missingPortMarkers={false}
          />
        );
        if (!selected && cableDimmed(cable, dimmed)) {
          return (
            <g key={cable.id} opacity={DIMMED_CABLE_OPACITY} pointerEvents="none">
              {path}
            </g>
          );
        }
        return path;
      })}
    </g>
  );
});

export interface CableLabelLayerProps {
  renders: ReadonlyArray<SchematicRender>;
  portTypes: PortTypeMap;
  selectedCableId: string | null;
  dimmed: ReadonlySet<string> | null;
  vertexDragCableId: string | null;
  cableTextScale: number;
  background: string;
}

export const CableLabelLayer = memo(function CableLabelLayer({ renders, portTypes, selectedCableId, dimmed, vertexDragCableId, cableTextScale, background }: CableLabelLayerProps) {
  return (
    <g className="schematic-cable-labels">
      {renders.map((render) => {
        const cable = render.connection;
        const code = typeof cable.code === 'string' ? cable.code : '';
        if (!render.labelPos || code === '' || cable.id === vertexDragCableId) return null;
        const faded = cable.id !== selectedCableId && cableDimmed(cable, dimmed);
        return (
          <CableCodeLabel
            key={cable.id}
            code={code}
            position={render.labelPos}
            color={portTypes.get(cable.type).color}
            background={background}
            cableTextScale={cableTextScale}
            opacity={faded ? DIMMED_CABLE_OPACITY : undefined}
          />
        );
      })}
    </g>
  );
});

/** Handles on every inner point of the selected cable's route, for editing it vertex by vertex. */
export const VertexHandles = memo(function VertexHandles({ cableId, points }: { cableId: string; points: ReadonlyArray<Point> }) {
  return (
    <g className="schematic-vertex-handles">
      {points.slice(1, -1).map((p, i) => (
        <circle key={i} data-role="vertex-handle" data-cable-id={cableId} data-index={i + 1} cx={p.x} cy={p.y} r={5} fill="#facc15" stroke="#78350f" strokeWidth={1.5} />
      ))}
    </g>
  );
});

const OPPOSITE_SIDE: Readonly<Record<string, string>> = { top: 'bottom', bottom: 'top', left: 'right', right: 'left' };

export interface ArmedSource {
  deviceId: string;
  portId: string;
  side: string;
  portType: string;
  position: Point;
}

export function ConnectionPreview({ source, cursor, portTypes }: { source: ArmedSource; cursor: Point; portTypes: PortTypeMap }) {
  return (
    <path
      className="schematic-connection-preview"
      d={bezierPreviewPath(source.position, source.side, cursor, OPPOSITE_SIDE[source.side] ?? source.side)}
      fill="none"
      stroke={portTypes.get(source.portType).color}
      strokeWidth={2.5}
      strokeDasharray="6 4"
      opacity={0.8}
      pointerEvents="none"
    />
  );
}

export interface DeviceLayerProps {
  devices: ReadonlyArray<Device>;
  resolveType: (device: Device) => EffectiveDeviceType;
  portTypes: PortTypeMap;
  occupiedPorts: ReadonlySet<string>;
  selectedDeviceId: string | null;
  multiSelected: ReadonlySet<string>;
  dimmed: ReadonlySet<string> | null;
  alwaysDrawn: ReadonlySet<string>;
  guests: ReadonlySet<string>;
  groupedGuests: ReadonlySet<string>;
  target: { deviceId: string; portId: string; state: 'valid' | 'invalid' } | null;
  armed: { deviceId: string; portId: string } | null;
  draggablePorts: boolean;
  labelScale: number;
  detail: DetailFlags;
  showPartNumbers: boolean;
  theme: ScreenTheme;
  measurer: TextMeasurer;
}

export const DeviceLayer = memo(function DeviceLayer(props: DeviceLayerProps) {
  const { devices, resolveType, portTypes, occupiedPorts, selectedDeviceId, multiSelected, dimmed, alwaysDrawn, guests, groupedGuests, target, armed } = props;
  return (
    <g className="schematic-devices">
      {devices.map((device) => {
        const node = (
          <DeviceNode
            key={device.id}
            device={device}
            type={resolveType(device)}
            portTypes={portTypes}
            selected={device.id === selectedDeviceId}
            multiSelected={multiSelected.has(device.id)}
            occupiedPorts={occupiedPorts}
            highlightedPort={target && target.deviceId === device.id ? target : null}
            armedPortId={armed && armed.deviceId === device.id ? armed.portId : null}
            guest={guests.has(device.id)}
            showGuestCaption={!groupedGuests.has(device.id)}
            draggablePorts={props.draggablePorts}
            labelScale={props.labelScale}
            detail={props.detail}
            showPartNumber={props.showPartNumbers}
            theme={props.theme}
            measurer={props.measurer}
          />
        );
        if (dimmed?.has(device.id) && !alwaysDrawn.has(device.id)) {
          return (
            <g key={device.id} opacity={DIMMED_DEVICE_OPACITY} pointerEvents="none">
              {node}
            </g>
          );
        }
        return node;
      })}
    </g>
  );
});

// One laid-out cable: its stroke in the signal colour, dashed where it is still to be laid,
// highlighted where its physical cable type differs, its thinner branches, markers for missing
// ports and segment boundaries, and the selection overlay. Drawn alike on the canvas and on sheets.
import { memo } from 'react';
import { translate } from '../../../i18n';
import { installStatusLabel } from '../../../project/cables/statuses';
import { installStatusStroke } from '../../../routing/segmentRuns';
import type { BranchPath, Point, RenderSegment, SegmentMarker } from '../../../routing/types';
import { HaloText } from '../nodes/HaloText';
import { LABEL_FONT_FAMILY } from '../nodes/labelFonts';

export const MISSING_PORT_COLOR = '#f97316';
const MISSING_PORT_DASH = '5 3';
const PHYSICAL_TYPE_COLOR = '#a78bfa';
const SELECTION_COLOR = '#facc15';
const HIT_WIDTH = 14;

export interface CablePathCable {
  id: string;
  installStatus?: string;
}

export interface BoundaryDraft {
  branchId: string | null;
  fraction: number;
  x: number;
  y: number;
}

export interface CablePathProps {
  cable: CablePathCable;
  d: string;
  points: ReadonlyArray<Point>;
  /** The signal type's colour. */
  color: string;
  selected?: boolean;
  onSelect?: (cableId: string) => void;
  branches?: ReadonlyArray<BranchPath>;
  fromMissingPortId?: string | null;
  toMissingPortId?: string | null;
  segmentMarkers?: ReadonlyArray<SegmentMarker>;
  styledParts?: ReadonlyArray<RenderSegment> | null;
  draft?: BoundaryDraft | null;
  /** The name of a physical cable type, for the tooltips of parts whose type differs. */
  physicalTypeName: (id: string) => string;
  /** Halo behind texts: the canvas background on screen, white on paper. */
  halo: string;
  /** False where the markers are drawn above the devices instead (`MissingPortMarkers`). */
  missingPortMarkers?: boolean;
}

const percent = (fraction: number) => `${(fraction * 100).toFixed(1)}%`;
const rangeText = (part: RenderSegment) => `${Math.round(part.startFraction * 100)}–${Math.round(part.endFraction * 100)}%`;

function partTooltip(part: RenderSegment, physicalTypeName: (id: string) => string): string {
  const differs = part.physicalTypeDiffers ? ` · ${physicalTypeName(part.physicalCableTypeId)}` : '';
  return `${rangeText(part)} · ${installStatusLabel(part.installStatus)}${differs}`;
}

function StyledParts({ parts, color, width, opacity, branch, physicalTypeName }: { parts: ReadonlyArray<RenderSegment>; color: string; width: number; opacity: number; branch: boolean; physicalTypeName: (id: string) => string }) {
  return (
    <>
      {parts.map((part, i) => {
        const tooltip = branch
          ? translate('Diramazione · {0} · {1}{2}', [rangeText(part), installStatusLabel(part.installStatus), part.physicalTypeDiffers ? ` · ${physicalTypeName(part.physicalCableTypeId)}` : ''])
          : partTooltip(part, physicalTypeName);
        return (
          <g key={i}>
            {part.physicalTypeDiffers && <path d={part.d} fill="none" stroke={PHYSICAL_TYPE_COLOR} strokeWidth={width + 5} opacity={0.32 * opacity} strokeLinecap="round" strokeLinejoin="round" />}
            <path d={part.d} fill="none" stroke={color} strokeWidth={width} opacity={opacity} strokeDasharray={part.style.dashArray ?? undefined} strokeLinecap="round" strokeLinejoin="round">
              <title>{tooltip}</title>
            </path>
          </g>
        );
      })}
    </>
  );
}

export function MissingPortMarker({ at, portId, halo }: { at: Point; portId: string; halo: string }) {
  return (
    <g className="schematic-missing-port" fontFamily={LABEL_FONT_FAMILY}>
      <title>{translate('PORTA MANCANTE · id storico: {0}', [portId])}</title>
      <circle cx={at.x} cy={at.y} r={7} fill="rgba(2,6,23,0.9)" stroke={MISSING_PORT_COLOR} strokeWidth={1.5} strokeDasharray="2 2" />
      <text x={at.x} y={at.y} textAnchor="middle" dominantBaseline="central" fontSize={9} fontWeight={700} fill={MISSING_PORT_COLOR}>
        !
      </text>
      <HaloText halo={halo} x={at.x} y={at.y - 11} textAnchor="middle" fontSize={7.5} fill={MISSING_PORT_COLOR}>
        {translate('PORTA MANCANTE')}
      </HaloText>
    </g>
  );
}

function BoundaryMarkers({ markers, selected }: { markers: ReadonlyArray<SegmentMarker>; selected: boolean }) {
  return (
    <>
      {markers.map((m, i) => (
        <circle key={i} className="schematic-segment-boundary" cx={m.x} cy={m.y} r={selected ? 3.5 : 2.5} opacity={selected ? 1 : 0.4} fill="#facc15" stroke="rgba(2,6,23,0.85)" strokeWidth={1.5}>
          <title>{percent(m.fraction)}</title>
        </circle>
      ))}
    </>
  );
}

function DraftMarker({ draft }: { draft: BoundaryDraft }) {
  return (
    <g className="schematic-boundary-draft">
      <title>{translate('Nuovo cambio tratto: {0}%', [(draft.fraction * 100).toFixed(1)])}</title>
      <circle cx={draft.x} cy={draft.y} r={6} fill="rgba(2,6,23,0.75)" stroke="#38bdf8" strokeWidth={2} strokeDasharray="3 2" />
      <circle cx={draft.x} cy={draft.y} r={2} fill="#38bdf8" />
    </g>
  );
}

function CablePathImpl({
  cable,
  d,
  points,
  color,
  selected = false,
  onSelect,
  branches = [],
  fromMissingPortId = null,
  toMissingPortId = null,
  segmentMarkers = [],
  styledParts = null,
  draft = null,
  physicalTypeName,
  halo,
  missingPortMarkers = true,
}: CablePathProps) {
  const missing = !!(fromMissingPortId || toMissingPortId);
  const stroke = missing ? MISSING_PORT_COLOR : color;
  const width = selected ? 4 : 2.5;
  const opacity = selected ? 1 : 0.85;
  const branchOpacity = selected ? 0.85 : 0.55;
  const plainDash = missing ? MISSING_PORT_DASH : installStatusStroke(cable.installStatus).dashArray;
  const first = points[0];
  const last = points[points.length - 1];
  return (
    <g className="schematic-cable" data-role="cable" data-cable-id={cable.id} onClick={onSelect ? () => onSelect(cable.id) : undefined}>
      <path d={d} fill="none" stroke="transparent" strokeWidth={HIT_WIDTH} />
      {!missing && styledParts && styledParts.length > 0 ? (
        <StyledParts parts={styledParts} color={stroke} width={width} opacity={opacity} branch={false} physicalTypeName={physicalTypeName} />
      ) : (
        <path d={d} fill="none" stroke={stroke} strokeWidth={width} opacity={opacity} strokeDasharray={plainDash ?? undefined} strokeLinecap="round" strokeLinejoin="round" />
      )}
      {branches.map((branch) => {
        const branchColor = branch.missingPortId ? MISSING_PORT_COLOR : color;
        const branchDash = branch.missingPortId ? MISSING_PORT_DASH : installStatusStroke(cable.installStatus).dashArray;
        return (
          <g key={branch.branchId} className="schematic-cable-branch" data-role="cable-branch" data-cable-id={cable.id} data-branch-id={branch.branchId}>
            <path d={branch.d} fill="none" stroke="transparent" strokeWidth={HIT_WIDTH} />
            {!branch.missingPortId && branch.renderSegments && branch.renderSegments.length > 0 ? (
              <StyledParts parts={branch.renderSegments} color={branchColor} width={width} opacity={branchOpacity} branch physicalTypeName={physicalTypeName} />
            ) : (
              <path d={branch.d} fill="none" stroke={branchColor} strokeWidth={width} opacity={branchOpacity} strokeDasharray={branchDash ?? undefined} strokeLinecap="round" strokeLinejoin="round" />
            )}
            <BoundaryMarkers markers={branch.segmentMarkers} selected={selected} />
            {draft && draft.branchId === branch.branchId && <DraftMarker draft={draft} />}
          </g>
        );
      })}
      {missingPortMarkers && fromMissingPortId && first && <MissingPortMarker at={first} portId={fromMissingPortId} halo={halo} />}
      {missingPortMarkers && toMissingPortId && last && <MissingPortMarker at={last} portId={toMissingPortId} halo={halo} />}
      <BoundaryMarkers markers={segmentMarkers} selected={selected} />
      {draft && draft.branchId === null && <DraftMarker draft={draft} />}
      {selected && <path d={d} fill="none" stroke={SELECTION_COLOR} strokeWidth={1.5} strokeDasharray="4 4" pointerEvents="none" />}
    </g>
  );
}

export const CablePath = memo(CablePathImpl);

/**
 * The missing-port markers of several cables, for drawing above the devices: a cable whose port is
 * gone is routed from its device's centre, where a marker drawn with the cable would be hidden
 * under the device. A marker belongs to its cable for a pointer.
 */
export const MissingPortMarkers = memo(function MissingPortMarkers({ renders, halo }: { renders: ReadonlyArray<{ connection: { id: string }; points: ReadonlyArray<Point>; fromMissingPortId: string | null; toMissingPortId: string | null }>; halo: string }) {
  return (
    <g className="schematic-missing-ports">
      {renders.map((render) => {
        const first = render.points[0];
        const last = render.points[render.points.length - 1];
        if (!(render.fromMissingPortId && first) && !(render.toMissingPortId && last)) return null;
        return (
          <g key={render.connection.id} data-role="cable" data-cable-id={render.connection.id}>
            {render.fromMissingPortId && first && <MissingPortMarker at={first} portId={render.fromMissingPortId} halo={halo} />}
            {render.toMissingPortId && last && <MissingPortMarker at={last} portId={render.toMissingPortId} halo={halo} />}
          </g>
        );
      })}
    </g>
  );
});

// How traced zones, floors and junction points look on the plan: zones lightly filled with their
// name in the middle, floors as dashed outlines (their names are placed apart, see
// placeFloorLabels), junction points as dots with their name above.
import type { PointerEvent as ReactPointerEvent } from 'react';
import type { LayoutJunction } from '../../../project/catalogue/stores';
import type { ResolvedRole } from '../../Typography/viewTypography';
import type { CadItem } from '../cad/cadItems';
import { meanPoint } from './outlineEdits';
import { setTracingSelection, useTracingSelection } from './tracingSelection';

export const HALO = { stroke: '#020617', strokeWidth: 3, paintOrder: 'stroke', strokeLinejoin: 'round' } as const;

interface Props {
  item: CadItem;
  px: number;
  /** Selected on the CAD layer. */
  selected: boolean;
  /** The CAD layer's own attributes and press handler for the shape. */
  common: Record<string, unknown> & { onPointerDown(e: ReactPointerEvent): void };
  /** The plan's name sizes and colours, resolved once by the layer: a plan shows hundreds of shapes. */
  typography: Record<string, ResolvedRole>;
}

export const isTracedKind = (kind: CadItem['kind']) => kind === 'zone' || kind === 'floor' || kind === 'junction';

export function TracedShape({ item, px, selected, common: given, typography }: Props) {
  const selection = useTracingSelection();
  const g = item.geometry;
  if (g.kind !== 'points' || g.points.length === 0) return null;
  const color = (item.ref as { color?: string }).color ?? '#38bdf8';
  // Picking a shape on the plan also makes it the tools panel's selected zone, floor or junction.
  const press = (e: ReactPointerEvent) => {
    if (e.button === 0) setTracingSelection(item.kind === 'zone' ? { zoneId: item.id } : item.kind === 'floor' ? { floorId: item.id } : { junctionId: item.id });
    given.onPointerDown(e);
  };
  const common = { ...given, onPointerDown: press };
  const halo = { ...HALO, strokeWidth: HALO.strokeWidth * px };
  if (item.kind === 'junction') {
    const on = selected || selection.junctionId === item.id;
    const p = g.points[0];
    return (
      <g {...common} data-traced="junction">
        <circle cx={p.x} cy={p.y} r={(on ? 8 : 6) * px} fill={color} stroke="#0f172a" strokeWidth={px} />
        <text x={p.x} y={p.y - 16 * px} textAnchor="middle" fontSize={typography.junctionName.size * px} fill={typography.junctionName.color ?? color} pointerEvents="none" style={halo}>
          {(item.ref as LayoutJunction).name}
        </text>
      </g>
    );
  }
  const points = g.points.map((p) => `${p.x},${p.y}`).join(' ');
  if (item.kind === 'floor') {
    const on = selected || selection.floorId === item.id;
    return <polygon {...common} data-traced="floor" points={points} fill="none" pointerEvents="stroke" stroke={color} strokeWidth={(on ? 3 : 2) * px} strokeDasharray={`${8 * px} ${4 * px}`} />;
  }
  const on = selected || selection.zoneId === item.id;
  const centre = meanPoint(g.points);
  return (
    <g {...common} data-traced="zone">
      <polygon
        points={points}
        fill={color}
        fillOpacity={on ? 0.28 : 0.16}
        stroke={color}
        strokeWidth={(on ? 2.5 : 1.5) * px}
        strokeDasharray={on ? undefined : `${5 * px} ${3 * px}`}
      />
      <text x={centre.x} y={centre.y} textAnchor="middle" dominantBaseline="middle" fontWeight={600} fontSize={typography.zoneName.size * px} fill={typography.zoneName.color ?? color} pointerEvents="none" style={halo}>
        {item.label}
      </text>
    </g>
  );
}

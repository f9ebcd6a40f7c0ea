// The schematic drawing as an SVG for the on-screen print sheets: the same content the PDF pages
// draw (device boxes and labels, cable runs and codes, stubs of cables leaving the page).
import { LABEL_FONT_SIZE } from '../../routing/constants';
import { cableLabelBounds } from '../../routing/labelMetrics';
import { boxHeight, boxWidth, type Box } from '../tiling/types';
import { noCodeText, type OffPageReference } from './drawings';
import { DEVICE_LABEL_UNITS, type SchematicStyle } from './drawSchematicPdf';
import type { LaidOutDrawing } from './printLayout';

const STUB_UNITS = 24;
const points = (list: ReadonlyArray<{ x: number; y: number }>) => list.map((p) => `${p.x},${p.y}`).join(' ');

export function SchematicSheetSvg({ drawing, viewport, style, references = [] }: { drawing: LaidOutDrawing; viewport: Box; style: SchematicStyle; references?: ReadonlyArray<OffPageReference> }) {
  const codeSize = LABEL_FONT_SIZE * style.cableTextScale;
  const labelSize = DEVICE_LABEL_UNITS * style.labelScale;
  return (
    <svg data-pdf-vector className="print-schematic-svg" viewBox={`${viewport.minX} ${viewport.minY} ${boxWidth(viewport)} ${boxHeight(viewport)}`} width="100%" height="100%" preserveAspectRatio="xMidYMid meet">
      {(drawing.routes ?? []).map((route) => (
        <g key={route.connection.id} stroke={style.monochrome ? '#0f172a' : style.signalColor(route.connection.type)} strokeWidth={1.5} fill="none">
          <polyline points={points(route.points)} />
          {route.extraPaths.map((b) => (
            <polyline key={b.branchId} points={points(b.points)} />
          ))}
        </g>
      ))}
      {drawing.devices.map((d) => (
        <g key={d.device.id}>
          <rect x={d.rect.minX} y={d.rect.minY} width={boxWidth(d.rect)} height={boxHeight(d.rect)} fill={style.monochrome ? '#fff' : '#f1f5f9'} stroke={style.monochrome ? '#0f172a' : (d.color ?? '#64748b')} strokeWidth={1.2} strokeDasharray={d.guest ? '4 2' : undefined} />
          <text x={(d.rect.minX + d.rect.maxX) / 2} y={(d.rect.minY + d.rect.maxY) / 2} fontSize={labelSize} fontWeight={700} textAnchor="middle" dominantBaseline="middle" fill="#0f172a">
            {d.device.label?.trim() || d.device.uniqueCode || d.device.typeId || '—'}
          </text>
        </g>
      ))}
      {(drawing.routes ?? []).map((route) => {
        const code = route.connection.code;
        if (!code || !route.labelPos) return null;
        const r = cableLabelBounds(code, route.labelPos, style.cableTextScale);
        const { x, y, vertical } = route.labelPos;
        return (
          <g key={`label-${route.connection.id}`}>
            <rect x={r.x1} y={r.y1} width={r.x2 - r.x1} height={r.y2 - r.y1} fill="#fff" />
            <text x={x} y={y} fontSize={codeSize} fontWeight={700} textAnchor="middle" dominantBaseline="middle" fill="#0f172a" transform={vertical ? `rotate(-90 ${x} ${y})` : undefined}>
              {code}
            </text>
          </g>
        );
      })}
      {references.map((ref) => {
        const end = { x: ref.point.x + ref.outward.x * STUB_UNITS, y: ref.point.y + ref.outward.y * STUB_UNITS };
        const anchor = ref.outward.x < 0 ? 'end' : ref.outward.x > 0 ? 'start' : 'middle';
        return (
          <g key={`ref-${ref.connectionId}-${ref.deviceId}-${ref.direction}`}>
            <line x1={ref.point.x} y1={ref.point.y} x2={end.x} y2={end.y} stroke="#0f172a" strokeWidth={1.5} />
            <text x={end.x + ref.outward.x * 3} y={end.y + ref.outward.y * (3 + codeSize / 2)} fontSize={codeSize} fontWeight={700} textAnchor={anchor} dominantBaseline="middle" fill="#0f172a">
              {ref.code ?? noCodeText()}
            </text>
          </g>
        );
      })}
    </svg>
  );
}

// A planned sheet drawn small: the page with its frame, the title block area, the drawing
// rectangle and the sheet id; beside it the key plan of its region with the sheet's own tile
// filled and, for a tile, the part of the drawing it shows dashed.
import { translate } from '../../i18n';
import type { Rect as MmRect } from '../sheet/geometry';
import { boxHeight, boxWidth, type Box, type PrintSheet } from '../tiling/types';

const mmRect = (r: MmRect) => ({ x: r.x1, y: r.y1, width: r.x2 - r.x1, height: r.y2 - r.y1 });
const boxRect = (b: Box) => ({ x: b.minX, y: b.minY, width: boxWidth(b), height: boxHeight(b) });

/** What the preview needs of a sheet; a rack's sheet has no key plan. */
export type PreviewSheet = Pick<PrintSheet, 'id' | 'geometry' | 'drawingRect'> & Partial<Pick<PrintSheet, 'keyPlan' | 'kind' | 'viewport'>>;

function SheetPage({ sheet }: { sheet: PreviewSheet }) {
  const { geometry } = sheet;
  const idSize = Math.min(geometry.pageWidth, geometry.pageHeight) / 12;
  return (
    <svg className="plan-preview__page" data-role="plan-preview-page" viewBox={`0 0 ${geometry.pageWidth} ${geometry.pageHeight}`} role="img" aria-label={translate('Foglio {0}', [sheet.id])}>
      <rect x={0} y={0} width={geometry.pageWidth} height={geometry.pageHeight} fill="#fff" stroke="#94a3b8" />
      <rect {...mmRect(geometry.frame)} fill="none" stroke="#0f172a" strokeWidth={0.8} data-part="frame" />
      <rect {...mmRect(geometry.cartiglio)} fill="#e2e8f0" stroke="#0f172a" strokeWidth={0.5} data-part="title-block" />
      <rect {...mmRect(sheet.drawingRect)} fill="#eff6ff" stroke="#2563eb" strokeWidth={0.6} data-part="drawing" />
      <text x={(sheet.drawingRect.x1 + sheet.drawingRect.x2) / 2} y={(sheet.drawingRect.y1 + sheet.drawingRect.y2) / 2} fontSize={idSize} textAnchor="middle" dominantBaseline="middle" fill="#1e3a8a">
        {sheet.id}
      </text>
    </svg>
  );
}

function KeyPlan({ sheet }: { sheet: PreviewSheet }) {
  const plan = sheet.keyPlan;
  if (!plan) return null;
  const { extent } = plan;
  const stroke = Math.max(boxWidth(extent), boxHeight(extent)) / 150;
  const textSize = Math.min(...plan.tiles.map((t) => Math.min(boxWidth(t.rect), boxHeight(t.rect)))) / 4;
  return (
    <svg className="plan-preview__key-plan" data-role="plan-preview-key-plan" viewBox={`${extent.minX} ${extent.minY} ${boxWidth(extent)} ${boxHeight(extent)}`} role="img" aria-label={translate('Pianta chiave')}>
      {plan.tiles.map((tile) => (
        <g key={tile.id} data-tile={tile.id} data-own={tile.id === sheet.id ? 'true' : undefined}>
          <rect {...boxRect(tile.rect)} fill={tile.id === sheet.id ? '#93c5fd' : '#fff'} stroke="#334155" strokeWidth={stroke} />
          <text x={(tile.rect.minX + tile.rect.maxX) / 2} y={(tile.rect.minY + tile.rect.maxY) / 2} fontSize={textSize} textAnchor="middle" dominantBaseline="middle" fill="#0f172a">
            {tile.id}
          </text>
        </g>
      ))}
      {sheet.kind === 'detail' && sheet.viewport && <rect {...boxRect(sheet.viewport)} fill="none" stroke="#dc2626" strokeWidth={stroke} strokeDasharray={`${stroke * 4} ${stroke * 2}`} data-part="viewport" />}
    </svg>
  );
}

export function PlanSheetPreview({ sheet }: { sheet: PreviewSheet }) {
  return (
    <div className="plan-preview" data-role="plan-sheet-preview" data-sheet={sheet.id}>
      <SheetPage sheet={sheet} />
      <KeyPlan sheet={sheet} />
    </div>
  );
}

// The arithmetic of an electrical panel's sheet: which panels a print scope takes, the labels of
// the sheet and of the index, and the scale that fits the schematic and the front side by side
// into the A3 drawing area less 16 mm each way.
import type { DinPanel, Zone } from '../../project/catalogue/stores';
import { DIN_PX_PER_MM } from '../../components/DinPanel/dinDrawing';
import type { DinPanelGeometry } from '../../components/DinPanel/dinGeometry';
import { rectHeight, rectWidth, type Rect } from '../sheet/geometry';

const PX_PER_MM = 96 / 25.4;
export const DIN_SHEET_GAP_PX = 16;

export type DinPanelPrintScope = null | 'all' | { kind: 'panel'; id: string } | { kind: 'zone'; zone: string };

export function dinPanelsOfScope(panels: ReadonlyArray<DinPanel>, scope: unknown): DinPanel[] {
  if (scope && typeof scope === 'object') {
    const s = scope as { kind?: unknown; id?: unknown; zone?: unknown };
    if (s.kind === 'panel') return panels.filter((p) => p.id === s.id);
    if (s.kind === 'zone') return panels.filter((p) => p.zone === s.zone);
  }
  return [...panels];
}

export const dinPanelZoneLabel = (panel: DinPanel): string => (panel.zone ? `${panel.zone} — ${panel.name}` : panel.name);

export function dinPanelIndexLabel(panel: DinPanel, zones: ReadonlyArray<Zone>): string {
  if (!panel.zone) return panel.name;
  const floor = zones.find((z) => z.name === panel.zone)?.floor;
  return floor ? `${panel.name} — ${floor} - ${panel.zone}` : `${panel.name} — ${panel.zone}`;
}

export interface DinSheetFit {
  /** Millimetres on paper per px of the screen drawing. */
  mmPerPx: number;
  /** The top-left corner of the schematic and of the front on paper, in mm. */
  schematic: { x: number; y: number; w: number; h: number };
  front: { x: number; y: number; w: number; h: number };
}

/** Schematic and front at the same scale, centred in the drawing area less 8 mm on each side. */
export function fitDinSheet(drawingArea: Rect, schematicWidthPx: number, geometry: Pick<DinPanelGeometry, 'outerWidth' | 'outerHeight'>): DinSheetFit {
  const frontW = geometry.outerWidth * DIN_PX_PER_MM;
  const height = geometry.outerHeight * DIN_PX_PER_MM;
  const naturalW = schematicWidthPx + DIN_SHEET_GAP_PX + frontW;
  const usableW = Math.max(1, rectWidth(drawingArea) - 16);
  const usableH = Math.max(1, rectHeight(drawingArea) - 16);
  const scale = Math.min(usableW / (naturalW / PX_PER_MM), usableH / (height / PX_PER_MM));
  const mmPerPx = scale / PX_PER_MM;
  const left = drawingArea.x1 + 8 + (usableW - naturalW * mmPerPx) / 2;
  const top = drawingArea.y1 + 8 + (usableH - height * mmPerPx) / 2;
  return {
    mmPerPx,
    schematic: { x: left, y: top, w: schematicWidthPx * mmPerPx, h: height * mmPerPx },
    front: { x: left + (schematicWidthPx + DIN_SHEET_GAP_PX) * mmPerPx, y: top, w: frontW * mmPerPx, h: height * mmPerPx },
  };
}

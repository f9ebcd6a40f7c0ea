// The fixed geometry of a 19-inch rack and the size of its proportional drawing, in millimetres
// and in screen pixels at the drawing scale shared by the screen and the prints.
import {
  RACK_EAR_WIDTH_MM,
  RACK_HOLE_OFFSET_MM,
  RACK_MOUNTING_HOLE_MM,
  RACK_OPENING_MM,
  RACK_PANEL_WIDTH_MM,
  RACK_PX_PER_MM,
  RACK_UNIT_MM,
  RACK_WIDTH_BETWEEN_EARS_MM,
} from '../../typeEditor/drawingModel';
import type { RackColumn } from '../../project/records';

export { RACK_EAR_WIDTH_MM, RACK_HOLE_OFFSET_MM, RACK_MOUNTING_HOLE_MM, RACK_OPENING_MM, RACK_PANEL_WIDTH_MM, RACK_PX_PER_MM, RACK_UNIT_MM, RACK_WIDTH_BETWEEN_EARS_MM };

export const RACK_CAP_MM = 40;
export const CONTAINER_FULL_WIDTH_MM = RACK_OPENING_MM;
export const CONTAINER_HALF_WIDTH_MM = RACK_OPENING_MM / 2;
/** Hole centres sit this far from each outer edge of the panel. */
export const RACK_HOLE_INSET_MM = (RACK_PANEL_WIDTH_MM - RACK_WIDTH_BETWEEN_EARS_MM) / 2;

export const UNIT_PX = RACK_UNIT_MM * RACK_PX_PER_MM;
export const CAP_PX = RACK_CAP_MM * RACK_PX_PER_MM;
export const PANEL_PX = RACK_PANEL_WIDTH_MM * RACK_PX_PER_MM;
export const EAR_PX = RACK_EAR_WIDTH_MM * RACK_PX_PER_MM;

const safeUnits = (units: unknown): number => (typeof units === 'number' && Number.isFinite(units) && units > 0 ? Math.floor(units) : 0);

/** Extra height below the base that casters take. */
export const casterExtraPx = (capStyle: unknown): number => (capStyle === 'ruote' ? 2 * 0.4 * CAP_PX + 4 : 0);

/** The proportional drawing of a rack: height and width in millimetres and in pixels. */
export function rackDrawingMetrics(totalU: unknown, capStyle?: unknown) {
  const units = safeUnits(totalU);
  const heightMm = units * RACK_UNIT_MM + 2 * RACK_CAP_MM;
  return { units, heightMm, widthMm: RACK_PANEL_WIDTH_MM, heightPx: heightMm * RACK_PX_PER_MM + casterExtraPx(capStyle), widthPx: PANEL_PX };
}

/** Left edge and width in millimetres, from the panel's left edge, of a column of the opening. */
export function columnSpanMm(column: RackColumn | null | undefined): { x: number; width: number } {
  if (column === 'left') return { x: RACK_EAR_WIDTH_MM, width: CONTAINER_HALF_WIDTH_MM };
  if (column === 'right') return { x: RACK_EAR_WIDTH_MM + CONTAINER_HALF_WIDTH_MM, width: CONTAINER_HALF_WIDTH_MM };
  return { x: RACK_EAR_WIDTH_MM, width: CONTAINER_FULL_WIDTH_MM };
}

/** Top of an occupant at `position` (1 = first unit under the cap), in pixels from the drawing's top. */
export const occupantTopPx = (position: number): number => CAP_PX + (position - 1) * UNIT_PX;

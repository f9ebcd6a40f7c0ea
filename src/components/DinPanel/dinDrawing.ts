// The scale and the zoom of the panel drawings: 0.45 px per millimetre at zoom 1, the zoom
// stepping by 0.3 between 0.6 and 4.
export const DIN_PX_PER_MM = 0.45;

export const DIN_ZOOM = Object.freeze({ min: 0.6, max: 4, step: 0.3, initial: 1.8 });

/** The zoom after one press of − (direction −1) or + (direction 1), rounded to a tenth. */
export function stepDinZoom(zoom: number, direction: 1 | -1): number {
  const next = Math.round((zoom + direction * DIN_ZOOM.step) * 10) / 10;
  return Math.min(DIN_ZOOM.max, Math.max(DIN_ZOOM.min, next));
}

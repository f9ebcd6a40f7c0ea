// "Disegna rettangolo": the box a drag on the face spans, in fractions of the face. Both corners
// are kept on the face; Shift makes the box square in real millimetres.
export interface FaceBox {
  x: number;
  y: number;
  w: number;
  h: number;
}

const clamp01 = (v: number) => Math.min(1, Math.max(0, Number.isFinite(v) ? v : 0));

/** The box between two points (fractions of the face); `square` keeps its sides equal in millimetres. */
export function boxFromDrag(start: { x: number; y: number }, end: { x: number; y: number }, widthMm: number, heightMm: number, square = false): FaceBox {
  const sx = clamp01(start.x);
  const sy = clamp01(start.y);
  let ex = clamp01(end.x);
  let ey = clamp01(end.y);
  if (square && widthMm > 0 && heightMm > 0) {
    // The side is the longer drag side, shortened to what fits on the face in the drag's direction.
    const dirX = ex >= sx ? 1 : -1;
    const dirY = ey >= sy ? 1 : -1;
    const roomX = (dirX > 0 ? 1 - sx : sx) * widthMm;
    const roomY = (dirY > 0 ? 1 - sy : sy) * heightMm;
    const side = Math.min(Math.max(Math.abs(ex - sx) * widthMm, Math.abs(ey - sy) * heightMm), roomX, roomY);
    ex = sx + (dirX * side) / widthMm;
    ey = sy + (dirY * side) / heightMm;
  }
  return { x: Math.min(sx, ex), y: Math.min(sy, ey), w: Math.abs(ex - sx), h: Math.abs(ey - sy) };
}

/** A drawn rectangle smaller than one canvas unit on a side is a click, not a rectangle. */
export const isDrawnBoxLargeEnough = (box: FaceBox, W: number, H: number): boolean => box.w * W >= 1 && box.h * H >= 1;

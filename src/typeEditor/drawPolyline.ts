// "Disegna polilinea": the points clicked so far and what finishing makes of them. Points are
// fractions of the face; the pointer arrives in canvas units (the face is W × H at 0, 0) with the
// size of one screen pixel, because closing and repeated clicks are judged on screen.
import type { PolylineElement } from './drawingModel';
import { newDrawingElementId } from './elementGeometry';

export type FacePoint = { x: number; y: number };

/** A click this close to the first point (screen pixels) closes the shape. */
export const CLOSE_DISTANCE_PX = 10;
/** A click this close to the last point adds nothing: the second click of a double click. */
const REPEAT_DISTANCE_PX = 3;

const screenDistance = (a: FacePoint, b: FacePoint, W: number, H: number, unitsPerPixel: number) =>
  Math.hypot((a.x - b.x) * W, (a.y - b.y) * H) / (unitsPerPixel > 0 ? unitsPerPixel : 1);

/** Whether a click at `pointer` (face fractions) closes the draft: three points or more and near the first. */
export function closesDraft(points: ReadonlyArray<FacePoint>, pointer: FacePoint, W: number, H: number, unitsPerPixel: number): boolean {
  return points.length >= 3 && screenDistance(points[0], pointer, W, H, unitsPerPixel) <= CLOSE_DISTANCE_PX;
}

/** The draft after a click: a point inside the face is appended; outside the face or on the last point, nothing changes. */
export function addDraftPoint(points: ReadonlyArray<FacePoint>, pointer: FacePoint, W: number, H: number, unitsPerPixel: number): ReadonlyArray<FacePoint> {
  const { x, y } = pointer;
  if (!Number.isFinite(x) || !Number.isFinite(y) || x < 0 || x > 1 || y < 0 || y > 1) return points;
  const last = points.at(-1);
  if (last && screenDistance(last, pointer, W, H, unitsPerPixel) <= REPEAT_DISTANCE_PX) return points;
  return [...points, { x, y }];
}

/** The polyline a finished draft makes; fewer than two points make nothing. */
export function finishedPolyline(points: ReadonlyArray<FacePoint>, closed: boolean): PolylineElement | null {
  if (points.length < 2) return null;
  return { id: newDrawingElementId(), kind: 'polyline', points: points.map(({ x, y }) => ({ x, y })), closed: closed && points.length >= 3, color: '#64748b', strokeWidth: 0.02 };
}

// Where each traced floor's name goes: just outside its outline when there is room inside the
// shown area and no other floor is in the way, else inside it where it covers the fewest rooms.
import type { Rect } from '../cad/geometry';
import { outlineBounds } from './outlineEdits';

interface Outline {
  id: string;
  name: string;
  points: ReadonlyArray<{ x: number; y: number }>;
}

export interface FloorLabel {
  floorId: string;
  /** The label's box in drawing units. */
  box: Rect;
  text: string;
}

const GAP = 10;

export const labelWidth = (text: string, scale: number) => Math.max(16, Math.round((text.length * 5.5 + 12) * scale));

const overlapArea = (a: Rect, b: Rect) => Math.max(0, Math.min(a.maxX, b.maxX) - Math.max(a.minX, b.minX)) * Math.max(0, Math.min(a.maxY, b.maxY) - Math.max(a.minY, b.minY));
const inside = (box: Rect, area: Rect) => box.minX >= area.minX && box.minY >= area.minY && box.maxX <= area.maxX && box.maxY <= area.maxY;
const boxAt = (x: number, y: number, w: number, h: number): Rect => ({ minX: x, minY: y, maxX: x + w, maxY: y + h });

export function placeFloorLabels(floors: readonly Outline[], zonesOf: (floorId: string) => ReadonlyArray<{ points: ReadonlyArray<{ x: number; y: number }> }>, area: Rect, scale: number): FloorLabel[] {
  const shaped = floors.filter((f) => Array.isArray(f.points) && f.points.length > 0);
  const bounds = new Map(shaped.map((f) => [f.id, outlineBounds(f.points)]));
  return shaped.map((floor) => {
    const b = bounds.get(floor.id)!;
    const w = labelWidth(floor.name, scale);
    const h = 16 * scale;
    const cx = (b.minX + b.maxX) / 2;
    const cy = (b.minY + b.maxY) / 2;
    const outside = [
      boxAt(b.minX - GAP - w, cy - h / 2, w, h),
      boxAt(b.maxX + GAP, cy - h / 2, w, h),
      boxAt(cx - w / 2, b.minY - GAP - h, w, h),
      boxAt(cx - w / 2, b.maxY + GAP, w, h),
    ];
    const others = shaped.filter((f) => f.id !== floor.id).map((f) => bounds.get(f.id)!);
    const free = outside.find((box) => inside(box, area) && others.every((o) => overlapArea(box, o) === 0));
    if (free) return { floorId: floor.id, box: free, text: floor.name };
    const inner = [
      boxAt(cx - w / 2, cy - h / 2, w, h),
      boxAt(b.minX + GAP, b.minY + GAP, w, h),
      boxAt(b.maxX - GAP - w, b.minY + GAP, w, h),
      boxAt(b.minX + GAP, b.maxY - GAP - h, w, h),
      boxAt(b.maxX - GAP - w, b.maxY - GAP - h, w, h),
    ];
    const zoneBounds = zonesOf(floor.id).filter((z) => z.points.length > 0).map((z) => outlineBounds(z.points));
    let best = inner[0];
    let least = Infinity;
    for (const box of inner) {
      const covered = zoneBounds.reduce((s, z) => s + overlapArea(box, z), 0);
      if (covered < least) {
        best = box;
        least = covered;
      }
      if (covered === 0) break;
    }
    return { floorId: floor.id, box: best, text: floor.name };
  });
}

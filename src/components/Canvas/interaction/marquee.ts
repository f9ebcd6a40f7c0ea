// The selection rectangle: window (dragged rightwards: only devices wholly inside) or crossing
// (dragged leftwards: every device it touches). Dimmed devices are never picked.
import type { Rect } from '../../../routing/types';
import { MARQUEE_MIN_WORLD } from './constants';

export interface Marquee {
  startX: number;
  startY: number;
  endX: number;
  endY: number;
}

export interface WorldRect {
  x: number;
  y: number;
  width: number;
  height: number;
}

export function marqueeRect(m: Marquee): WorldRect {
  return { x: Math.min(m.startX, m.endX), y: Math.min(m.startY, m.endY), width: Math.abs(m.endX - m.startX), height: Math.abs(m.endY - m.startY) };
}

/** The ids the marquee selects, in device order; null when it is too small to select anything. */
export function marqueeSelection(m: Marquee, devices: ReadonlyArray<{ id: string; box: Rect }>, dimmed: ReadonlySet<string> | null): string[] | null {
  const r = marqueeRect(m);
  if (r.width <= MARQUEE_MIN_WORLD && r.height <= MARQUEE_MIN_WORLD) return null;
  const x2 = r.x + r.width;
  const y2 = r.y + r.height;
  const crossing = m.endX < m.startX;
  return devices
    .filter(({ id, box }) => {
      if (dimmed?.has(id)) return false;
      if (crossing) return box.x1 <= x2 && box.x2 >= r.x && box.y1 <= y2 && box.y2 >= r.y;
      return box.x1 >= r.x && box.x2 <= x2 && box.y1 >= r.y && box.y2 <= y2;
    })
    .map((d) => d.id);
}

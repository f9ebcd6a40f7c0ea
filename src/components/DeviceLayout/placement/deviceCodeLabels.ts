// Where the code of each placed device is written on the plan: beside its box, on the first side
// free of the labels placed before it, else on the side that overlaps them least.

import type { Device } from '../../../project/records';
import { sizeOnDrawing, type CadDrawing, type CadTypeSize } from '../cad/cadItems';

export interface CodeLabel {
  deviceId: string;
  text: string;
  x: number;
  y: number;
  width: number;
  height: number;
}

const GAP = 4;
const finite = (n: unknown): n is number => typeof n === 'number' && Number.isFinite(n);

interface Box {
  x: number;
  y: number;
  width: number;
  height: number;
}

const overlapArea = (a: Box, b: Box) =>
  Math.max(0, Math.min(a.x + a.width, b.x + b.width) - Math.max(a.x, b.x)) * Math.max(0, Math.min(a.y + a.height, b.y + b.height) - Math.max(a.y, b.y));

/** Label width for a text: never under 16 units. */
export const codeLabelWidth = (text: string, fontScale: number) => Math.max(16, Math.round((text.length * 5.5 + 12) * fontScale));

export function placeDeviceCodeLabels(
  devices: ReadonlyArray<Device>,
  typeOf: (device: Device) => CadTypeSize,
  fontScale: number,
  drawing: CadDrawing | null,
): CodeLabel[] {
  const placed: CodeLabel[] = [];
  for (const d of devices) {
    const text = typeof d.uniqueCode === 'string' ? d.uniqueCode.trim() : '';
    if (!text || !finite(d.layoutX) || !finite(d.layoutY)) continue;
    const size = sizeOnDrawing(d, typeOf(d), drawing);
    const turned = Math.abs(((d.layoutRotation ?? 0) % 180 + 180) % 180) === 90;
    const w = turned ? size.height : size.width;
    const h = turned ? size.width : size.height;
    const cx = d.layoutX + size.width / 2;
    const cy = d.layoutY + size.height / 2;
    const box = { x: cx - w / 2, y: cy - h / 2, width: w, height: h };
    const lw = codeLabelWidth(text, fontScale);
    const lh = 14 * fontScale;
    const candidates: Box[] = [
      { x: cx - lw / 2, y: box.y - GAP - lh, width: lw, height: lh },
      { x: box.x + box.width + GAP, y: cy - lh / 2, width: lw, height: lh },
      { x: cx - lw / 2, y: box.y + box.height + GAP, width: lw, height: lh },
      { x: box.x - GAP - lw, y: cy - lh / 2, width: lw, height: lh },
    ];
    const overlaps = candidates.map((c) => placed.reduce((sum, p) => sum + overlapArea(c, p), 0));
    let best = overlaps.findIndex((o) => o === 0);
    if (best < 0) best = overlaps.indexOf(Math.min(...overlaps));
    placed.push({ deviceId: d.id, text, ...candidates[best] });
  }
  return placed;
}

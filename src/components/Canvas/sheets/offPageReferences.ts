// Off-page references of a printed zone sheet: a small box with the cable's code where a cable
// leaves the sheet, stacked so that boxes leaving at the same place do not cover each other.
import { translate } from '../../../i18n';
import type { Point } from '../../../routing/types';

export const OFF_PAGE_DISTANCE = 26;
export const OFF_PAGE_COLOR = '#1d4ed8';
const MAX_SHIFTS = 50;

export interface OffPageReference {
  cableId: string;
  exit: Point;
  /** Unit vector pointing out of the sheet. */
  outward: Point;
  code: string;
}

export interface OffPageBox {
  key: string;
  fontSize: number;
  text: string;
  line: { x1: number; y1: number; x2: number; y2: number };
  box: { x: number; y: number; width: number; height: number };
  textX: number;
  textY: number;
}

const overlaps = (a: OffPageBox['box'], b: OffPageBox['box']) => a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;

export function offPageReferenceBoxes(refs: ReadonlyArray<OffPageReference>, cableTextScale = 1): OffPageBox[] {
  const boxes: OffPageBox[] = [];
  refs.forEach((ref, index) => {
    const f = 8.5 * cableTextScale;
    const h = f + 6;
    const text = ref.code.trim() === '' ? translate('cavo s/codice') : ref.code;
    const w = [...text].length * f * 0.62 + f * 0.8;
    const vertical = Math.abs(ref.outward.y) > Math.abs(ref.outward.x);
    const anchor = { x: ref.exit.x + ref.outward.x * OFF_PAGE_DISTANCE, y: ref.exit.y + ref.outward.y * OFF_PAGE_DISTANCE };
    const box = {
      x: vertical ? anchor.x - w / 2 : ref.outward.x > 0 ? anchor.x : anchor.x - w,
      y: vertical ? (ref.outward.y > 0 ? anchor.y : anchor.y - h) : anchor.y - h / 2,
      width: w,
      height: h,
    };
    for (let shifts = 0; shifts < MAX_SHIFTS && boxes.some((b) => overlaps(box, b.box)); shifts += 1) {
      if (vertical) box.y += Math.sign(ref.outward.y) * (h + 3);
      else box.y += h + 3;
    }
    const end = vertical ? { x: ref.exit.x, y: ref.outward.y > 0 ? box.y : box.y + box.height } : { x: ref.outward.x > 0 ? box.x : box.x + box.width, y: box.y + h / 2 };
    boxes.push({
      key: `${ref.cableId}-${index}`,
      fontSize: f,
      text,
      line: { x1: ref.exit.x, y1: ref.exit.y, x2: end.x, y2: end.y },
      box,
      textX: box.x + 0.4 * f,
      textY: box.y + h / 2,
    });
  });
  return boxes;
}

// The fixed ladder of drawing scales (1:1 … 1:10000) and how a sheet's scale reads: "1:125" for a
// calibrated plan, "Non in scala" with the printed reference text height for the schematic.
import { translate } from '../../i18n';

export const SCALE_LADDER: ReadonlyArray<number> = Object.freeze([1, 2, 5, 10, 20, 25, 50, 75, 100, 125, 150, 200, 250, 500, 1000, 2000, 2500, 5000, 10000]);

/** Millimetres of the real world per drawing unit, or the height in drawing units of the reference text. */
export type ScaleModel = { kind: 'physical'; mmPerUnit: number } | { kind: 'logical'; refTextUnits?: number | null };

export const scaleLabel = (denominator: number) => `1:${denominator}`;

/** The first ladder value not below n, else n rounded up. */
export function ladderDenominatorAtLeast(n: number): number {
  return SCALE_LADDER.find((d) => d >= n) ?? Math.ceil(n);
}

/** The largest ladder value not above n, else n itself. */
export function ladderDenominatorAtMost(n: number): number {
  let best: number | null = null;
  for (const d of SCALE_LADDER) if (d <= n) best = d;
  return best ?? n;
}

/** The next ladder value strictly above n, else twice n rounded up. */
export function ladderDenominatorAbove(n: number): number {
  return SCALE_LADDER.find((d) => d > n) ?? Math.ceil(2 * n);
}

export interface SheetScaleInfo {
  scaleLabel: string;
  denominator: number | null;
  textMm: number | null;
}

export function sheetScaleInfo(scale: number, model: ScaleModel): SheetScaleInfo {
  if (model.kind === 'physical') {
    const denominator = Math.round(model.mmPerUnit / scale);
    return { scaleLabel: scaleLabel(denominator), denominator, textMm: null };
  }
  const textMm = model.refTextUnits && model.refTextUnits > 0 ? model.refTextUnits * scale : null;
  return { scaleLabel: translate('Non in scala'), denominator: null, textMm };
}

/** "A" … "Z", then two letters ("AA" follows "Z"), then the row counted from 1: "B3". */
export function tileName(col: number, row: number): string {
  const letter = (i: number) => String.fromCharCode(65 + i);
  const column = col < 26 ? letter(col) : letter(Math.floor(col / 26) - 1) + letter(col % 26);
  return `${column}${row + 1}`;
}

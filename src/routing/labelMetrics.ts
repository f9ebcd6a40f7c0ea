// Cable code labels are drawn in bold Inter at 8.5 units; their boxes are measured with the
// advance widths of that typeface so that what the layout avoids is what the canvas draws.
import { LABEL_FONT_SIZE } from './constants';

export const INTER_CHAR_WIDTHS: Readonly<Record<string, number>> = (() => {
  const rows: Array<[string, string]> = [
    ['0123456789', '0.674 0.431 0.63 0.646 0.676 0.622 0.649 0.582 0.651 0.649'],
    ['ABCDEFGHIJKLM', '0.747 0.662 0.74 0.722 0.607 0.587 0.75 0.747 0.281 0.584 0.719 0.565 0.932'],
    ['NOPQRSTUVWXYZ', '0.762 0.771 0.648 0.777 0.657 0.655 0.667 0.732 0.747 1.038 0.738 0.731 0.664'],
    ['abcdefghijklm', '0.581 0.63 0.588 0.63 0.596 0.398 0.632 0.623 0.271 0.271 0.58 0.271 0.913'],
    ['nopqrstuvwxyz', '0.623 0.613 0.63 0.63 0.407 0.56 0.366 0.623 0.6 0.85 0.58 0.602 0.573'],
    ['-./:_ ()+#', '0.468 0.334 0.388 0.334 0.476 0.237 0.377 0.377 0.679 0.649'],
  ];
  const table: Record<string, number> = {};
  for (const [chars, widths] of rows) {
    const values = widths.split(' ').map(Number);
    [...chars].forEach((c, i) => (table[c] = values[i]));
  }
  return table;
})();

const OTHER_CHAR_WIDTH = 0.8;

/** The advance width of a text in bold Inter, from the table; where no canvas can measure, an estimate. */
export function interTextWidth(text: string, fontSize: number): number {
  let em = 0;
  for (const c of text) em += INTER_CHAR_WIDTHS[c] ?? OTHER_CHAR_WIDTH;
  return fontSize * em;
}

export function measureLabel(text: string, fontSize: number): { fontSize: number; width: number; height: number } {
  return { fontSize, width: interTextWidth(text, fontSize) + 2 * 0.35 * fontSize, height: 1.3 * fontSize };
}

export function codeLabelWidth(code: string): number {
  return measureLabel(code, LABEL_FONT_SIZE).width;
}

/** The box of a cable code label centred on its position, turned for vertical labels. */
export function cableLabelRect(code: string, position: { x: number; y: number; vertical: boolean }, scale = 1): { x: number; y: number; width: number; height: number } {
  const { width, height } = measureLabel(code, LABEL_FONT_SIZE * scale);
  const w = position.vertical ? height : width;
  const h = position.vertical ? width : height;
  return { x: position.x - w / 2, y: position.y - h / 2, width: w, height: h };
}

/** The same box by its corners. */
export function cableLabelBounds(code: string, position: { x: number; y: number; vertical: boolean }, scale = 1): { x1: number; y1: number; x2: number; y2: number } {
  const { x, y, width, height } = cableLabelRect(code, position, scale);
  return { x1: x, y1: y, x2: x + width, y2: y + height };
}

// Arrows in texts point the way the text reads: "Avanti →" goes on, "← Indietro" goes back, and
// "A → B" leads from A to B. Tables write them as the Italian has them; a right-to-left language
// reads the other way, so its own texts are shown with every such arrow turned. A text shown in
// English in its place keeps its arrows: it is a left-to-right run inside the page.

const TURNED: Readonly<Record<string, string>> = { '→': '←', '←': '→', '⇒': '⇐', '⇐': '⇒', '⟶': '⟵', '⟵': '⟶' };
const ARROWS = /[→←⇒⇐⟶⟵]/g;

/** The text with its arrows pointing the reading way of a text written in that direction. */
export function arrowsForReading(text: string, direction: 'ltr' | 'rtl'): string {
  return direction === 'rtl' ? text.replace(ARROWS, (arrow) => TURNED[arrow]) : text;
}

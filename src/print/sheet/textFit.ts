// Cutting a single line of text to a width: the longest prefix that fits with "…" after it.

/** `measure` gives a text's width in the same unit as `maxWidth`. */
export function fitTextWithEllipsis(text: string, maxWidth: number, measure: (s: string) => number): string {
  if (measure(text) <= maxWidth) return text;
  const withEllipsis = (n: number) => `${text.slice(0, n).trimEnd()}…`;
  let lo = 0;
  let hi = text.length - 1;
  // Largest n whose cut fits; 0 means only the ellipsis is left.
  while (lo < hi) {
    const mid = Math.ceil((lo + hi) / 2);
    if (measure(withEllipsis(mid)) <= maxWidth) lo = mid;
    else hi = mid - 1;
  }
  return lo === 0 ? '…' : withEllipsis(lo);
}

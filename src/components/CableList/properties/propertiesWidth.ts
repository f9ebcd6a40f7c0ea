// The width of the schematic's properties panel on this device: 280 to 560 pixels, 320 unless set.
export const PROPERTIES_WIDTH_KEY = 'ra-rivedirud-properties-width';
export const MIN_PROPERTIES_WIDTH = 280;
export const MAX_PROPERTIES_WIDTH = 560;
export const DEFAULT_PROPERTIES_WIDTH = 320;

export const clampPropertiesWidth = (width: number): number => Math.min(MAX_PROPERTIES_WIDTH, Math.max(MIN_PROPERTIES_WIDTH, Math.round(width)));

/** The stored width, or the default when none is stored or it lies outside the range. */
export function readPropertiesWidth(): number {
  try {
    const value = Number(localStorage.getItem(PROPERTIES_WIDTH_KEY));
    if (Number.isInteger(value) && value >= MIN_PROPERTIES_WIDTH && value <= MAX_PROPERTIES_WIDTH) return value;
  } catch {
    // Storage unavailable: the default width.
  }
  return DEFAULT_PROPERTIES_WIDTH;
}

export function storePropertiesWidth(width: number): void {
  try {
    localStorage.setItem(PROPERTIES_WIDTH_KEY, String(clampPropertiesWidth(width)));
  } catch {
    // Kept for this page only.
  }
}

// What the type form takes from a typed field when it is committed (on leaving it or Enter):
// anything else leaves the stored value as it was and the field shows it again.
const numberOf = (text: string): number | null => {
  const trimmed = text.trim().replace(',', '.');
  if (trimmed === '') return null;
  const value = Number(trimmed);
  return Number.isFinite(value) ? value : null;
};

export const MIN_SCHEMATIC_SIZE = 30;

/** A schematic box side: rounded and at least 30; null when the text is not a number. */
export function schematicSizeFrom(text: string): number | null {
  const value = numberOf(text);
  return value === null ? null : Math.max(MIN_SCHEMATIC_SIZE, Math.round(value));
}

/** Rack units: taken only when they are a number whose rounded, non-negative value is new. */
export function rackUnitsFrom(text: string, current: number): number | null {
  const value = numberOf(text);
  if (value === null) return null;
  const units = Math.max(0, Math.round(value));
  return units === current ? null : units;
}

/** An optional measure: empty removes it ('remove'), a number is kept at least 0, junk is ignored. */
export function optionalMeasureFrom(text: string): number | 'remove' | null {
  if (text.trim() === '') return 'remove';
  const value = numberOf(text);
  return value === null ? null : Math.max(0, value);
}

/** A required figure at least 0 (power): junk and empty are ignored. */
export function nonNegativeFrom(text: string): number | null {
  const value = numberOf(text);
  return value === null ? null : Math.max(0, value);
}

export const MAX_PORT_ROWS = 8;

/** Port rows of the front-panel grid: a whole number from 1 to 8. */
export function portRowsFrom(text: string): number | null {
  const value = numberOf(text);
  if (value === null || !Number.isInteger(value) || value < 1) return null;
  return Math.min(MAX_PORT_ROWS, value);
}

export const MAX_BORDER_WIDTH = 8;

export function borderWidthFrom(text: string): number | null {
  const value = numberOf(text);
  return value === null ? null : Math.min(MAX_BORDER_WIDTH, Math.max(0, Math.round(value * 2) / 2));
}

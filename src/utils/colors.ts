export const ZONE_COLORS = Object.freeze(['#38bdf8', '#10b981', '#f59e0b', '#ef4444', '#a855f7', '#ec4899', '#14b8a6', '#94a3b8']);

/** "#" and six hexadecimal digits, kept in lower case; anything else is no colour. */
export function normalizeHexColor(value: unknown): string | null {
  return typeof value === 'string' && /^#[0-9a-fA-F]{6}$/.test(value) ? value.toLowerCase() : null;
}

export function zoneColorOf(zoneId: string, zones: ReadonlyArray<{ id: string; color?: unknown }>): string | null {
  return normalizeHexColor(zones.find((zone) => zone.id === zoneId)?.color);
}

// The project's text scale for every device drawing: steps of 0.1 within 0.5..2, stored to 0.05.
export const TEXT_SCALE_MIN = 0.5;
export const TEXT_SCALE_MAX = 2;

export function steppedTextScale(current: unknown, delta: number): number {
  const base = typeof current === 'number' && Number.isFinite(current) ? current : 1;
  const next = Math.min(TEXT_SCALE_MAX, Math.max(TEXT_SCALE_MIN, base + delta));
  return Math.round(next * 20) / 20;
}

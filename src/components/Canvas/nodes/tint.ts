// The colours of a device box: its type colour mixed into the background of the dark screen, the
// light screen or the paper, an outline, and a text colour that stays readable on the fill.

export type Medium = 'screen' | 'print';
export type ScreenTheme = 'dark' | 'light';

export interface DeviceTint {
  fill: string;
  outline: string | null;
  text: string;
}

const DARK_TEXT = '#0f172a';
const LIGHT_TEXT = '#f8fafc';
type Rgb = [number, number, number];

const MIX: Readonly<Record<string, { background: Rgb; share: number }>> = {
  'screen-dark': { background: [2, 6, 23], share: 0.5 },
  'screen-light': { background: [248, 250, 252], share: 0.3 },
  print: { background: [255, 255, 255], share: 0.16 },
};

/** Three or six hexadecimal digits, with or without "#", in any case. */
export function parseTintColor(value: unknown): Rgb | null {
  if (typeof value !== 'string') return null;
  const match = /^#?([0-9a-f]{3}|[0-9a-f]{6})$/i.exec(value.trim());
  if (!match) return null;
  const digits = match[1].length === 3 ? [...match[1]].map((c) => c + c).join('') : match[1];
  const n = parseInt(digits, 16);
  return [(n >> 16) & 255, (n >> 8) & 255, n & 255];
}

const channel = (v: number) => Math.min(255, Math.max(0, Math.round(v)));
const hex = (rgb: Rgb) => `#${rgb.map((c) => channel(c).toString(16).padStart(2, '0')).join('')}`;
const mix = (a: Rgb, b: Rgb, shareOfA: number): Rgb => [0, 1, 2].map((i) => a[i] * shareOfA + b[i] * (1 - shareOfA)) as Rgb;
export const luma = (rgb: Rgb): number => (299 * rgb[0] + 587 * rgb[1] + 114 * rgb[2]) / 1000;

export function tintDeviceColor(color: unknown, medium: Medium, theme: ScreenTheme, preferredText?: string | null): DeviceTint {
  const rgb = parseTintColor(color);
  if (!rgb) return { fill: typeof color === 'string' ? color : '', outline: null, text: preferredText || DARK_TEXT };
  const { background, share } = MIX[medium === 'print' ? 'print' : `screen-${theme}`];
  const fillRgb = mix(rgb, background, share).map(channel) as Rgb;
  const outline = medium === 'screen' && theme === 'dark' ? mix(rgb, [255, 255, 255], 0.55) : mix(rgb, [0, 0, 0], 0.7);
  const preferred = parseTintColor(preferredText);
  const fillLuma = luma(fillRgb);
  const text = preferred && Math.abs(luma(preferred) - fillLuma) >= 110 ? (preferredText as string) : fillLuma > 140 ? DARK_TEXT : LIGHT_TEXT;
  return { fill: hex(fillRgb), outline: hex(outline), text };
}

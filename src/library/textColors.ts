// Text colours on a device box: an automatic contrast colour and a readability check.

export const DARK_TEXT = '#0f172a';
export const LIGHT_TEXT = '#f8fafc';

/** Only six hexadecimal digits (with an optional "#") parse; short forms do not. */
export function parseHexColor(color: unknown): [number, number, number] | null {
  if (typeof color !== 'string') return null;
  const match = /^#?([0-9a-f]{6})$/i.exec(color.trim());
  if (!match) return null;
  const n = parseInt(match[1], 16);
  return [(n >> 16) & 255, (n >> 8) & 255, n & 255];
}

export function contrastTextColor(color: unknown, light = LIGHT_TEXT, dark = DARK_TEXT): string {
  const rgb = parseHexColor(color);
  if (!rgb) return light;
  const [r, g, b] = rgb;
  return (299 * r + 587 * g + 114 * b) / 1000 > 150 ? dark : light;
}

function luminance(rgb: [number, number, number]): number {
  const [r, g, b] = rgb.map((c) => {
    const v = c / 255;
    return v <= 0.03928 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4;
  });
  return 0.2126 * r + 0.7152 * g + 0.0722 * b;
}

function contrastRatio(a: [number, number, number], b: [number, number, number]): number {
  const la = luminance(a);
  const lb = luminance(b);
  return (Math.max(la, lb) + 0.05) / (Math.min(la, lb) + 0.05);
}

export function readableTextColor(color: string, background: string): string {
  const fg = parseHexColor(color);
  if (fg && Math.max(...fg) - Math.min(...fg) > 40) return color;
  const bg = parseHexColor(background);
  if (!fg || !bg) return color;
  if (contrastRatio(fg, bg) >= 4.5) return color;
  const dark = parseHexColor(DARK_TEXT)!;
  const light = parseHexColor(LIGHT_TEXT)!;
  return contrastRatio(dark, bg) >= contrastRatio(light, bg) ? DARK_TEXT : LIGHT_TEXT;
}

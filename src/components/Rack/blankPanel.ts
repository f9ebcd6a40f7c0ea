// The face of a custom blank panel: where its logo and its text go in the panel's box, and a text
// colour that still reads where white or black would vanish into the background.

export interface PanelBox {
  x: number;
  y: number;
  w: number;
  h: number;
}

export interface BlankPanelLayout {
  logo: PanelBox | null;
  text: { x: number; y: number; size: number; span: number } | null;
}

export const DEFAULT_TEXT_SIZE_MM = 8 / 0.45;
export const DEFAULT_TEXT_COLOR = '#f1f5f9';
export const clampTextSizeMm = (value: unknown): number => {
  const n = typeof value === 'number' ? value : Number(value);
  return Number.isFinite(n) ? Math.min(40, Math.max(2, n)) : DEFAULT_TEXT_SIZE_MM;
};

export function blankPanelLayout(box: PanelBox, text: string, textSizeMm: number, hasLogo: boolean): BlankPanelLayout {
  const content = typeof text === 'string' ? text.trim() : '';
  const logoHeight = 0.7 * box.h;
  let logo: PanelBox | null = null;
  if (hasLogo) {
    const width = content ? Math.min(0.3 * box.w, 2.5 * box.h) : 0.4 * box.w;
    const x = content ? box.x + 0.04 * box.w : box.x + (box.w - width) / 2;
    logo = { x, y: box.y + (box.h - logoHeight) / 2, w: width, h: logoHeight };
  }
  if (!content) return { logo, text: null };
  const start = logo ? logo.x + logo.w + 0.03 * box.w : box.x + 0.04 * box.w;
  const end = box.x + 0.96 * box.w;
  const span = Math.max(0, end - start);
  const size = Math.max(0.5, Math.min(clampTextSizeMm(textSizeMm) * 0.45, 0.8 * box.h, span / Math.max(1, [...content].length * 0.6)));
  return { logo, text: { x: start + span / 2, y: box.y + box.h / 2, size, span } };
}

/** White on white or black on black is swapped for the other one; any other colour stays. */
export function readableTextColor(color: unknown, lightBackground: boolean): string {
  const value = typeof color === 'string' && color ? color.toLowerCase() : DEFAULT_TEXT_COLOR;
  const white = ['#fff', '#ffffff', '#f1f5f9', '#f8fafc', 'white'];
  const black = ['#000', '#000000', '#0f172a', 'black'];
  if (lightBackground && white.includes(value)) return '#0f172a';
  if (!lightBackground && black.includes(value)) return '#f1f5f9';
  return value;
}

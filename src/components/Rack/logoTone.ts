// Whether a blank-panel logo is a plain light or dark mark on transparency, and its recolouring so
// it reads on the drawing's background. Works on RGBA bytes; the canvas only decodes and encodes.

export type LogoTone = 'light' | 'dark' | null;

const TRANSPARENT_ALPHA = 32;
const COLOURFUL_SPREAD = 28;
const LIGHT_LUMA = 225;
const DARK_LUMA = 40;

export function logoTone(rgba: ArrayLike<number>): LogoTone {
  let transparent = 0;
  let opaque = 0;
  let light = 0;
  let dark = 0;
  const pixels = Math.floor(rgba.length / 4);
  for (let i = 0; i < pixels; i += 1) {
    const r = rgba[i * 4];
    const g = rgba[i * 4 + 1];
    const b = rgba[i * 4 + 2];
    const a = rgba[i * 4 + 3];
    if (a <= TRANSPARENT_ALPHA) {
      transparent += 1;
      continue;
    }
    opaque += 1;
    if (Math.max(r, g, b) - Math.min(r, g, b) > COLOURFUL_SPREAD) continue;
    const luma = (299 * r + 587 * g + 114 * b) / 1000;
    if (luma > LIGHT_LUMA) light += 1;
    else if (luma < DARK_LUMA) dark += 1;
  }
  if (opaque === 0 || transparent < 0.2 * pixels) return null;
  if (light >= 0.9 * opaque) return 'light';
  if (dark >= 0.9 * opaque) return 'dark';
  return null;
}

/** A background is light when its luma exceeds 127; anything but "#rrggbb" counts as light. */
export function isLightSurface(background: unknown): boolean {
  const match = typeof background === 'string' ? /^#([0-9a-f]{6})$/i.exec(background.trim()) : null;
  if (!match) return true;
  const n = parseInt(match[1], 16);
  return (299 * ((n >> 16) & 255) + 587 * ((n >> 8) & 255) + 114 * (n & 255)) / 1000 > 127;
}

/** The colour the logo's pixels take on that surface, or null to keep it as it is. */
export function contrastColour(tone: LogoTone, background: unknown): [number, number, number] | null {
  const light = isLightSurface(background);
  if (tone === 'light' && light) return [15, 23, 42];
  if (tone === 'dark' && !light) return [248, 250, 252];
  return null;
}

/** Every pixel that is not fully transparent takes the colour and keeps its alpha. */
export function recolour(rgba: Uint8ClampedArray, colour: [number, number, number]): Uint8ClampedArray {
  const out = new Uint8ClampedArray(rgba);
  for (let i = 0; i < out.length; i += 4) {
    if (out[i + 3] === 0) continue;
    out[i] = colour[0];
    out[i + 1] = colour[1];
    out[i + 2] = colour[2];
  }
  return out;
}

const LOGO_MAX_SIDE = 512;
const LOGO_UNKNOWN_SIDE = 256;

/** The census canvas: the longer side at most 512 px, never enlarged; 256 × 256 when the size is unknown. */
export function logoCanvasSize(width: number, height: number): { width: number; height: number } {
  if (!(width > 0 && height > 0)) return { width: LOGO_UNKNOWN_SIDE, height: LOGO_UNKNOWN_SIDE };
  const scale = Math.min(1, LOGO_MAX_SIDE / Math.max(width, height));
  return { width: Math.max(1, Math.round(width * scale)), height: Math.max(1, Math.round(height * scale)) };
}

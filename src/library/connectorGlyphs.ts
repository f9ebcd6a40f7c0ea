// The pictures of the connector families, in millimetres about the port's centre (y downward), as
// uncoloured layers with a role: `body` the outline, `opening` the dark cavity, `detail` the light
// contacts and pins, `mask` a cut painted in the body colour. Sizes follow the connectors' usual
// dimensions so that neighbouring glyphs keep their real proportions.
import type { LayerRole, ShapeLayer } from '../typeEditor/portGlyphLayers';

type Part = Omit<ShapeLayer, 'id' | 'role'> & { role: LayerRole };

const rect = (role: LayerRole, widthMm: number, heightMm: number, rx = 0, xMm = 0, yMm = 0): Part => ({ role, kind: 'rect', widthMm, heightMm, rx, xMm, yMm });
const circle = (role: LayerRole, diameter: number, xMm = 0, yMm = 0): Part => ({ role, kind: 'circle', widthMm: diameter, heightMm: diameter, xMm, yMm });
/** A trapezoid from its top width to its bottom width. */
const trapezoid = (role: LayerRole, top: number, bottom: number, heightMm: number, xMm = 0, yMm = 0): Part => ({ role, kind: 'trapezoid', topWidthMm: top, widthMm: bottom, heightMm, xMm, yMm });
const line = (role: LayerRole, x1Mm: number, y1Mm: number, x2Mm: number, y2Mm: number, strokeWidthMm: number): Part => ({ role, kind: 'line', x1Mm, y1Mm, x2Mm, y2Mm, strokeWidthMm });

/** `count` values `pitch` apart, centred on `centre`. */
const spread = (count: number, pitch: number, centre = 0) => Array.from({ length: count }, (_, i) => centre + (i - (count - 1) / 2) * pitch);

function modularJack(width: number, height: number, plugWidth: number, contacts: number): Part[] {
  const openingHeight = 0.47 * height;
  const top = -(openingHeight + 0.19 * height) / 2 - 0.04 * height;
  return [
    rect('body', width, height, 1),
    rect('opening', plugWidth, openingHeight, 0, 0, top + openingHeight / 2),
    trapezoid('opening', plugWidth, 0.52 * plugWidth, 0.19 * height, 0, top + openingHeight + 0.095 * height),
    ...spread(contacts, 1.02).map((x) => line('detail', x, top + 0.3, x, top + 0.42 * openingHeight, 0.35)),
  ];
}

function terminalBlock(poles: number, pitch: number, height: number, entry: number, screw: number): Part[] {
  const xs = spread(poles, pitch);
  return [
    rect('body', poles * pitch + 1.6, height, 0.6),
    ...xs.map((x) => rect('opening', entry, entry, 0, x, 0.2 * height)),
    ...xs.map((x) => circle('detail', screw, x, -0.24 * height)),
  ];
}

/** A round insert: the face, the insert, the pins and any extras. */
const roundInsert = (face: number, insert: number, pins: Part[], extras: Part[] = []): Part[] => [circle('body', face), circle('opening', insert), ...pins, ...extras];

function xlr(variant: string | null): Part[] {
  const pin = variant?.endsWith('m') ? 1.6 : 2.2;
  const key = rect('mask', 3, 2, 0, 0, -10.2);
  if (variant?.startsWith('5')) {
    const pins = Array.from({ length: 5 }, (_, i) => {
      const angle = -Math.PI / 2 + (i * 2 * Math.PI) / 5;
      return circle('detail', pin, 5.2 * Math.cos(angle), 0.6 + 5.2 * Math.sin(angle));
    });
    return roundInsert(24, 19, pins, [key]);
  }
  const points: Array<[number, number]> = [[-4.6, -1.8], [4.6, -1.8], [0, 4]];
  return roundInsert(24, 19, points.map(([x, y]) => circle('detail', pin, x, y)), [key]);
}

function dsub(variant: string | null): Part[] {
  const wide = variant === 'db25';
  const [flange, shellTop, shellBottom, holes] = wide ? [53.04, 38.4, 35, 47.04] : [30.81, 16.9, 13.6, 24.99];
  const rows: Array<{ count: number; pitch: number; y: number; x: number }> =
    variant === 'de15'
      ? [{ count: 5, pitch: 2.29, y: -1.98, x: 0.57 }, { count: 5, pitch: 2.29, y: 0, x: 0 }, { count: 5, pitch: 2.29, y: 1.98, x: 0.57 }]
      : wide
        ? [{ count: 13, pitch: 2.77, y: -1.42, x: 0 }, { count: 12, pitch: 2.77, y: 1.42, x: 0 }]
        : [{ count: 5, pitch: 2.77, y: -1.42, x: 0 }, { count: 4, pitch: 2.77, y: 1.42, x: 0 }];
  return [
    rect('body', flange, 12.55, 1),
    trapezoid('opening', shellTop, shellBottom, 8),
    circle('opening', 3.1, -holes / 2),
    circle('opening', 3.1, holes / 2),
    ...rows.flatMap((row) => spread(row.count, row.pitch, row.x).map((x) => circle('detail', 1, x, row.y))),
  ];
}

function displayPort(variant: string | null): Part[] {
  const mini = variant === 'mini';
  const [w, h, ow, oh, dw, dh] = mini ? [9.2, 6.1, 7.4, 4.5, 5.4, 1] : [18, 6.6, 16.1, 4.8, 12, 1.1];
  const chamfer = mini ? 1.4 : 2;
  return [
    rect('body', w, h),
    rect('opening', ow, oh),
    { role: 'mask', kind: 'triangle', widthMm: chamfer, heightMm: chamfer, rotationDeg: 225, xMm: -ow / 2 + chamfer / 3, yMm: oh / 2 - chamfer / 3 },
    rect('detail', dw, dh),
  ];
}

function dvi(variant: string | null): Part[] {
  const contacts = [-2.74, 0, 2.74].flatMap((y) => spread(8, 2.29, -3.4).map((x) => circle('detail', 1, x, y)));
  const analogue = variant === 'i' ? [[-1.5, -2], [1.5, -2], [-1.5, 2], [1.5, 2]].map(([dx, dy]) => circle('detail', 1.2, 9.4 + dx, dy)) : [];
  return [rect('body', 39.5, 15.6, 0.8), rect('opening', 25.2, 8.3, 0.4), circle('opening', 3.1, -16.3), circle('opening', 3.1, 16.3), ...contacts, rect('detail', 1.6, 6.4, 0, 9.4), ...analogue];
}

function speakon(variant: string | null): Part[] {
  const slots = [rect('detail', 2.2, 3.6, 0, 0, -6.4), rect('detail', 2.2, 3.6, 0, 0, 6.4)];
  if (variant === '8') slots.push(rect('detail', 3.6, 2.2, 0, -6.4), rect('detail', 3.6, 2.2, 0, 6.4));
  return [circle('body', 24), circle('opening', 17), circle('mask', 7), ...slots];
}

const poleCount = (variant: string | null, fallback: number) => {
  const value = Number(variant);
  return Number.isInteger(value) ? Math.min(24, Math.max(2, value)) : fallback;
};

const BUILDERS: Readonly<Record<string, (variant: string | null) => Part[]>> = {
  rj45: () => modularJack(16, 13.5, 11.68, 8),
  rj11: () => modularJack(13, 11, 9.65, 6),
  hdmi: () => [rect('body', 16, 6.4, 0.5), rect('opening', 14, 2.5, 0, 0, -1.03), trapezoid('opening', 14, 10.4, 2.05, 0, 1.25), rect('detail', 10, 1, 0.2, 0, -0.55)],
  displayport: displayPort,
  'usb-a': () => [rect('body', 14.5, 7, 0.4), rect('opening', 12.5, 5.1), rect('detail', 11, 1.8, 0, 0, -0.9)],
  'usb-b': () => [rect('body', 12, 11, 0.5), trapezoid('opening', 5.6, 8.45, 2.38, 0, -2.7), rect('opening', 8.45, 5.4, 0, 0, 1.19), rect('detail', 5, 3, 0, 0, 0.6)],
  'usb-c': () => [rect('body', 10, 3.8, 1.9), rect('opening', 8.34, 2.56, 1.28), rect('detail', 6.6, 0.7, 0.3)],
  'usb-micro-b': () => [rect('body', 8.5, 3.2, 0.3), trapezoid('opening', 6.85, 5.9, 1.8), rect('detail', 4.6, 0.5, 0, 0, -0.35)],
  'usb-mini-b': () => [rect('body', 8.5, 4.6, 0.3), trapezoid('opening', 6.8, 5.6, 3), rect('detail', 4.6, 0.8, 0, 0, -0.6)],
  dvi,
  rca: () => [circle('body', 8.3), circle('opening', 5.4), circle('detail', 3.2), circle('opening', 1.6)],
  bnc: () => [circle('body', 9.6), circle('opening', 6.6), circle('detail', 1.4), circle('detail', 1.6, -5.2), circle('detail', 1.6, 5.2)],
  'f-type': () => [circle('body', 9.5), circle('opening', 6.2), circle('detail', 1)],
  'n-type': () => [circle('body', 15.9), circle('opening', 10), circle('detail', 1.7)],
  xlr,
  speakon,
  'binding-post': () => [rect('body', 28, 11, 1), ...[-9.5, 9.5].flatMap((x) => [circle('detail', 7.5, x), circle('opening', 4, x)])],
  powercon: () => roundInsert(24, 19, [], [circle('mask', 8), rect('mask', 2.4, 4, 0, 0, -7.4)]),
  jack: (variant) => (variant === '6.35' ? [circle('body', 12), circle('opening', 6.35)] : [circle('body', 6.5), circle('opening', 3.5)]),
  euroblock: (variant) => terminalBlock(poleCount(variant, 3), 3.81, 9, 2.2, 2.2),
  'screw-terminal': (variant) => terminalBlock(poleCount(variant, 2), 5.08, 10, 3, 3),
  dsub,
  'iec-c14': () => [rect('body', 30, 22, 1.5), trapezoid('opening', 14, 24, 5.5, 0, -5.25), rect('opening', 24, 10.5, 0, 0, 2.75), rect('detail', 1.4, 5, 0, -7, 2.6), rect('detail', 1.4, 5, 0, 7, 2.6), rect('detail', 1.4, 5, 0, 0, -3.4)],
  'iec-c20': () => [rect('body', 36, 26, 1.5), rect('opening', 30.5, 19), rect('detail', 6, 1.6, 0, -6.3, 3.5), rect('detail', 6, 1.6, 0, 6.3, 3.5), rect('detail', 6, 1.6, 0, 0, -4.5)],
  'iec-c13': () => [rect('body', 30, 22, 1.5), trapezoid('opening', 24, 14, 5.5, 0, 5.25), rect('opening', 24, 10.5, 0, 0, -2.75), circle('detail', 3, -7, -2.6), circle('detail', 3, 7, -2.6), circle('detail', 3, 0, 3.4)],
  'iec-c19': () => [rect('body', 36, 26, 1.5), rect('opening', 30.5, 19), rect('detail', 7, 2.4, 0, -6.3, -3.5), rect('detail', 7, 2.4, 0, 6.3, -3.5), rect('detail', 7, 2.4, 0, 0, 4.5)],
  'barrel-dc': () => [circle('body', 9.5), circle('opening', 5.5), circle('detail', 2.1)],
  'fiber-sc': () => [rect('body', 12.7, 11, 0.8), rect('opening', 9, 9, 0.4), circle('detail', 2.5)],
  'fiber-st': () => [circle('body', 12.5), circle('opening', 6.5), circle('detail', 2.5), rect('detail', 1.6, 2.4, 0, 0, -5.1)],
  'lc-duplex': () => [rect('body', 13.6, 9.6, 0.8), ...[-3.2, 3.2].flatMap((x) => [rect('opening', 4.6, 4.6, 0, x), circle('detail', 1.25, x)])],
  sfp: (variant) => {
    const width = variant === 'qsfp' ? 18.35 : 13.7;
    return [rect('body', width + 1.5, 10, 0.4), rect('opening', width, 8.6), rect('detail', 0.7 * width, 0.8, 0, 0, 3.4)];
  },
  toslink: () => [rect('body', 9.5, 9.5, 1), trapezoid('opening', 4.8, 7.3, 2.2, 0, -2.15), rect('opening', 7.3, 4.3, 0, 0, 1.1)],
};

export const GLYPH_FAMILIES: readonly string[] = Object.keys(BUILDERS);

/**
 * A family's layers for a variant, with ids of the family, the role and a counter from 0; null
 * for a family without a picture.
 */
export function connectorGlyphLayers(family: string, variant: string | null): ShapeLayer[] | null {
  const build = Object.prototype.hasOwnProperty.call(BUILDERS, family) ? BUILDERS[family] : undefined;
  if (!build) return null;
  return build(variant).map((part, counter) => ({ ...part, id: `${family}-${part.role}-${counter}` }));
}

// The drawn face of each connector family, as layers in millimetres about the port's centre
// (y downward): the body outline, the dark openings, the light contacts and pins, and masks that
// cut a shape out of an opening in the body's colour.
import type { LayerRole, ShapeLayer } from './portGlyphLayers';

type Extra = Partial<Pick<ShapeLayer, 'xMm' | 'yMm' | 'rx' | 'rotationDeg'>>;

/** Collects the layers of one build; ids are the family, the role and a counter from 0. */
class Layers {
  readonly list: ShapeLayer[] = [];
  constructor(private readonly family: string) {}
  private push(role: LayerRole, layer: Omit<ShapeLayer, 'id' | 'role'>): this {
    this.list.push({ id: `${this.family}-${role}-${this.list.length}`, role, xMm: 0, yMm: 0, ...layer });
    return this;
  }
  rect(role: LayerRole, widthMm: number, heightMm: number, extra: Extra = {}): this {
    return this.push(role, { kind: 'rect', widthMm, heightMm, rx: 0, ...extra });
  }
  circle(role: LayerRole, diameterMm: number, extra: Extra = {}): this {
    return this.push(role, { kind: 'circle', widthMm: diameterMm, heightMm: diameterMm, ...extra });
  }
  trapezoid(role: LayerRole, topWidthMm: number, bottomWidthMm: number, heightMm: number, extra: Extra = {}): this {
    return this.push(role, { kind: 'trapezoid', topWidthMm, widthMm: bottomWidthMm, heightMm, ...extra });
  }
  triangle(role: LayerRole, widthMm: number, heightMm: number, extra: Extra = {}): this {
    return this.push(role, { kind: 'triangle', widthMm, heightMm, ...extra });
  }
  line(role: LayerRole, x1Mm: number, y1Mm: number, x2Mm: number, y2Mm: number, strokeWidthMm: number): this {
    return this.push(role, { kind: 'line', x1Mm, y1Mm, x2Mm, y2Mm, strokeWidthMm });
  }
}

const centred = (index: number, count: number, pitch: number) => (index - (count - 1) / 2) * pitch;

/** RJ45 and RJ11: the plug opening over its narrowing key, the contacts hanging from the opening's top. */
function modularJack(l: Layers, width: number, height: number, plugWidth: number, contacts: number): void {
  const openingHeight = 0.47 * height;
  const keyHeight = 0.19 * height;
  const top = -(openingHeight + keyHeight) / 2 - 0.04 * height;
  l.rect('body', width, height, { rx: 1 });
  l.rect('opening', plugWidth, openingHeight, { yMm: top + openingHeight / 2 });
  l.trapezoid('opening', plugWidth, 0.52 * plugWidth, keyHeight, { yMm: top + openingHeight + keyHeight / 2 });
  for (let i = 0; i < contacts; i += 1) {
    const x = centred(i, contacts, 1.02);
    l.line('detail', x, top + 0.3, x, top + 0.42 * openingHeight, 0.35);
  }
}

/** Euroblock and screw terminals: one entry and one screw per pole. */
function terminalBlock(l: Layers, poles: number, pitch: number, height: number, entry: number, screw: number, rx: number): void {
  l.rect('body', poles * pitch + 1.6, height, { rx });
  for (let i = 0; i < poles; i += 1) {
    const x = centred(i, poles, pitch);
    l.rect('opening', entry, entry, { xMm: x, yMm: 0.2 * height });
    l.circle('detail', screw, { xMm: x, yMm: -0.24 * height });
  }
}

/** XLR-like round inserts: the face, the dark insert, then the pins. */
function roundInsert(l: Layers, face: number, insert: number): void {
  l.circle('body', face);
  l.circle('opening', insert);
}

function poleCount(variant: string | null, fallback: number): number {
  const n = Number(variant);
  return Number.isInteger(n) && n >= 2 ? Math.min(24, n) : fallback;
}

interface DsubForm {
  flange: number;
  shellTop: number;
  shellBottom: number;
  holes: number;
  rows: Array<{ count: number; y: number; pitch: number; dx: number }>;
}
const DSUB: Record<string, DsubForm> = {
  de9: { flange: 30.81, shellTop: 16.9, shellBottom: 13.6, holes: 24.99, rows: [{ count: 5, y: -1.42, pitch: 2.77, dx: 0 }, { count: 4, y: 1.42, pitch: 2.77, dx: 0 }] },
  db25: { flange: 53.04, shellTop: 38.4, shellBottom: 35, holes: 47.04, rows: [{ count: 13, y: -1.42, pitch: 2.77, dx: 0 }, { count: 12, y: 1.42, pitch: 2.77, dx: 0 }] },
  de15: {
    flange: 30.81,
    shellTop: 16.9,
    shellBottom: 13.6,
    holes: 24.99,
    rows: [{ count: 5, y: -1.98, pitch: 2.29, dx: 0.57 }, { count: 5, y: 0, pitch: 2.29, dx: 0 }, { count: 5, y: 1.98, pitch: 2.29, dx: 0.57 }],
  },
};

type Builder = (l: Layers, variant: string | null) => void;

const BUILDERS: Readonly<Record<string, Builder>> = {
  rj45: (l) => modularJack(l, 16, 13.5, 11.68, 8),
  rj11: (l) => modularJack(l, 13, 11, 9.65, 6),
  hdmi: (l) => {
    l.rect('body', 16, 6.4, { rx: 0.5 }).rect('opening', 14, 2.5, { yMm: -1.03 }).trapezoid('opening', 14, 10.4, 2.05, { yMm: 1.25 });
    l.rect('detail', 10, 1, { yMm: -0.55, rx: 0.2 });
  },
  displayport: (l, variant) => {
    const [w, h, ow, oh, dw, dh] = variant === 'mini' ? [9.2, 6.1, 7.4, 4.5, 5.4, 1] : [18, 6.6, 16.1, 4.8, 12, 1.1];
    const chamfer = oh * 0.45;
    l.rect('body', w, h, { rx: 0.4 }).rect('opening', ow, oh);
    l.triangle('mask', chamfer * 2, chamfer, { xMm: -ow / 2 + chamfer / 2, yMm: oh / 2 - chamfer / 2, rotationDeg: 225 });
    l.rect('detail', dw, dh, { yMm: -oh * 0.15 });
  },
  'usb-a': (l) => l.rect('body', 14.5, 7, { rx: 0.4 }).rect('opening', 12.5, 5.1).rect('detail', 11, 1.8, { yMm: -0.9 }),
  'usb-b': (l) => l.rect('body', 12, 11, { rx: 0.5 }).trapezoid('opening', 5.6, 8.45, 2.38, { yMm: -2.7 }).rect('opening', 8.45, 5.4, { yMm: 1.19 }).rect('detail', 5, 3, { yMm: 0.6 }),
  'usb-c': (l) => l.rect('body', 10, 3.8, { rx: 1.9 }).rect('opening', 8.34, 2.56, { rx: 1.28 }).rect('detail', 6.6, 0.7, { rx: 0.3 }),
  'usb-micro-b': (l) => l.rect('body', 8.5, 3.2, { rx: 0.3 }).trapezoid('opening', 6.85, 5.9, 1.8).rect('detail', 4.6, 0.5, { yMm: -0.35 }),
  'usb-mini-b': (l) => l.rect('body', 8.5, 4.6, { rx: 0.3 }).trapezoid('opening', 6.8, 5.6, 3).rect('detail', 4.6, 0.8, { yMm: -0.6 }),
  dvi: (l, variant) => {
    l.rect('body', 39.5, 15.6, { rx: 0.8 }).rect('opening', 25.2, 8.3, { rx: 0.4 });
    l.circle('opening', 3.1, { xMm: -16.3 }).circle('opening', 3.1, { xMm: 16.3 });
    for (let row = 0; row < 3; row += 1) for (let i = 0; i < 8; i += 1) l.circle('detail', 1, { xMm: -3.4 + centred(i, 8, 2.29), yMm: (row - 1) * 2.74 });
    l.rect('detail', 1.6, 6.4, { xMm: 9.4 });
    if (variant === 'i') for (const [dx, dy] of [[-1.8, -1.9], [1.8, -1.9], [-1.8, 1.9], [1.8, 1.9]]) l.circle('detail', 1.2, { xMm: 9.4 + dx, yMm: dy });
  },
  rca: (l) => l.circle('body', 8.3).circle('opening', 5.4).circle('detail', 3.2).circle('opening', 1.6),
  bnc: (l) => l.circle('body', 9.6).circle('opening', 6.6).circle('detail', 1.4).circle('detail', 1.6, { xMm: -5.2 }).circle('detail', 1.6, { xMm: 5.2 }),
  'f-type': (l) => l.circle('body', 9.5).circle('opening', 6.2).circle('detail', 1),
  'n-type': (l) => l.circle('body', 15.9).circle('opening', 10).circle('detail', 1.7),
  xlr: (l, variant) => {
    const v = variant ?? '3f';
    const pin = v.endsWith('m') ? 1.6 : 2.2;
    roundInsert(l, 24, 19);
    l.rect('mask', 3, 2, { yMm: -10.2 });
    const points = v.startsWith('5')
      ? Array.from({ length: 5 }, (_, i) => {
          const angle = ((90 + i * 72) * Math.PI) / 180;
          return [5.2 * Math.cos(angle), 0.6 + 5.2 * Math.sin(angle)];
        })
      : [[-4.6, -1.8], [4.6, -1.8], [0, 4]];
    for (const [x, y] of points) l.circle('detail', pin, { xMm: x, yMm: y });
  },
  speakon: (l, variant) => {
    roundInsert(l, 24, 17);
    l.circle('mask', 7);
    l.rect('mask', 2.2, 3.6, { yMm: -6.4 }).rect('mask', 2.2, 3.6, { yMm: 6.4 });
    if (variant === '8') l.rect('mask', 3.6, 2.2, { xMm: -6.4 }).rect('mask', 3.6, 2.2, { xMm: 6.4 });
  },
  'binding-post': (l) => {
    l.rect('body', 28, 11, { rx: 1 });
    for (const x of [-9.5, 9.5]) l.circle('detail', 7.5, { xMm: x }).circle('opening', 4, { xMm: x });
  },
  powercon: (l) => {
    roundInsert(l, 24, 19);
    l.circle('mask', 8).rect('mask', 2.4, 4, { yMm: -7.4 });
  },
  jack: (l, variant) => (variant === '6.35' ? l.circle('body', 12).circle('opening', 6.35) : l.circle('body', 6.5).circle('opening', 3.5)),
  euroblock: (l, variant) => terminalBlock(l, poleCount(variant, 3), 3.81, 9, 2.2, 2.2, 0.6),
  'screw-terminal': (l, variant) => terminalBlock(l, poleCount(variant, 2), 5.08, 10, 3, 3, 0.6),
  dsub: (l, variant) => {
    const form = DSUB[variant ?? 'de9'] ?? DSUB.de9;
    l.rect('body', form.flange, 12.55, { rx: 0.8 }).trapezoid('opening', form.shellTop, form.shellBottom, 8);
    l.circle('opening', 3.1, { xMm: -form.holes / 2 }).circle('opening', 3.1, { xMm: form.holes / 2 });
    for (const row of form.rows) for (let i = 0; i < row.count; i += 1) l.circle('detail', 1, { xMm: row.dx + centred(i, row.count, row.pitch), yMm: row.y });
  },
  'iec-c14': (l) => {
    l.rect('body', 30, 22, { rx: 1.5 }).trapezoid('opening', 14, 24, 5.5, { yMm: -5.25 }).rect('opening', 24, 10.5, { yMm: 2.75 });
    l.rect('detail', 1.4, 5, { xMm: -7, yMm: 2.6 }).rect('detail', 1.4, 5, { xMm: 7, yMm: 2.6 }).rect('detail', 1.4, 5, { yMm: -3.4 });
  },
  'iec-c20': (l) => {
    l.rect('body', 36, 26, { rx: 1.5 }).rect('opening', 30.5, 19);
    l.rect('detail', 6, 1.6, { xMm: -6.3, yMm: 3.5 }).rect('detail', 6, 1.6, { xMm: 6.3, yMm: 3.5 }).rect('detail', 6, 1.6, { yMm: -4.5 });
  },
  'iec-c13': (l) => {
    l.rect('body', 30, 22, { rx: 1.5 }).trapezoid('opening', 24, 14, 5.5, { yMm: 5.25 }).rect('opening', 24, 10.5, { yMm: -2.75 });
    l.circle('detail', 3, { xMm: -7, yMm: -2.6 }).circle('detail', 3, { xMm: 7, yMm: -2.6 }).circle('detail', 3, { yMm: 3.4 });
  },
  'iec-c19': (l) => {
    l.rect('body', 36, 26, { rx: 1.5 }).rect('opening', 30.5, 19);
    l.rect('detail', 7, 2.4, { xMm: -6.3, yMm: -3.5 }).rect('detail', 7, 2.4, { xMm: 6.3, yMm: -3.5 }).rect('detail', 7, 2.4, { yMm: 4.5 });
  },
  'barrel-dc': (l) => l.circle('body', 9.5).circle('opening', 5.5).circle('detail', 2.1),
  'fiber-sc': (l) => l.rect('body', 12.7, 11, { rx: 0.8 }).rect('opening', 9, 9, { rx: 0.4 }).circle('detail', 2.5),
  'fiber-st': (l) => l.circle('body', 12.5).circle('opening', 6.5).circle('detail', 2.5).rect('detail', 1.6, 2.4, { yMm: -5.1 }),
  'lc-duplex': (l) => {
    l.rect('body', 13.6, 9.6, { rx: 0.8 });
    for (const x of [-3.2, 3.2]) l.rect('opening', 4.6, 4.6, { xMm: x }).circle('detail', 1.25, { xMm: x });
  },
  sfp: (l, variant) => {
    const width = variant === 'qsfp' ? 18.35 : 13.7;
    l.rect('body', width + 1.5, 10, { rx: 0.4 }).rect('opening', width, 8.6).rect('detail', 0.7 * width, 0.8, { yMm: 3.4 });
  },
  toslink: (l) => l.rect('body', 9.5, 9.5, { rx: 1 }).trapezoid('opening', 4.8, 7.3, 2.2, { yMm: -2.15 }).rect('opening', 7.3, 4.3, { yMm: 1.1 }),
};

export const CONNECTOR_FAMILY_IDS: readonly string[] = Object.freeze(Object.keys(BUILDERS));

/** A family's layers in one variant, uncoloured; null for a family that is not drawn. */
export function connectorLayers(family: string, variant: string | null): ShapeLayer[] | null {
  const build = Object.prototype.hasOwnProperty.call(BUILDERS, family) ? BUILDERS[family] : undefined;
  if (!build) return null;
  const layers = new Layers(family);
  build(layers, variant);
  return layers.list;
}

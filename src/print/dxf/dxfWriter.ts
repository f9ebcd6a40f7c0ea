// An ASCII DXF of release 12 that CAD programs open: callers draw in sheet millimetres with y
// pointing down, the writer turns y up, keeps a layer table and writes the file in one join.
// Every group value stays on one line: texts are escaped and layer names normalised, so no input
// can break the pair structure of the file.
import { translate } from '../../i18n';
import { AsciiOutput, fixedText as fixed } from './asciiOutput';

/** The colour indices a layer may take, with their RGB values; the first wins a tie. */
export const ACI_COLORS: ReadonlyArray<readonly [number, number, number, number]> = Object.freeze([
  [1, 255, 0, 0],
  [2, 255, 255, 0],
  [3, 0, 255, 0],
  [4, 0, 255, 255],
  [5, 0, 0, 255],
  [6, 255, 0, 255],
  [7, 255, 255, 255],
  [8, 65, 65, 65],
  [9, 128, 128, 128],
  [30, 255, 127, 0],
  [40, 255, 63, 0],
  [92, 0, 255, 127],
  [130, 0, 127, 255],
  [142, 127, 0, 255],
  [150, 0, 191, 191],
  [212, 255, 0, 127],
] as const);

export const DXF_LINE_TYPES = Object.freeze({ continuous: 'CONTINUOUS', dashedInstall: 'DASHED_INSTALL' });
export type DxfLineType = (typeof DXF_LINE_TYPES)[keyof typeof DXF_LINE_TYPES];

const WHITE = 7;
const MAX_LAYER_NAME = 31;
const BULGE_DECIMALS = 6;

/** The nearest table colour to a six-digit hex colour; 7 when the colour cannot be read. */
export function nearestAciColor(hex: string): number {
  const match = /^#?([0-9a-f]{6})$/i.exec(String(hex ?? '').trim());
  if (!match) return WHITE;
  const value = parseInt(match[1], 16);
  const r = (value >> 16) & 255;
  const g = (value >> 8) & 255;
  const b = value & 255;
  let best = WHITE;
  let bestDistance = Infinity;
  for (const [index, cr, cg, cb] of ACI_COLORS) {
    const distance = (r - cr) ** 2 + (g - cg) ** 2 + (b - cb) ** 2;
    if (distance < bestDistance) {
      best = index;
      bestDistance = distance;
    }
  }
  return best;
}

export function dxfLayerName(name: string): string {
  const clean = String(name ?? '')
    .toUpperCase()
    .replace(/[^A-Z0-9_-]+/g, '_')
    .slice(0, MAX_LAYER_NAME);
  return clean === '' ? 'LAYER' : clean;
}

const PLAIN_ASCII = /^[\x20-\x7e]*$/;
const LINE_BREAK = /\r\n|\r|\n/g;

/**
 * A text as a DXF value: line breaks become a blank, characters of the basic plane above ASCII
 * become \U+XXXX, characters beyond it and lone surrogates become "?".
 */
export function dxfText(text: string): string {
  const source = String(text ?? '');
  if (PLAIN_ASCII.test(source)) return source;
  const flat = source.replace(LINE_BREAK, ' ');
  let out = '';
  for (let i = 0; i < flat.length; i++) {
    const code = flat.charCodeAt(i);
    if (code <= 0x7f) {
      out += flat[i];
    } else if (code >= 0xd800 && code <= 0xdbff) {
      const next = flat.charCodeAt(i + 1);
      // A pair stands for one character beyond the basic plane: one "?" for both halves.
      if (next >= 0xdc00 && next <= 0xdfff) i++;
      out += '?';
    } else if (code >= 0xdc00 && code <= 0xdfff) {
      out += '?';
    } else {
      out += `\\U+${code.toString(16).toUpperCase().padStart(4, '0')}`;
    }
  }
  return out;
}

const COORD_DECIMALS = 2;
const coord = (value: number) => fixed(value, COORD_DECIMALS);

export interface DxfPoint {
  x: number;
  y: number;
  bulge?: number;
}

export interface DxfTextOptions {
  rotation?: number;
  /** 0 left, 1 centre, 2 right. */
  hAlign?: number;
}

/** The drawing operations of a DXF: the writer itself, or a sheet placed inside a larger file. */
export interface DxfTarget {
  ensureLayer(name: string, color: string): string;
  line(layer: string, x1: number, y1: number, x2: number, y2: number): void;
  polyline(layer: string, points: ReadonlyArray<DxfPoint>, closed?: boolean, lineType?: DxfLineType | null): void;
  circle(layer: string, x: number, y: number, radius: number): void;
  text(layer: string, x: number, y: number, height: number, text: string, options?: DxfTextOptions): void;
}

export interface DxfExtents {
  x1: number;
  y1: number;
  x2: number;
  y2: number;
}

export class DxfWriter implements DxfTarget {
  /** The entity section: group codes and values, one line each, in order. */
  private readonly entities = new AsciiOutput();
  private readonly layers = new Map<string, number>();
  private readonly normalised = new Map<string, string>();

  /** Registers a layer on first use; later registrations keep its first colour. */
  ensureLayer(name: string, color: string): string {
    const layer = this.layerName(name);
    if (!this.layers.has(layer)) this.layers.set(layer, nearestAciColor(color));
    return layer;
  }

  /** The normalised name of a layer an entity is drawn on; one never registered gets colour 7. */
  private useLayer(name: string): string {
    const layer = this.layerName(name);
    if (!this.layers.has(layer)) this.layers.set(layer, WHITE);
    return layer;
  }

  private layerName(name: string): string {
    let layer = this.normalised.get(name);
    if (layer === undefined) {
      layer = dxfLayerName(name);
      this.normalised.set(name, layer);
    }
    return layer;
  }

  line(layer: string, x1: number, y1: number, x2: number, y2: number): void {
    this.group('0', 'LINE');
    this.group('8', this.useLayer(layer));
    this.point('10', x1, y1);
    this.point('11', x2, y2);
  }

  polyline(layer: string, points: ReadonlyArray<DxfPoint>, closed = false, lineType: DxfLineType | null = null): void {
    if (points.length < 2) return;
    const name = this.useLayer(layer);
    this.group('0', 'POLYLINE');
    this.group('8', name);
    if (lineType) this.group('6', lineType);
    this.group('66', '1');
    this.group('70', closed ? '1' : '0');
    for (const point of points) {
      this.group('0', 'VERTEX');
      this.group('8', name);
      this.point('10', point.x, point.y);
      if (point.bulge) this.number('42', point.bulge, BULGE_DECIMALS);
    }
    this.group('0', 'SEQEND');
  }

  circle(layer: string, x: number, y: number, radius: number): void {
    this.group('0', 'CIRCLE');
    this.group('8', this.useLayer(layer));
    this.point('10', x, y);
    this.number('40', radius, COORD_DECIMALS);
  }

  text(layer: string, x: number, y: number, height: number, text: string, options: DxfTextOptions = {}): void {
    if (!text) return;
    const rotation = options.rotation ?? 0;
    const hAlign = options.hAlign ?? 0;
    this.group('0', 'TEXT');
    this.group('8', this.useLayer(layer));
    this.point('10', x, y);
    this.number('40', height, COORD_DECIMALS);
    this.group('1', dxfText(text));
    if (rotation) this.number('50', rotation, 1);
    if (hAlign) {
      this.group('72', String(hAlign));
      this.point('11', x, y);
    }
  }

  private group(code: string, value: string): void {
    this.entities.text(code);
    this.entities.text('\r\n');
    this.entities.text(value);
    this.entities.text('\r\n');
  }

  private number(code: string, value: number, decimals: number): void {
    this.entities.text(code);
    this.entities.text('\r\n');
    this.entities.fixed(value, decimals);
    this.entities.text('\r\n');
  }

  /**
   * A point in sheet millimetres under the X group code given (10, 11...), turned y up; its Y and
   * Z codes follow from it. Drawings are flat: Z is always 0.
   */
  private point(xCode: '10' | '11', x: number, y: number): void {
    this.number(xCode, x, COORD_DECIMALS);
    this.number(xCode === '10' ? '20' : '21', -y, COORD_DECIMALS);
    this.group(xCode === '10' ? '30' : '31', '0.0');
  }

  /** The whole file; the extents are in sheet millimetres (y down) like every drawing call. */
  toString(extents: DxfExtents = { x1: 0, y1: 0, x2: 420, y2: 297 }): string {
    const { x1, y1, x2, y2 } = extents;
    const width = x2 - x1;
    const height = y2 - y1;
    const centreX = coord((x1 + x2) / 2);
    const centreY = coord(-(y1 + y2) / 2);
    const viewSize = coord(Math.max(1, 1.1 * height));
    const aspect = fixed(Math.max(0.1, height > 0 ? width / height : 0), 4);
    const out: string[] = [];
    out.push('0', 'SECTION', '2', 'HEADER');
    out.push('9', '$ACADVER', '1', 'AC1009');
    out.push('9', '$INSBASE', '10', '0.0', '20', '0.0', '30', '0.0');
    out.push('9', '$EXTMIN', '10', coord(x1), '20', coord(-y2), '30', '0.0');
    out.push('9', '$EXTMAX', '10', coord(x2), '20', coord(-y1), '30', '0.0');
    out.push('9', '$VIEWCTR', '10', centreX, '20', centreY);
    out.push('9', '$VIEWSIZE', '40', viewSize);
    out.push('0', 'ENDSEC');

    out.push('0', 'SECTION', '2', 'TABLES');
    out.push('0', 'TABLE', '2', 'VPORT', '70', '1');
    out.push('0', 'VPORT', '2', '*ACTIVE', '70', '0');
    out.push('10', '0.0', '20', '0.0', '11', '1.0', '21', '1.0', '12', centreX, '22', centreY);
    out.push('13', '0.0', '23', '0.0', '14', '10.0', '24', '10.0', '15', '10.0', '25', '10.0');
    out.push('16', '0.0', '26', '0.0', '36', '1.0', '17', '0.0', '27', '0.0', '37', '0.0');
    out.push('40', viewSize, '41', aspect, '42', '50.0', '43', '0.0', '44', '0.0', '50', '0.0', '51', '0.0');
    out.push('71', '0', '72', '100', '73', '1', '74', '1', '75', '0', '76', '1', '77', '0', '78', '0');
    out.push('0', 'ENDTAB');
    out.push('0', 'TABLE', '2', 'LTYPE', '70', '2');
    out.push('0', 'LTYPE', '2', DXF_LINE_TYPES.continuous, '70', '0', '3', 'Solid line', '72', '65', '73', '0', '40', '0.0');
    out.push('0', 'LTYPE', '2', DXF_LINE_TYPES.dashedInstall, '70', '0', '3', dxfText(translate('Tratto cavo - da posare')));
    out.push('72', '65', '73', '2', '40', '4.50', '49', '3.00', '49', '-1.50');
    out.push('0', 'ENDTAB');
    const layers = this.layers.size > 0 ? [...this.layers] : [['0', WHITE] as const];
    out.push('0', 'TABLE', '2', 'LAYER', '70', String(layers.length));
    for (const [name, color] of layers) out.push('0', 'LAYER', '2', name, '70', '0', '62', String(color), '6', DXF_LINE_TYPES.continuous);
    out.push('0', 'ENDTAB');
    out.push('0', 'ENDSEC');

    out.push('0', 'SECTION', '2', 'ENTITIES');
    const head = out.join('\r\n');
    const tail = ['0', 'ENDSEC', '0', 'EOF'].join('\r\n');
    const body = this.entities.toString();
    return `${head}\r\n${body}${tail}\r\n`;
  }
}

/** A sheet drawn at an offset inside a larger file, such as several sheets side by side. */
export class OffsetDxfTarget implements DxfTarget {
  constructor(
    private readonly writer: DxfTarget,
    private readonly offsetX: number,
    private readonly offsetY: number,
  ) {}

  ensureLayer(name: string, color: string): string {
    return this.writer.ensureLayer(name, color);
  }

  line(layer: string, x1: number, y1: number, x2: number, y2: number): void {
    this.writer.line(layer, x1 + this.offsetX, y1 + this.offsetY, x2 + this.offsetX, y2 + this.offsetY);
  }

  polyline(layer: string, points: ReadonlyArray<DxfPoint>, closed = false, lineType: DxfLineType | null = null): void {
    const moved = points.map((p) => ({ x: p.x + this.offsetX, y: p.y + this.offsetY, bulge: p.bulge }));
    this.writer.polyline(layer, moved, closed, lineType);
  }

  circle(layer: string, x: number, y: number, radius: number): void {
    this.writer.circle(layer, x + this.offsetX, y + this.offsetY, radius);
  }

  text(layer: string, x: number, y: number, height: number, text: string, options?: DxfTextOptions): void {
    this.writer.text(layer, x + this.offsetX, y + this.offsetY, height, text, options);
  }
}

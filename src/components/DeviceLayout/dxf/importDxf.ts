// DXF flattening: the reader's entities become the drawing's vector entities, block references are
// expanded one level, and y is flipped so that the drawing's y axis points down. A work budget
// stops files whose expansion would not fit in memory before they get there.
import DxfParser from 'dxf-parser';
import { translate } from '../../../i18n';
import { readFileText } from '../../files/fileService';
import { layerColor, type DrawingLayer, type Point, type VectorEntity } from '../drawing/model';
import type { VectorImportResult } from '../drawing/normalize';

export const DXF_WORK_BUDGET_LOCAL = 2_000_000;
const DEFAULT_TEXT_HEIGHT = 2.5;
const NON_UNIFORM_CIRCLE_POINTS = 32;
const YIELD_EVERY = 2000;

export class DxfLimitError extends Error {
  readonly code = 'limit_expansion';
  constructor(message = 'limit_expansion') {
    super(message);
    this.name = 'DxfLimitError';
  }
}
export class ImportCancelledError extends Error {
  constructor(message = 'cancelled') {
    super(message);
    this.name = 'ImportCancelledError';
  }
}

export interface RawPoint {
  x?: number;
  y?: number;
}
/** The fields of the reader's entities this flattening reads; everything else is ignored. */
export interface RawEntity {
  type: string;
  layer?: string;
  vertices?: RawPoint[];
  shape?: boolean;
  center?: RawPoint;
  radius?: number;
  startAngle?: number;
  endAngle?: number;
  startPoint?: RawPoint;
  position?: RawPoint;
  text?: string;
  textHeight?: number;
  height?: number;
  rotation?: number;
  name?: string;
  xScale?: number;
  yScale?: number;
}
interface RawBlock {
  entities?: RawEntity[];
  position?: RawPoint;
}
export interface RawDxf {
  entities?: RawEntity[];
  blocks?: Record<string, RawBlock>;
  tables?: { layer?: { layers?: Record<string, { name: string; visible?: boolean }> } };
}

/** A block reference's placement: base point removed, scaled, rotated, moved to the insertion point. */
interface BlockTransform {
  baseX: number;
  baseY: number;
  sx: number;
  sy: number;
  theta: number;
  px: number;
  py: number;
}

const num = (value: unknown, fallback = 0) => (typeof value === 'number' && Number.isFinite(value) ? value : fallback);

// The last point mapped, kept in two variables so that mapping allocates nothing.
let mappedX = 0;
let mappedY = 0;

function mapPoint(t: BlockTransform | null, p: RawPoint | undefined): void {
  const x = num(p?.x);
  const y = num(p?.y);
  if (!t) {
    mappedX = x;
    mappedY = -y;
    return;
  }
  const lx = (x - t.baseX) * t.sx;
  const ly = (y - t.baseY) * t.sy;
  const cos = Math.cos(t.theta);
  const sin = Math.sin(t.theta);
  mappedX = t.px + cos * lx - sin * ly;
  mappedY = -(t.py + sin * lx + cos * ly);
}

/** The direction of angle a (radians, file frame) after the transform, still in the file frame. */
function mapAngle(t: BlockTransform, a: number): number {
  const dx = Math.cos(a) * Math.sign(t.sx || 1);
  const dy = Math.sin(a) * Math.sign(t.sy || 1);
  return Math.atan2(dx * Math.sin(t.theta) + dy * Math.cos(t.theta), dx * Math.cos(t.theta) - dy * Math.sin(t.theta));
}

const isUniform = (t: BlockTransform | null) => !t || Math.abs(Math.abs(t.sx) - Math.abs(t.sy)) < 1e-9;
const mirrors = (t: BlockTransform | null) => !!t && t.sx * t.sy < 0;

function curvePoints(sink: EntitySink, t: BlockTransform | null, cx: number, cy: number, r: number, start: number, sweep: number, count: number) {
  for (let k = 0; k < count; k += 1) {
    const a = start + (sweep * k) / (sweep >= 2 * Math.PI ? count : count - 1);
    mapPoint(t, { x: cx + r * Math.cos(a), y: cy + r * Math.sin(a) });
    sink.vertex(mappedX, mappedY);
  }
}

export interface DxfImportOptions {
  maxUnits?: number;
  signal?: AbortSignal;
}

/** Where flattened entities go: objects for the page, packed arrays in the import worker. */
export interface EntitySink {
  line(layer: string, x1: number, y1: number, x2: number, y2: number): void;
  /** Followed by `count` calls of `vertex`. */
  polyline(layer: string, closed: boolean, count: number): void;
  vertex(x: number, y: number): void;
  circle(layer: string, cx: number, cy: number, r: number): void;
  arc(layer: string, cx: number, cy: number, r: number, startAngle: number, endAngle: number): void;
  text(layer: string, x: number, y: number, value: string, height: number, rotation: number): void;
}

/** Collects the flattened entities as the drawing's objects. */
export class EntityList implements EntitySink {
  readonly entities: VectorEntity[] = [];
  private points: Point[] = [];
  line(layer: string, x1: number, y1: number, x2: number, y2: number) {
    this.entities.push({ kind: 'line', layer, x1, y1, x2, y2 });
  }
  polyline(layer: string, closed: boolean) {
    this.points = [];
    this.entities.push({ kind: 'polyline', layer, points: this.points, closed });
  }
  vertex(x: number, y: number) {
    this.points.push({ x, y });
  }
  circle(layer: string, cx: number, cy: number, r: number) {
    this.entities.push({ kind: 'circle', layer, cx, cy, r });
  }
  arc(layer: string, cx: number, cy: number, r: number, startAngle: number, endAngle: number) {
    this.entities.push({ kind: 'arc', layer, cx, cy, r, startAngle, endAngle });
  }
  text(layer: string, x: number, y: number, value: string, height: number, rotation: number) {
    this.entities.push({ kind: 'text', layer, x, y, value, height, rotation });
  }
}

export class Flattener<Sink extends EntitySink = EntityList> {
  unsupportedCount = 0;
  private units = 0;
  constructor(private readonly dxf: RawDxf, private readonly maxUnits: number, readonly sink: Sink = new EntityList() as unknown as Sink) {}

  private charge(units: number) {
    this.units += units;
    if (this.units > this.maxUnits) throw new DxfLimitError();
  }

  convert(entity: RawEntity, t: BlockTransform | null, inheritedLayer: string | null, insideBlock: boolean) {
    const layer = entity.layer || inheritedLayer || '0';
    const sink = this.sink;
    switch (entity.type) {
      case 'LINE': {
        this.charge(1);
        const [a, b] = entity.vertices ?? [];
        mapPoint(t, a);
        const x1 = mappedX;
        const y1 = mappedY;
        mapPoint(t, b);
        sink.line(layer, x1, y1, mappedX, mappedY);
        break;
      }
      case 'LWPOLYLINE':
      case 'POLYLINE': {
        const vertices = entity.vertices ?? [];
        this.charge(1 + vertices.length);
        if (vertices.length >= 2) {
          sink.polyline(layer, !!entity.shape, vertices.length);
          for (const v of vertices) {
            mapPoint(t, v);
            sink.vertex(mappedX, mappedY);
          }
        }
        break;
      }
      case 'CIRCLE': {
        this.charge(1);
        const r = num(entity.radius);
        const cx = num(entity.center?.x);
        const cy = num(entity.center?.y);
        if (isUniform(t)) {
          mapPoint(t, entity.center);
          sink.circle(layer, mappedX, mappedY, r * Math.abs(t?.sx ?? 1));
        } else {
          sink.polyline(layer, true, NON_UNIFORM_CIRCLE_POINTS);
          curvePoints(sink, t, cx, cy, r, 0, 2 * Math.PI, NON_UNIFORM_CIRCLE_POINTS);
        }
        break;
      }
      case 'ARC': {
        this.charge(1);
        const r = num(entity.radius);
        const start = num(entity.startAngle);
        const end = num(entity.endAngle);
        if (!isUniform(t)) {
          const sweep = (((end - start) % (2 * Math.PI)) + 2 * Math.PI) % (2 * Math.PI);
          sink.polyline(layer, false, NON_UNIFORM_CIRCLE_POINTS);
          curvePoints(sink, t, num(entity.center?.x), num(entity.center?.y), r, start, sweep, NON_UNIFORM_CIRCLE_POINTS);
          break;
        }
        mapPoint(t, entity.center);
        // A mirroring reference reverses the direction of travel, so its ends swap.
        let a0 = t ? mapAngle(t, start) : start;
        let a1 = t ? mapAngle(t, end) : end;
        if (mirrors(t)) [a0, a1] = [a1, a0];
        // The y flip turns counter-clockwise into clockwise: the ends swap and change sign.
        sink.arc(layer, mappedX, mappedY, r * Math.abs(t?.sx ?? 1), -a1, -a0);
        break;
      }
      case 'TEXT':
      case 'MTEXT': {
        this.charge(1);
        mapPoint(t, entity.type === 'TEXT' ? entity.startPoint : entity.position);
        const height = num(entity.type === 'TEXT' ? entity.textHeight : entity.height, DEFAULT_TEXT_HEIGHT) || DEFAULT_TEXT_HEIGHT;
        const rotation = num(entity.rotation) + (t ? (t.theta * 180) / Math.PI : 0);
        sink.text(layer, mappedX, mappedY, entity.text ?? '', height * Math.abs(t?.sy ?? 1), -rotation);
        break;
      }
      case 'INSERT': {
        if (insideBlock) {
          this.unsupportedCount += 1;
          break;
        }
        const block = entity.name ? this.dxf.blocks?.[entity.name] : undefined;
        if (!block) break;
        const transform: BlockTransform = {
          baseX: num(block.position?.x),
          baseY: num(block.position?.y),
          sx: num(entity.xScale, 1),
          sy: num(entity.yScale, 1),
          theta: (num(entity.rotation) * Math.PI) / 180,
          px: num(entity.position?.x),
          py: num(entity.position?.y),
        };
        for (const inner of block.entities ?? []) this.convert(inner, transform, layer, true);
        break;
      }
      default:
        break;
    }
  }
}

export function dxfLayers(dxf: RawDxf): DrawingLayer[] {
  const table = dxf.tables?.layer?.layers ?? {};
  return Object.values(table).map((record, index) => ({ name: record.name, visible: record.visible !== false, color: layerColor(index) }));
}

/** Flattens a parsed DXF; the budget counts the geometry emitted, including block expansions. */
export function flattenDxf(dxf: RawDxf, fileName: string, options: { maxUnits?: number } = {}): VectorImportResult {
  const flattener = new Flattener(dxf, options.maxUnits ?? Infinity);
  for (const entity of dxf.entities ?? []) flattener.convert(entity, null, null, false);
  return { sourceType: 'dxf', vectorEntities: flattener.sink.entities, layers: dxfLayers(dxf), fileName, unsupportedCount: flattener.unsupportedCount };
}

/** The reader's own words ("Empty file", a group code) mean little alone: say which file first. */
export function unreadableDxfError(fileName: string, error: unknown): Error {
  return new Error(`${translate('Impossibile leggere il file DXF "{0}".', [fileName])} ${error instanceof Error ? error.message : String(error)}`);
}

export function parseDxfText(text: string, fileName: string): RawDxf {
  let parsed: RawDxf | null;
  try {
    parsed = new DxfParser().parseSync(text) as unknown as RawDxf | null;
  } catch (error) {
    throw unreadableDxfError(fileName, error);
  }
  if (!parsed) throw new Error(translate('Impossibile leggere il file DXF "{0}".', [fileName]));
  return parsed;
}

const nextTurn = () => new Promise<void>((resolve) => setTimeout(resolve, 0));

export async function importDxf(file: Blob & { name: string }, options: DxfImportOptions = {}): Promise<VectorImportResult> {
  const text = await readFileText(file);
  if (options.signal?.aborted) throw new ImportCancelledError();
  const dxf = parseDxfText(text, file.name);
  if (!options.signal) return flattenDxf(dxf, file.name, options);
  // With a signal the page stays responsive: it yields every few thousand entities and can stop.
  const flattener = new Flattener(dxf, options.maxUnits ?? Infinity);
  const entities = dxf.entities ?? [];
  for (let i = 0; i < entities.length; i += 1) {
    if (i > 0 && i % YIELD_EVERY === 0) {
      await nextTurn();
      if (options.signal.aborted) throw new ImportCancelledError();
    }
    flattener.convert(entities[i], null, null, false);
  }
  return { sourceType: 'dxf', vectorEntities: flattener.sink.entities, layers: dxfLayers(dxf), fileName: file.name, unsupportedCount: flattener.unsupportedCount };
}

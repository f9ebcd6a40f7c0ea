// Vector entities packed for crossing between threads: kinds and layer indexes in typed arrays,
// every coordinate in one Float64Array, layer names and texts in a string table. Posting these
// moves a few buffers instead of cloning hundreds of thousands of objects on the receiving thread.
import type { VectorEntity } from './model';

export interface PackedEntities {
  count: number;
  /** One code per entity, see KIND below. */
  kinds: Uint8Array;
  /** Index in `strings` of each entity's layer. */
  layers: Uint32Array;
  /** Line x1 y1 x2 y2; circle cx cy r; arc cx cy r start end; text x y height rotation; polyline x y per point. */
  coords: Float64Array;
  /** Per polyline, its point count; per text, the index in `strings` of its value; in entity order. */
  extras: Uint32Array;
  strings: string[];
}

export const KIND = { line: 0, polyline: 1, closedPolyline: 2, circle: 3, arc: 4, text: 5 } as const;

/**
 * Builds the packed form entity by entity, so a reader can emit into it without making the
 * objects first. The arrays grow by doubling.
 */
export class PackedEntityWriter {
  private count = 0;
  private kinds = new Uint8Array(1024);
  private layers = new Uint32Array(1024);
  private coords = new Float64Array(4096);
  private extras = new Uint32Array(1024);
  private c = 0;
  private x = 0;
  private readonly strings: string[] = [];
  private readonly stringIndex = new Map<string, number>();

  private intern(value: string): number {
    let index = this.stringIndex.get(value);
    if (index === undefined) {
      index = this.strings.length;
      this.strings.push(value);
      this.stringIndex.set(value, index);
    }
    return index;
  }

  private begin(kind: number, layer: string, coordCount: number) {
    if (this.count === this.kinds.length) {
      this.kinds = grow(this.kinds, this.count * 2);
      this.layers = grow(this.layers, this.count * 2);
    }
    this.reserve(coordCount);
    this.kinds[this.count] = kind;
    this.layers[this.count] = this.intern(layer);
    this.count += 1;
  }

  private reserve(coordCount: number) {
    if (this.c + coordCount > this.coords.length) this.coords = grow(this.coords, Math.max(this.coords.length * 2, this.c + coordCount));
  }

  private extra(value: number) {
    if (this.x === this.extras.length) this.extras = grow(this.extras, this.x * 2);
    this.extras[this.x++] = value;
  }

  line(layer: string, x1: number, y1: number, x2: number, y2: number) {
    this.begin(KIND.line, layer, 4);
    const coords = this.coords;
    coords[this.c++] = x1;
    coords[this.c++] = y1;
    coords[this.c++] = x2;
    coords[this.c++] = y2;
  }

  polyline(layer: string, closed: boolean, count: number) {
    this.begin(closed ? KIND.closedPolyline : KIND.polyline, layer, 2 * count);
    this.extra(count);
  }

  vertex(x: number, y: number) {
    this.reserve(2);
    this.coords[this.c++] = x;
    this.coords[this.c++] = y;
  }

  circle(layer: string, cx: number, cy: number, r: number) {
    this.begin(KIND.circle, layer, 3);
    this.coords[this.c++] = cx;
    this.coords[this.c++] = cy;
    this.coords[this.c++] = r;
  }

  arc(layer: string, cx: number, cy: number, r: number, startAngle: number, endAngle: number) {
    this.begin(KIND.arc, layer, 5);
    const coords = this.coords;
    coords[this.c++] = cx;
    coords[this.c++] = cy;
    coords[this.c++] = r;
    coords[this.c++] = startAngle;
    coords[this.c++] = endAngle;
  }

  text(layer: string, x: number, y: number, value: string, height: number, rotation: number) {
    this.begin(KIND.text, layer, 4);
    this.extra(this.intern(value));
    const coords = this.coords;
    coords[this.c++] = x;
    coords[this.c++] = y;
    coords[this.c++] = height;
    coords[this.c++] = rotation;
  }

  /** The entities written, as views of the arrays: `copyPacked` makes tight copies to send. */
  finish(): PackedEntities {
    return {
      count: this.count,
      kinds: this.kinds.subarray(0, this.count),
      layers: this.layers.subarray(0, this.count),
      coords: this.coords.subarray(0, this.c),
      extras: this.extras.subarray(0, this.x),
      strings: this.strings,
    };
  }
}

function grow<T extends Uint8Array | Uint32Array | Float64Array>(array: T, length: number): T {
  const larger = new (array.constructor as new (length: number) => T)(length);
  larger.set(array);
  return larger;
}

export function packEntities(entities: readonly VectorEntity[]): PackedEntities {
  const count = entities.length;
  let coordCount = 0;
  let extraCount = 0;
  for (const e of entities) {
    if (e.kind === 'polyline') {
      coordCount += 2 * e.points.length;
      extraCount += 1;
    } else {
      coordCount += e.kind === 'line' || e.kind === 'text' ? 4 : e.kind === 'circle' ? 3 : 5;
      if (e.kind === 'text') extraCount += 1;
    }
  }
  const kinds = new Uint8Array(count);
  const layers = new Uint32Array(count);
  const coords = new Float64Array(coordCount);
  const extras = new Uint32Array(extraCount);
  const strings: string[] = [];
  const stringIndex = new Map<string, number>();
  const intern = (value: string) => {
    let index = stringIndex.get(value);
    if (index === undefined) {
      index = strings.length;
      strings.push(value);
      stringIndex.set(value, index);
    }
    return index;
  };
  let c = 0;
  let x = 0;
  for (let i = 0; i < count; i += 1) {
    const e = entities[i];
    layers[i] = intern(e.layer);
    switch (e.kind) {
      case 'line':
        kinds[i] = KIND.line;
        coords[c++] = e.x1;
        coords[c++] = e.y1;
        coords[c++] = e.x2;
        coords[c++] = e.y2;
        break;
      case 'polyline':
        kinds[i] = e.closed ? KIND.closedPolyline : KIND.polyline;
        extras[x++] = e.points.length;
        for (const p of e.points) {
          coords[c++] = p.x;
          coords[c++] = p.y;
        }
        break;
      case 'circle':
        kinds[i] = KIND.circle;
        coords[c++] = e.cx;
        coords[c++] = e.cy;
        coords[c++] = e.r;
        break;
      case 'arc':
        kinds[i] = KIND.arc;
        coords[c++] = e.cx;
        coords[c++] = e.cy;
        coords[c++] = e.r;
        coords[c++] = e.startAngle;
        coords[c++] = e.endAngle;
        break;
      case 'text':
        kinds[i] = KIND.text;
        extras[x++] = intern(e.value);
        coords[c++] = e.x;
        coords[c++] = e.y;
        coords[c++] = e.height;
        coords[c++] = e.rotation;
        break;
    }
  }
  return { count, kinds, layers, coords, extras, strings };
}

export const copyPacked = (packed: PackedEntities): PackedEntities => ({
  ...packed,
  kinds: packed.kinds.slice(),
  layers: packed.layers.slice(),
  coords: packed.coords.slice(),
  extras: packed.extras.slice(),
});

/** The buffers to transfer with a message carrying `packed`. */
export const packedTransfer = (packed: PackedEntities): ArrayBuffer[] => [packed.kinds.buffer, packed.layers.buffer, packed.coords.buffer, packed.extras.buffer] as ArrayBuffer[];

/**
 * The entities back as objects. `pause` is awaited every `batch` entities, so a thread that must
 * stay responsive (the page) can unpack a large drawing in short turns.
 */
export async function unpackEntities(packed: PackedEntities, pause: () => Promise<void> = async () => {}, batch = 20_000): Promise<VectorEntity[]> {
  const { count, kinds, layers, coords, extras, strings } = packed;
  const entities: VectorEntity[] = new Array(count);
  let c = 0;
  let x = 0;
  for (let i = 0; i < count; i += 1) {
    if (i > 0 && i % batch === 0) await pause();
    const layer = strings[layers[i]];
    switch (kinds[i]) {
      case KIND.line:
        entities[i] = { kind: 'line', layer, x1: coords[c], y1: coords[c + 1], x2: coords[c + 2], y2: coords[c + 3] };
        c += 4;
        break;
      case KIND.polyline:
      case KIND.closedPolyline: {
        const n = extras[x++];
        const points = new Array(n);
        for (let k = 0; k < n; k += 1, c += 2) points[k] = { x: coords[c], y: coords[c + 1] };
        entities[i] = { kind: 'polyline', layer, points, closed: kinds[i] === KIND.closedPolyline };
        break;
      }
      case KIND.circle:
        entities[i] = { kind: 'circle', layer, cx: coords[c], cy: coords[c + 1], r: coords[c + 2] };
        c += 3;
        break;
      case KIND.arc:
        entities[i] = { kind: 'arc', layer, cx: coords[c], cy: coords[c + 1], r: coords[c + 2], startAngle: coords[c + 3], endAngle: coords[c + 4] };
        c += 5;
        break;
      case KIND.text:
        entities[i] = { kind: 'text', layer, x: coords[c], y: coords[c + 1], value: strings[extras[x++]], height: coords[c + 2], rotation: coords[c + 3] };
        c += 4;
        break;
      default:
        throw new Error(`unpackEntities: unknown kind ${kinds[i]}`);
    }
  }
  return entities;
}

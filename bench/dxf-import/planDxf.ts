// The seeded 500,000-entity plan of the plan benchmarks written as a CAD program writes an R2000
// DXF: header, layer table, block definitions with their base points, then the entities with
// handles, owners and subclass markers, group codes right-aligned, coordinates with decimals.
// Walls, glazing, columns and door arcs stay as they are; furniture circles become references to
// four blocks (some mirrored), and every tenth note is an MTEXT.
import { benchPlan, PLAN_HEIGHT } from '../plan-layout/benchPlan';
import type { VectorEntity } from '../../src/components/DeviceLayout/drawing/model';

/** The DXF text in pieces, in file order, so that a caller can write it without one 60 MB string. */
export interface PlanDxf {
  chunks: Iterable<string>;
  entityCount: number;
  layerCount: number;
  blockReferences: number;
}

const group = (code: number, value: string | number) => `${String(code).padStart(3, ' ')}\n${value}\n`;
// Millimetre coordinates as CAD programs print doubles: up to six decimals, trailing zeros kept off.
const coord = (value: number) => (Number.isInteger(value) ? `${value}.0` : value.toFixed(6).replace(/0+$/, ''));
const flipY = (y: number) => PLAN_HEIGHT - y;

let nextHandle = 0x100;
const handle = () => (nextHandle++).toString(16).toUpperCase();

const MODEL_SPACE_OWNER = '1F';

function entityHead(type: string, layer: string, subclass: string, owner = MODEL_SPACE_OWNER): string {
  return group(0, type) + group(5, handle()) + group(330, owner) + group(100, 'AcDbEntity') + group(8, layer) + group(100, subclass);
}

function line(layer: string, x1: number, y1: number, x2: number, y2: number, owner?: string): string {
  return entityHead('LINE', layer, 'AcDbLine', owner) + group(10, coord(x1)) + group(20, coord(y1)) + group(30, '0.0') + group(11, coord(x2)) + group(21, coord(y2)) + group(31, '0.0');
}

function lwpolyline(layer: string, points: { x: number; y: number }[], closed: boolean, owner?: string): string {
  let text = entityHead('LWPOLYLINE', layer, 'AcDbPolyline', owner) + group(90, points.length) + group(70, closed ? 1 : 0) + group(43, '0.0');
  for (const p of points) text += group(10, coord(p.x)) + group(20, coord(p.y));
  return text;
}

function circle(layer: string, cx: number, cy: number, r: number, owner?: string): string {
  return entityHead('CIRCLE', layer, 'AcDbCircle', owner) + group(10, coord(cx)) + group(20, coord(cy)) + group(30, '0.0') + group(40, coord(r));
}

function arc(layer: string, cx: number, cy: number, r: number, startDeg: number, endDeg: number, owner?: string): string {
  return (
    entityHead('ARC', layer, 'AcDbCircle', owner) + group(10, coord(cx)) + group(20, coord(cy)) + group(30, '0.0') + group(40, coord(r)) +
    group(100, 'AcDbArc') + group(50, coord(startDeg)) + group(51, coord(endDeg))
  );
}

function text(layer: string, x: number, y: number, height: number, value: string): string {
  return entityHead('TEXT', layer, 'AcDbText') + group(10, coord(x)) + group(20, coord(y)) + group(30, '0.0') + group(40, coord(height)) + group(1, value) + group(100, 'AcDbText');
}

function mtext(layer: string, x: number, y: number, height: number, value: string): string {
  return entityHead('MTEXT', layer, 'AcDbMText') + group(10, coord(x)) + group(20, coord(y)) + group(30, '0.0') + group(40, coord(height)) + group(41, '0.0') + group(71, 1) + group(72, 5) + group(1, value);
}

function insert(layer: string, name: string, x: number, y: number, sx: number, sy: number, rotationDeg: number): string {
  return (
    group(0, 'INSERT') + group(5, handle()) + group(330, MODEL_SPACE_OWNER) + group(100, 'AcDbEntity') + group(8, layer) + group(100, 'AcDbBlockReference') +
    group(2, name) + group(10, coord(x)) + group(20, coord(y)) + group(30, '0.0') + group(41, coord(sx)) + group(42, coord(sy)) + group(43, '1.0') + group(50, coord(rotationDeg))
  );
}

interface BlockDefinition {
  name: string;
  base: { x: number; y: number };
  body: (owner: string) => string;
}

// Drawn around their base points, about 500 mm across, so that a reference's scale is r / 250.
const BLOCKS: BlockDefinition[] = [
  { name: 'DESK', base: { x: 1000, y: 1000 }, body: (o) => lwpolyline('0', [{ x: 750, y: 850 }, { x: 1250, y: 850 }, { x: 1250, y: 1150 }, { x: 750, y: 1150 }], true, o) + line('0', 750, 1100, 1250, 1100, o) },
  { name: 'CHAIR', base: { x: 0, y: 0 }, body: (o) => circle('0', 0, 0, 200, o) + arc('0', 0, 0, 250, 200, 340, o) },
  { name: 'WC', base: { x: 250, y: 0 }, body: (o) => lwpolyline('0', [{ x: 0, y: 0 }, { x: 500, y: 0 }, { x: 500, y: 180 }, { x: 0, y: 180 }], true, o) + circle('0', 250, 380, 180, o) },
  { name: 'SOCKET', base: { x: -50, y: -50 }, body: (o) => circle('0', -50, -50, 120, o) + line('0', -170, -50, 70, -50, o) + line('0', -50, -170, -50, 70, o) },
];

function header(): string {
  return (
    group(0, 'SECTION') + group(2, 'HEADER') + group(9, '$ACADVER') + group(1, 'AC1015') + group(9, '$HANDSEED') + group(5, 'FFFFFF') +
    group(9, '$INSUNITS') + group(70, 4) + group(9, '$EXTMIN') + group(10, '0.0') + group(20, '0.0') + group(30, '0.0') +
    group(9, '$EXTMAX') + group(10, coord(120_000)) + group(20, coord(PLAN_HEIGHT)) + group(30, '0.0') + group(0, 'ENDSEC')
  );
}

function layerTable(layers: string[]): string {
  let table = group(0, 'SECTION') + group(2, 'TABLES') + group(0, 'TABLE') + group(2, 'LAYER') + group(5, '2') + group(330, '0') + group(100, 'AcDbSymbolTable') + group(70, layers.length);
  layers.forEach((name, i) => {
    table +=
      group(0, 'LAYER') + group(5, handle()) + group(330, '2') + group(100, 'AcDbSymbolTableRecord') + group(100, 'AcDbLayerTableRecord') +
      group(2, name) + group(70, 0) + group(62, (i % 7) + 1) + group(6, 'Continuous') + group(370, -3) + group(390, 'F');
  });
  return table + group(0, 'ENDTAB') + group(0, 'ENDSEC');
}

function blockSection(): string {
  let section = group(0, 'SECTION') + group(2, 'BLOCKS');
  for (const block of BLOCKS) {
    const owner = handle();
    section +=
      group(0, 'BLOCK') + group(5, handle()) + group(330, owner) + group(100, 'AcDbEntity') + group(8, '0') + group(100, 'AcDbBlockBegin') +
      group(2, block.name) + group(70, 0) + group(10, coord(block.base.x)) + group(20, coord(block.base.y)) + group(30, '0.0') + group(3, block.name) + group(1, '') +
      block.body(owner) +
      group(0, 'ENDBLK') + group(5, handle()) + group(330, owner) + group(100, 'AcDbEntity') + group(8, '0') + group(100, 'AcDbBlockEnd');
  }
  return section + group(0, 'ENDSEC');
}

/** One entity of the seeded plan as DXF; `index` picks blocks, mirroring and MTEXT deterministically. */
function entityText(entity: VectorEntity, index: number): { text: string; reference: boolean } {
  switch (entity.kind) {
    case 'line':
      return { text: line(entity.layer, entity.x1, flipY(entity.y1), entity.x2, flipY(entity.y2)), reference: false };
    case 'polyline':
      return { text: lwpolyline(entity.layer, entity.points.map((p) => ({ x: p.x, y: flipY(p.y) })), entity.closed), reference: false };
    case 'arc': {
      const deg = (radians: number) => (((-radians * 180) / Math.PI) % 360 + 360) % 360;
      return { text: arc(entity.layer, entity.cx, flipY(entity.cy), entity.r, deg(entity.endAngle), deg(entity.startAngle)), reference: false };
    }
    case 'circle': {
      const block = BLOCKS[index % BLOCKS.length];
      const scale = entity.r / 250;
      const mirrored = index % 10 === 3;
      return { text: insert(entity.layer, block.name, entity.cx, flipY(entity.cy), mirrored ? -scale : scale, scale, (index * 37) % 360), reference: true };
    }
    case 'text':
      return { text: index % 10 === 0 ? mtext(entity.layer, entity.x, flipY(entity.y), entity.height, entity.value) : text(entity.layer, entity.x, flipY(entity.y), entity.height, entity.value), reference: false };
    default:
      throw new Error(`the seeded plan has no ${(entity as { kind: string }).kind}`);
  }
}

export function planDxf(seed?: number): PlanDxf {
  nextHandle = 0x100;
  const plan = benchPlan(seed);
  const layers = plan.layers.map((layer) => layer.name);
  let blockReferences = 0;
  function* chunks() {
    yield header();
    yield layerTable(layers);
    yield blockSection();
    yield group(0, 'SECTION') + group(2, 'ENTITIES');
    let batch = '';
    for (let i = 0; i < plan.entities.length; i += 1) {
      const { text: piece, reference } = entityText(plan.entities[i], i);
      if (reference) blockReferences += 1;
      batch += piece;
      if (batch.length > 1 << 20) {
        yield batch;
        batch = '';
      }
    }
    yield batch + group(0, 'ENDSEC') + group(0, 'SECTION') + group(2, 'OBJECTS') + group(0, 'DICTIONARY') + group(5, 'C') + group(330, '0') + group(100, 'AcDbDictionary') + group(0, 'ENDSEC') + group(0, 'EOF');
  }
  return {
    chunks: chunks(),
    entityCount: plan.entities.length,
    layerCount: layers.length,
    get blockReferences() {
      return blockReferences;
    },
  };
}

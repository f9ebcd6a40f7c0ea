// Times the schematic DXF on a seeded synthetic schematic with its routes computed beforehand, and
// the writer alone on 200,000 mixed entities beside JSON.stringify of the same entity list, each
// pair timed back to back in every round; then reads the schematic file back with ezdxf.
import fs from 'node:fs';
import path from 'node:path';
import { syntheticSchematicBundle } from '../../src/components/Canvas/testing/schematicProjects';
import { getEffectiveDeviceType } from '../../src/library/deviceTypes';
import type { Connection, Device } from '../../src/project/records';
import type { ZoneRecord } from '../../src/project/zones';
import { layoutCables } from '../../src/routing/layoutJob';
import { DxfWriter, type DxfPoint } from '../../src/print/dxf/dxfWriter';
import { printedSchematic } from '../../src/print/dxf/printedSchematic';
import { schematicToDxf } from '../../src/print/dxf/schematicDxf';
import { seededRandom } from '../../src/utils/seededRandom';
import { readDxfFiles } from '../../tests/support/dxfReadBack';
import { median, paired } from '../lib/paired';

type Entity =
  | { kind: 'line'; layer: string; x1: number; y1: number; x2: number; y2: number }
  | { kind: 'polyline'; layer: string; points: DxfPoint[]; dashed: boolean }
  | { kind: 'circle'; layer: string; x: number; y: number; r: number }
  | { kind: 'text'; layer: string; x: number; y: number; h: number; text: string; rotation: number };

function mixedEntities(count: number): Entity[] {
  const rnd = seededRandom(104);
  const at = () => Math.round(rnd() * 42000) / 100;
  const layers = ['DEVICES', 'PORTS', 'TEXT-PORT', 'CABLE-LAN', 'CABLE-AUDIO', 'CABLE-HDMI'];
  const words = ['Switch regia', 'LAN-001', 'Diffusore è', 'SPK-12', 'Camera palco', 'IN3', 'Amplificatore'];
  const out: Entity[] = [];
  for (let i = 0; i < count; i += 1) {
    const layer = layers[i % layers.length];
    const pick = i % 4;
    if (pick === 0) out.push({ kind: 'line', layer, x1: at(), y1: at(), x2: at(), y2: at() });
    else if (pick === 1) out.push({ kind: 'polyline', layer, points: [{ x: at(), y: at() }, { x: at(), y: at(), bulge: 0.4142135624 }, { x: at(), y: at() }, { x: at(), y: at() }], dashed: rnd() < 0.3 });
    else if (pick === 2) out.push({ kind: 'circle', layer, x: at(), y: at(), r: 3 });
    else out.push({ kind: 'text', layer, x: at(), y: at(), h: 2.5, text: words[i % words.length], rotation: rnd() < 0.5 ? 90 : 0 });
  }
  return out;
}

function writeAll(entities: ReadonlyArray<Entity>): string {
  const writer = new DxfWriter();
  for (const e of entities) {
    if (e.kind === 'line') writer.line(e.layer, e.x1, e.y1, e.x2, e.y2);
    else if (e.kind === 'polyline') writer.polyline(e.layer, e.points, false, e.dashed ? 'DASHED_INSTALL' : 'CONTINUOUS');
    else if (e.kind === 'circle') writer.circle(e.layer, e.x, e.y, e.r);
    else writer.text(e.layer, e.x, e.y, e.h, e.text, { rotation: e.rotation, hAlign: 1 });
  }
  return writer.toString();
}

async function main(): Promise<void> {
  const outDir = process.argv[2] ?? '.';
  const bundle = syntheticSchematicBundle(21, 500, 1000);
  const devices = bundle.devices as Device[];
  const connections = bundle.connections as Connection[];
  const zones = bundle.zones as ZoneRecord[];
  const resolveType = (device: Device) => getEffectiveDeviceType(device);
  const printed = printedSchematic(devices, connections, null, zones);
  const routeStart = performance.now();
  const routes = layoutCables(printed.devices, printed.cables, (device) => resolveType(device as Device));
  const routeMs = performance.now() - routeStart;
  const input = { devices, connections, zoneFilter: null, titleBlock: { projectName: 'Bench' }, zonesCatalog: zones, physicalCableTypes: [], resolveType, routes };

  const schematic = () => schematicToDxf(input);
  schematic();
  const times: number[] = [];
  let text = '';
  for (let i = 0; i < 9; i += 1) {
    const start = performance.now();
    text = schematic();
    times.push(performance.now() - start);
  }
  const schematicMs = median(times);

  const entities = mixedEntities(200_000);
  let dxfBytes = 0;
  let jsonBytes = 0;
  const writer = await paired(
    7,
    async () => (dxfBytes = writeAll(entities).length),
    async () => (jsonBytes = JSON.stringify(entities).length),
  );

  const file = path.join(outDir, 'schematic.dxf');
  fs.writeFileSync(file, text, 'latin1');
  const readStart = performance.now();
  const [read] = readDxfFiles([file]);
  const readMs = performance.now() - readStart;
  const entityCount = Object.values(read.entities).reduce((a, b) => a + b, 0);

  const f = (n: number) => n.toFixed(1);
  const kb = (n: number) => `${(n / 1024).toFixed(0)} KiB`;
  console.log(`seeded schematic: ${devices.length} devices, ${connections.length} cables, ${routes.length} routed before timing in ${f(routeMs)} ms`);
  console.log(`schematicToDxf with the routes given: ${f(schematicMs)} ms (median of 9), ${kb(text.length)}, ${entityCount} entities on ${Object.keys(read.layers).length} layers (goal under 500 ms)`);
  console.log(`writer on 200,000 mixed entities: ${f(writer.subjectMs)} ms, ${kb(dxfBytes)}; JSON.stringify of the same list: ${f(writer.referenceMs)} ms, ${kb(jsonBytes)}; ratio ${writer.ratio.toFixed(2)} (goal at most 4)`);
  console.log(`ezdxf read of the schematic file: ${f(readMs)} ms, ${read.errors} errors, ${read.fixes} fixes`);
  console.log(
    `dxf-export: schematic_ms=${f(schematicMs)} schematic_bytes=${text.length} writer_ms=${f(writer.subjectMs)} json_ms=${f(writer.referenceMs)} writer_ratio=${writer.ratio.toFixed(2)} writer_goal=4 ezdxf_errors=${read.errors} ezdxf_fixes=${read.fixes}`,
  );
}

await main();

// Plans seeded synthetic schematics (500 devices / 1,000 cables and 2,000 / 5,000; A3, orientation
// auto, 2 mm minimum text, routes given) with the shipped planner and with the plain cut search in
// the same run, checks that both plans are identical and prints both times and their ratio.
import { planPrintSheets } from '../../src/print/tiling/planPrintSheets';
import { plainOptimiseTileCuts } from '../../src/print/tiling/reference/plainTileCuts';
import type { Box, PlanOptions, PrintRegion } from '../../src/print/tiling/types';
import { unionBoxes, growBox } from '../../src/print/tiling/types';
import { syntheticScene } from '../../src/routing/reference/syntheticScenes';
import { paired } from '../lib/paired';

const REFERENCE_TEXT_UNITS = 8.5;
const MIN_TEXT_MM = 2;

function sceneRegion(seed: number, devices: number, cables: number): { region: PrintRegion; options: PlanOptions } {
  const scene = syntheticScene(seed, devices, cables);
  const rects = new Map<string, Box>();
  for (const d of scene.devices) {
    const type = scene.types.get(d.id)!;
    const turned = d.rotation === 90 || d.rotation === 270;
    const [w, h] = turned ? [type.height, type.width] : [type.width, type.height];
    rects.set(d.id, { minX: d.x, minY: d.y, maxX: d.x + w, maxY: d.y + h });
  }
  const centre = (b: Box) => ({ x: (b.minX + b.maxX) / 2, y: (b.minY + b.maxY) / 2 });
  const routePoints: Box[] = [];
  for (const c of scene.cables) {
    const a = rects.get(c.fromDeviceId ?? '');
    const b = rects.get(c.toDeviceId ?? '');
    if (!a || !b) continue;
    const p = centre(a);
    const q = centre(b);
    for (const pt of [p, { x: (p.x + q.x) / 2, y: p.y }, { x: (p.x + q.x) / 2, y: q.y }, q]) routePoints.push({ minX: pt.x, minY: pt.y, maxX: pt.x, maxY: pt.y });
  }
  const avoid = [...rects.values()];
  const bounds = growBox(unionBoxes([...avoid, ...routePoints])!, 40);
  const overlap = Math.max(...avoid.map((b) => Math.max(b.maxX - b.minX, b.maxY - b.minY) / 2)) + 20;
  const occupancy = avoid.map(centre).map(({ x, y }) => ({ minX: x - 0.5, minY: y - 0.5, maxX: x + 0.5, maxY: y + 0.5 }));
  return {
    region: { key: 'full', title: 'Synthetic', kind: 'full', bounds, avoid, occupancy, tagGutterMm: 17 },
    options: { paper: 'A3', orientation: 'auto', minScale: MIN_TEXT_MM / REFERENCE_TEXT_UNITS, overlap, scaleModel: { kind: 'logical', refTextUnits: REFERENCE_TEXT_UNITS } },
  };
}

export async function main(): Promise<void> {
  const f = (n: number) => n.toFixed(2);
  const figures: string[] = [];
  for (const [name, devices, cables, rounds] of [['small', 500, 1000, 15], ['large', 2000, 5000, 5]] as const) {
    const { region, options } = sceneRegion(20, devices, cables);
    const shipped = planPrintSheets([region], options);
    const plain = planPrintSheets([region], options, plainOptimiseTileCuts);
    const identical = JSON.stringify(shipped) === JSON.stringify(plain);
    const timing = await paired(rounds, async () => planPrintSheets([region], options), async () => planPrintSheets([region], options, plainOptimiseTileCuts));
    console.log(`${name}: ${devices} devices / ${cables} cables, ${shipped.sheets.length} sheets (plain ${plain.sheets.length}), ${shipped.warnings.length} warnings, identical plans: ${identical ? 'yes' : 'NO'}`);
    console.log(`  shipped ${f(timing.subjectMs)} ms, plain ${f(timing.referenceMs)} ms (medians), shipped/plain ${f(timing.ratio)}, ${f(1 / timing.ratio)} × faster`);
    figures.push(`${name}_ms=${f(timing.subjectMs)} ${name}_plain_ms=${f(timing.referenceMs)} ${name}_speedup=${f(1 / timing.ratio)} ${name}_sheets=${shipped.sheets.length} ${name}_identical=${identical ? 'yes' : 'no'}`);
  }
  console.log(`print-plan: ${figures.join(' ')}`);
}

await main();

// The whole-project DXF on the seeded panels project, routes laid out beforehand, beside the
// DXF writer alone writing the very entities that export wrote (recorded once, replayed), each
// pair timed back to back in every round; then the file read back with ezdxf. Prints its figures
// and writes them as JSON for the summary line.
import fs from 'node:fs';
import path from 'node:path';
import { getEffectiveDeviceType } from '../../src/library/deviceTypes';
import { setCustomDeviceTypes } from '../../src/library/libraryEntries';
import type { Device } from '../../src/project/records';
import { buildProjectDxf } from '../../src/print/dxf/projectDxf';
import { DxfWriter } from '../../src/print/dxf/dxfWriter';
import { printedSchematic } from '../../src/print/dxf/printedSchematic';
import { layoutCables } from '../../src/routing/layoutJob';
import { readDxfFiles } from '../../tests/support/dxfReadBack';
import { paired } from '../lib/paired';
import { benchSwitchType, panelsProject } from './syntheticPanels';

type Call = { method: string; args: unknown[] };
const RECORDED = ['ensureLayer', 'line', 'polyline', 'circle', 'text', 'toString'] as const;

/** Runs `work` with every outer call on any DxfWriter recorded in order (calls a method makes inside another are its own business). */
function recordWriterCalls(work: () => void): Call[] {
  const calls: Call[] = [];
  const proto = DxfWriter.prototype as unknown as Record<string, (...args: unknown[]) => unknown>;
  const originals = RECORDED.map((name) => [name, proto[name]] as const);
  let depth = 0;
  for (const [name, original] of originals) {
    proto[name] = function (this: unknown, ...args: unknown[]) {
      if (depth === 0) calls.push({ method: name, args });
      depth += 1;
      try {
        return original.apply(this, args);
      } finally {
        depth -= 1;
      }
    };
  }
  try {
    work();
  } finally {
    for (const [name, original] of originals) proto[name] = original;
  }
  return calls;
}

function replay(calls: ReadonlyArray<Call>): string {
  const writer = new DxfWriter() as unknown as Record<string, (...args: unknown[]) => unknown>;
  let out = '';
  for (const call of calls) {
    const result = writer[call.method](...call.args);
    if (call.method === 'toString') out = result as string;
  }
  return out;
}

async function main(): Promise<void> {
  const outDir = process.argv[2] ?? '.';
  setCustomDeviceTypes([benchSwitchType()]);
  const project = panelsProject();
  const resolveType = (device: Device) => getEffectiveDeviceType(device);
  const printed = printedSchematic(project.devices, project.connections, null, project.zones);
  const routeStart = performance.now();
  const routes = layoutCables(printed.devices, printed.cables, (device) => resolveType(device as Device));
  const routeMs = performance.now() - routeStart;
  const titleBlock = { projectName: 'Bench' };
  const build = () => buildProjectDxf(project.devices, project.connections, project.racks, [], titleBlock, [], project.zones, routes);

  let text = '';
  const calls = recordWriterCalls(() => (text = build()));
  const replayed = replay(calls);
  if (replayed !== text) throw new Error('the replayed entities do not give the same file');
  const entities = calls.filter((c) => c.method !== 'ensureLayer' && c.method !== 'toString').length;

  const timed = await paired(
    9,
    async () => build(),
    async () => replay(calls),
  );

  const file = path.join(outDir, 'project.dxf');
  fs.writeFileSync(file, text, 'latin1');
  const [read] = readDxfFiles([file]);

  const f = (n: number) => n.toFixed(1);
  const switches = project.devices.filter((d) => d.typeId === benchSwitchType().id).length;
  console.log(`seeded project: ${project.devices.length} devices (${switches} switches of 52 ports), ${project.connections.length} cables, ${project.racks.length} racks of 42U; ${routes.length} routes laid out before timing in ${f(routeMs)} ms`);
  console.log(`buildProjectDxf with the routes given: ${f(timed.subjectMs)} ms (median of 9), ${(text.length / 1024).toFixed(0)} KiB, ${entities} entities`);
  console.log(`the DXF writer alone writing the same entities, precomputed: ${f(timed.referenceMs)} ms (same bytes); ratio ${timed.ratio.toFixed(2)} (goal at most 1.3)`);
  console.log(`ezdxf read of the project file: ${read.errors} errors, ${read.fixes} fixes, ${Object.keys(read.layers).length} layers`);
  fs.writeFileSync(path.join(outDir, 'dxf.json'), JSON.stringify({ buildMs: timed.subjectMs, writerMs: timed.referenceMs, ratio: timed.ratio, errors: read.errors, fixes: read.fixes, bytes: text.length }));
}

await main();

// Writes the seeded plan's DXF to the path given and prints its figures as JSON.
import { createWriteStream } from 'node:fs';
import { once } from 'node:events';
import { planDxf } from './planDxf';

const target = process.argv[2];
if (!target) throw new Error('usage: writePlan.mjs FILE.dxf');
const plan = planDxf();
const out = createWriteStream(target);
let bytes = 0;
for (const chunk of plan.chunks) {
  bytes += Buffer.byteLength(chunk);
  if (!out.write(chunk)) await once(out, 'drain');
}
out.end();
await once(out, 'finish');
console.log(JSON.stringify({ bytes, entities: plan.entityCount, layers: plan.layerCount, blockReferences: plan.blockReferences }));

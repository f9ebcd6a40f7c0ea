// Runs the port drag half in headless Chromium, prints its figures, then the summary line of both
// halves last (the DXF half's figures are read from the JSON it wrote).
import { readFileSync } from 'node:fs';
import { withBenchPage } from '../lib/pageBench.mjs';

const [page, dxfJson] = process.argv.slice(2);
const r = await withBenchPage(page, 'runPanelsDragBench', async (p) => {
  await p.setViewportSize({ width: 1600, height: 1300 });
  return p.evaluate((moves) => globalThis.runPanelsDragBench(moves), Number(process.env.BENCH_MOVES ?? 300));
});
const d = JSON.parse(readFileSync(dxfJson, 'utf8'));
const ms = (value) => value.toFixed(2);
console.log(`engine: headless Chromium; the I/O Mapping view on the same project showing a 52-port switch, ${r.portElements} port elements on the page; ${r.moves} moves of each kind, alternating`);
console.log(`pointer move of a port drag to the highlighted port, laid out: median ${ms(r.dragMs)} ms, p95 ${ms(r.dragP95Ms)} ms (goal p95 at most 8 ms)`);
console.log(`the same dashed line moved to the same points, no hit test: median ${ms(r.lineMs)} ms, p95 ${ms(r.lineP95Ms)} ms; ratio ${r.ratio.toFixed(2)} (median of rounds ${r.ratioOfRounds.toFixed(2)}; goal at most 2)`);
console.log(
  `panels-io: project_dxf_ms=${d.buildMs.toFixed(1)} writer_ms=${d.writerMs.toFixed(1)} dxf_ratio=${d.ratio.toFixed(2)} dxf_goal=1.3 ezdxf_errors=${d.errors} ezdxf_fixes=${d.fixes} drag_ms=${ms(r.dragMs)} drag_p95_ms=${ms(r.dragP95Ms)} line_ms=${ms(r.lineMs)} drag_ratio=${r.ratio.toFixed(2)} drag_goal=2`,
);

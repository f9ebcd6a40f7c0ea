// Runs the plan-editing bench in headless Chromium and prints its figures, the summary line last.
import { withBenchPage } from '../lib/pageBench.mjs';

const [bundle] = process.argv.slice(2);
const r = await withBenchPage(bundle, 'runCadEditBench', async (page) => {
  page.on('console', (message) => message.text().startsWith('[cad-edit]') && console.error(message.text()));
  await page.setViewportSize({ width: 1600, height: 1000 });
  return page.evaluate((rounds) => globalThis.runCadEditBench({ rounds }), Number(process.env.BENCH_ROUNDS ?? 3));
});
const ms = (value) => value.toFixed(2);
console.log(`engine: headless Chromium, 1600 × 1000; the Device Layout view of a local project: the seeded plan of ${r.entities} entities (made in ${ms(r.buildMs)} ms), ${r.items} items on it (1,000 devices, 600 zones, 300 routes, 100 dimensions); plan opened and drawn in ${ms(r.openMs)} ms`);
console.log(`(1) ${r.selected} selected items (one window selection) dragged 2 s with every snap on, ${r.dragMoves} moves: pointer event to painted frame median ${ms(r.dragMedianMs)} ms, p95 ${ms(r.dragP95Ms)} ms (goal p95 at most 16 ms)`);
console.log(`    one device moved by the bare MOVE_DEVICE_LAYOUT dispatch in the same page, ${r.bareMoves} moves: median ${ms(r.bareMedianMs)} ms, p95 ${ms(r.bareP95Ms)} ms; p95 ratio ${r.dragRatio.toFixed(2)} (median of rounds ${r.dragRatioOfRounds.toFixed(2)}; goal at most 1.5)`);
console.log(`(2) crossing selection of ${r.picked} entities deleted (${r.deleted} deleted): to the redrawn bitmap, painted, median ${ms(r.deleteMs)} ms; one plain redraw of that region, painted, ${ms(r.redrawMs)} ms; ratio ${r.deleteRatio.toFixed(2)} (median of rounds ${r.deleteRatioOfRounds.toFixed(2)}; goal at most 1.5)`);
console.log(
  `cad-edit: entities=${r.entities} items=${r.items} selected_items=${r.selected} drag_moves=${r.dragMoves} drag_p95_ms=${ms(r.dragP95Ms)} drag_goal_ms=16 bare_p95_ms=${ms(r.bareP95Ms)} drag_ratio=${r.dragRatio.toFixed(2)} drag_ratio_goal=1.5 deleted_entities=${r.deleted} delete_ms=${ms(r.deleteMs)} redraw_ms=${ms(r.redrawMs)} delete_ratio=${r.deleteRatio.toFixed(2)} delete_ratio_goal=1.5`,
);

// In Node, on the synthetic project of 500 devices and 1,000 cables: a crossing marquee over every
// device and spreading 200 stacked devices, each beside one full view-model derivation of the
// project. Prints the medians as one line of JSON for the driver.
import { getEffectiveDeviceType } from '../../src/library/deviceTypes';
import type { Connection, Device } from '../../src/project/records';
import { zoneRows } from '../../src/project/zones';
import { deviceRect } from '../../src/routing/geometry';
import { distributeOverlaps } from '../../src/components/Canvas/interaction/distributeOverlaps';
import { marqueeSelection } from '../../src/components/Canvas/interaction/marquee';
import { syntheticSchematicBundle } from '../../src/components/Canvas/testing/schematicProjects';
import { createViewModelDerivation, everyZoneFilter } from '../../src/components/Canvas/viewModel';
import { median } from '../lib/paired';

const ROUNDS = 15;
const bundle = syntheticSchematicBundle(2025, 500, 1000) as { devices: Device[]; connections: Connection[]; zones: Array<{ id: string; name: string }> };
const resolveType = (d: Device) => getEffectiveDeviceType(d);
const rows = zoneRows(bundle.devices, bundle.zones);
const inputs = { devices: bundle.devices, connections: bundle.connections, zones: bundle.zones, zoneRows: rows, zoneFilter: everyZoneFilter(rows), hiddenCableTypes: [], printAreaView: null, drag: null, dimmedCategories: [], attenuatedDeviceIds: null, resolveType };
const timeIt = (work: () => unknown) => {
  const start = performance.now();
  work();
  return performance.now() - start;
};
const boxes = bundle.devices.map((d) => ({ id: d.id, box: deviceRect(d, resolveType(d)) }));
const stacked = bundle.devices.slice(0, 200).map((d) => {
  const type = resolveType(d);
  return { id: d.id, box: deviceRect({ ...d, x: 0, y: 0 }, type), width: type.width, height: type.height };
});
const derivations: number[] = [];
const marquees: number[] = [];
const spreads: number[] = [];
for (let i = 0; i < ROUNDS; i += 1) {
  derivations.push(timeIt(() => createViewModelDerivation()(inputs)));
  marquees.push(timeIt(() => marqueeSelection({ startX: 1e6, startY: -1e6, endX: -1e6, endY: 1e6 }, boxes, null)));
  spreads.push(timeIt(() => distributeOverlaps(stacked)));
}
const deriveMs = median(derivations);
const marqueeMs = median(marquees);
const spreadMs = median(spreads);

console.log(JSON.stringify({ deriveMs, marqueeMs, spreadMs, rounds: ROUNDS }));

// Times the project model on a synthetic project of 2,000 devices and 5,000 cables: a device move
// through the store with its history, a load, building the saved bundle and building the network
// model, each beside one structuredClone of the same state measured in the same run.

import { setCustomDeviceTypes } from '../../src/library/libraryEntries';
import { syntheticBoxType, timeMedian } from '../lib/syntheticBox';
import { buildProjectBundle, hydrateCatalogueStores } from '../../src/project/bundle';
import { getVlans } from '../../src/project/catalogue/stores';
import { buildNetworkModel } from '../../src/project/network/networkModel';
import { defaultInterface, switchPortId } from '../../src/project/network/records';
import { makeDeviceRecord } from '../../src/project/deviceRecords';
import type { Connection, NetworkInterface, Subnet, SwitchPort } from '../../src/project/records';
import { ProjectStoreCore } from '../../src/project/storeCore';

const DEVICES = 2000;
const CABLES = 5000;
const PORTS_PER_DEVICE = 8;

export const syntheticType = syntheticBoxType(8);

export function syntheticProject() {
  const devices = Array.from({ length: DEVICES }, (_, i) =>
    makeDeviceRecord({ id: `dev-${i + 1}-bench`, typeId: syntheticType.id, x: (i % 50) * 200, y: Math.floor(i / 50) * 120, label: `Box ${i + 1}`, zone: `Zone ${i % 20}` }),
  );
  const connections: Connection[] = [];
  // Each cable joins port k of device i to port k of device i + 1; ports 1..5 per pair keep every port single-use.
  for (let c = 0; c < CABLES; c += 1) {
    const pair = Math.floor(c / 5);
    const k = (c % 5) + 1;
    const from = (pair * 2) % DEVICES;
    const to = (from + 1) % DEVICES;
    connections.push({
      id: `cbl-${c + 1}-bench`,
      fromDeviceId: devices[from].id,
      fromPortId: `p${k}`,
      toDeviceId: devices[to].id,
      toPortId: `p${k}`,
      type: 'lan',
      code: `BX-${String(c + 1).padStart(4, '0')}`,
      physicalCableTypeId: null,
      manualPoints: null,
      layoutRoute: null,
      locked: false,
    });
  }
  // One addressed interface per device on its first port, 20 subnets, and every tenth device
  // documented as a switch on its sixth port.
  const subnets: Subnet[] = Array.from({ length: 20 }, (_, z) => ({
    id: `subnet-${z}-bench`, name: `Zone ${z}`, cidr: `10.${z}.0.0/16`, vlanId: null, gateway: `10.${z}.0.1`, dnsServers: [], dhcpStart: '', dhcpEnd: '', purpose: '', notes: '',
  }));
  const networkInterfaces: NetworkInterface[] = devices.map((d, i) => ({
    ...defaultInterface(`nif-${i + 1}-bench`, d.id),
    portId: 'p1',
    name: 'LAN',
    mode: 'static',
    ipv4: `10.${i % 20}.${Math.floor(i / 250)}.${(i % 250) + 2}`,
    subnetId: subnets[i % 20].id,
    mac: `02:00:00:00:${(Math.floor(i / 256) % 256).toString(16).padStart(2, '0')}:${(i % 256).toString(16).padStart(2, '0')}`,
  }));
  const switchPorts: SwitchPort[] = devices
    .filter((_, i) => i % 10 === 0)
    .map((d) => ({ id: switchPortId(d.id, 'p6'), deviceId: d.id, portId: 'p6', mode: 'access', untaggedVlanId: 'vlan-1', taggedVlanIds: [], notes: '' }));
  return { devices, connections, networkInterfaces, subnets, switchPorts };
}


export function main(): void {
  setCustomDeviceTypes([syntheticType]);
  hydrateCatalogueStores({});
  let clock = 0;
  const core = new ProjectStoreCore(syntheticProject(), { now: () => (clock += 1000) });
  const state = core.getState();
  const bundle = buildProjectBundle(state);

  // Warm-up so that every path is compiled before it is timed.
  for (let i = 0; i < 20; i += 1) {
    structuredClone(state);
    core.dispatch({ type: 'MOVE_DEVICE', id: state.devices[i].id, x: i, y: i });
    buildProjectBundle(core.getState());
    buildNetworkModel({ ...core.getState(), vlans: getVlans() });
  }

  const cloneMs = timeMedian(30, () => structuredClone(core.getState()));
  const moveMs = timeMedian(200, (i) => core.dispatch({ type: 'MOVE_DEVICE', id: state.devices[i % DEVICES].id, x: i, y: -i }));
  const loadMs = timeMedian(30, () => core.dispatch({ type: 'LOAD_PROJECT', data: bundle }));
  const bundleMs = timeMedian(30, () => buildProjectBundle(core.getState()));
  const networkOf = () => {
    const present = core.getState();
    return buildNetworkModel({ ...present, vlans: getVlans() });
  };
  const networkMs = timeMedian(30, () => networkOf());

  const f = (n: number) => n.toFixed(4);
  console.log(`synthetic project: ${DEVICES} devices, ${CABLES} cables`);
  console.log(`structuredClone of the state: ${f(cloneMs)} ms (median)`);
  console.log(`MOVE_DEVICE through the store with history: ${f(moveMs)} ms = ${f((moveMs / cloneMs) * 100)} % of a clone (goal under 2 %)`);
  console.log(`LOAD_PROJECT: ${f(loadMs)} ms = ${f(loadMs / cloneMs)} clones (goal under 3)`);
  console.log(`buildProjectBundle: ${f(bundleMs)} ms = ${f(bundleMs / cloneMs)} clones (goal under 3)`);
  console.log(`buildNetworkModel: ${f(networkMs)} ms = ${f(networkMs / cloneMs)} clones (goal at most 1)`);
  console.log(
    `model: clone_ms=${f(cloneMs)} move_ms=${f(moveMs)} move_pct_of_clone=${f((moveMs / cloneMs) * 100)} load_ms=${f(loadMs)} load_clones=${f(loadMs / cloneMs)} bundle_ms=${f(bundleMs)} bundle_clones=${f(bundleMs / cloneMs)} network_ms=${f(networkMs)} network_clones=${f(networkMs / cloneMs)}`,
  );
}

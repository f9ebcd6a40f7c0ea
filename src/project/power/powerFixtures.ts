// Small synthetic PoE products for the power tests: a 60 W switch, a camera, an injector that
// passes power on, and an access point known only by the class of its port.
import type { DeviceType, Port } from '../../library/types';
import { librarySync } from '../../library/sync/librarySync';
import { installSyntheticTypes } from '../testFixtures';

const port = (id: string, fields: Partial<Port> = {}): Port => ({ id, label: id, type: 'lan', side: 'left', offset: 0.5, ...fields });
const type = (id: string, fields: Partial<DeviceType>): DeviceType => ({ id, name: id, category: 'custom', width: 100, height: 60, color: '#334155', ru: 0, ports: [], ...fields });

export const POWER_TYPES: DeviceType[] = [
  type('poe-switch', { ru: 1, wattsMax: 120, poeSupplyWatts: 60, ports: ['p1', 'p2', 'p3', 'p4'].map((id) => port(id)).concat(port('pwr', { type: 'power' }), port('up', { poeDirection: 'in' })) }),
  type('poe-camera', { wattsMax: 20, poeDrawWatts: 25.5, ports: [port('lan'), port('pwr', { type: 'power' }), port('video', { type: 'video' })] }),
  type('poe-injector', { poeSupplyWatts: 30, poeDrawWatts: 6, ports: [port('in'), port('out')] }),
  type('poe-camera-hd', { wattsMax: 45, poeDrawWatts: 40, ports: [port('lan'), port('pwr', { type: 'power' })] }),
  type('poe-ap', { ports: [port('lan', { poeClass: 'PoE+', poeDirection: 'in' })] }),
  type('mains-box', { wattsMax: 40, ports: [port('lan'), port('pwr', { type: 'power' })] }),
  type('passive', { ports: [port('lan')] }),
];

export function installPowerTypes(): void {
  // The library engine reloads its lists when it first starts (a power strip lookup starts it):
  // start it first, or it drops the types installed here.
  librarySync.status();
  installSyntheticTypes(POWER_TYPES);
}

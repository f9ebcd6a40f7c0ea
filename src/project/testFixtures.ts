// Small, clearly synthetic projects for tests and benchmarks.

import { setCustomDeviceTypes } from '../library/libraryEntries';
import type { DeviceType, Port } from '../library/types';
import { makeDeviceRecord } from './deviceRecords';
import { initialProjectState, type Connection, type Device, type ProjectState } from './records';

const port = (id: string, type = 'lan', side = 'left', offset = 0.5): Port => ({ id, label: id.toUpperCase(), type, side, offset });

/** Synthetic types: a 1U box with four LAN ports and a power port, a 0U box, a 2U box. */
export const SYNTHETIC_TYPES: DeviceType[] = [
  { id: 'test-box-1u', name: 'Test box 1U', category: 'custom', width: 120, height: 60, color: '#335577', ru: 1, ports: ['p1', 'p2', 'p3', 'p4'].map((p) => port(p)).concat(port('pwr', 'power', 'bottom')) },
  { id: 'test-box-0u', name: 'Test box 0U', category: 'custom', width: 100, height: 60, color: '#557733', ru: 0, ports: [port('a', 'video'), port('b', 'video', 'right')] },
  { id: 'test-box-2u', name: 'Test box 2U', category: 'custom', width: 160, height: 80, color: '#773355', ru: 2, isSwitch: true, ports: ['p1', 'p2'].map((p) => port(p, 'lan', 'top')) },
];

export function installSyntheticTypes(extra: DeviceType[] = []): void {
  setCustomDeviceTypes([...SYNTHETIC_TYPES, ...extra]);
}

export function device(id: string, typeId = 'test-box-1u', fields: Partial<Device> = {}): Device {
  return { ...makeDeviceRecord({ id, typeId, x: 0, y: 0, label: id }), ...fields };
}

export function cable(id: string, from: [string, string], to: [string, string], fields: Partial<Connection> = {}): Connection {
  return {
    id,
    fromDeviceId: from[0],
    fromPortId: from[1],
    toDeviceId: to[0],
    toPortId: to[1],
    type: 'lan',
    code: id.toUpperCase(),
    physicalCableTypeId: null,
    manualPoints: null,
    layoutRoute: null,
    locked: false,
    ...fields,
  };
}

export function project(fields: Partial<ProjectState> = {}): ProjectState {
  return { ...initialProjectState, ...fields };
}

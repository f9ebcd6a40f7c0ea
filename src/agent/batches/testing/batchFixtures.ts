// A small, clearly synthetic project and catalogue for batch tests: two zones, two racks, a few
// boxes of known and unknown height, one cable.

import { initialProjectState, type Connection, type Device, type ProjectState } from '../../../project/records';
import { cable, device } from '../../../project/testFixtures';
import type { ApplyCatalogue, CapturedType } from '../apply/applyCatalogue';

const ports = (...entries: Array<[string, string]>) => entries.map(([id, type]) => ({ id, type, label: id.toUpperCase() }));

export const TEST_TYPES: Readonly<Record<string, CapturedType>> = {
  'box-1u': { name: 'Box 1U', ru: 1, composite: false, ports: ports(['p1', 'lan'], ['p2', 'lan'], ['p3', 'lan'], ['any1', 'any'], ['v1', 'video'], ['spk', 'speaker']) },
  'box-2u': { name: 'Box 2U', ru: 2, composite: false, ports: ports(['p1', 'lan'], ['term', 'speaker-terminal']) },
  'plate-0u': { name: 'Plate', ru: 0, composite: false, ports: ports(['a', 'video']) },
  'no-height': { name: 'Odd box', ru: null, composite: false },
  kit: { name: 'Kit', ru: 1, composite: true, ports: [] },
  blank: { name: '   ', ru: 1, composite: false, ports: [] },
  'long-name': { name: 'N'.repeat(130), ru: 1, composite: false, ports: [] },
};

export function testCatalogue(fields: Partial<ApplyCatalogue> = {}): ApplyCatalogue {
  return {
    types: TEST_TYPES,
    zones: [
      { id: 'z1', name: 'Sala' },
      { id: 'z2', name: 'Regia' },
    ],
    floors: [],
    racks: [
      { id: 'r42', name: 'Rack A', totalU: 42 },
      { id: 'r10', name: 'Rack B', totalU: 10 },
    ],
    compatiblePairs: [['speaker', 'speaker-terminal']],
    cableTypes: [],
    ...fields,
  };
}

export function testDevice(id: string, typeId = 'box-1u', fields: Partial<Device> = {}): Device {
  return device(id, typeId, { label: id.toUpperCase(), zone: 'Sala', zoneId: 'z1', ...fields });
}

export function testCable(id: string, from: [string, string], to: [string, string], fields: Partial<Connection> = {}): Connection {
  return cable(id, from, to, { code: 'SA-S-01', ...fields });
}

/** Devices d1 and d2 joined by cable c1 on their p1 ports, and a free d3, all in zone Sala. */
export function testProject(fields: Partial<ProjectState> = {}): ProjectState {
  return {
    ...initialProjectState,
    devices: [testDevice('d1'), testDevice('d2'), testDevice('d3')],
    connections: [testCable('c1', ['d1', 'p1'], ['d2', 'p1'])],
    ...fields,
  };
}

/** Ids minted as the ref's kind and name, as a submission would mint them in kind-prefixed form. */
export function idsFor(...refs: string[]): Readonly<Record<string, string>> {
  return Object.freeze(Object.fromEntries(refs.map((ref) => [ref, `new-${ref}`])));
}

/** An existing device by id with the expectation a fresh read gives. */
export const byId = (id: string) => ({ id });

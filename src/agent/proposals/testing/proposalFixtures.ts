// A small, clearly synthetic device library and project for proposal tests: a few built-in types
// of known height, a composite kit, a user's own type, and a project of three devices and a cable.
import { agentAccessLimits, withLimits, type AgentAccessLimits } from '../../limits';
import { buildProjectSnapshot, type ProjectSnapshot } from '../../read/snapshot';
import { createTypeCatalogue, type TypeCatalogue } from '../typeCatalogue';

const ports = (...entries: Array<[string, string]>) => entries.map(([id, type]) => ({ id, label: id.toUpperCase(), type, side: 'left' }));

export function testLibrary(): Map<string, Record<string, unknown>> {
  return new Map<string, Record<string, unknown>>([
    ['box-1u', { id: 'box-1u', name: 'Switch 1U', manufacturer: 'Acme', model: 'S1', partNumber: 'AC-S1', ru: 1, ports: ports(['p1', 'lan'], ['p2', 'lan'], ['spk', 'speaker']) }],
    ['amp-2u', { id: 'amp-2u', name: 'Amplifier', manufacturer: 'Acme', model: 'A2', partNumber: 'AC-A2', ru: 2, ports: ports(['p1', 'lan'], ['term', 'speaker-terminal']) }],
    ['plate-0u', { id: 'plate-0u', name: 'Wall plate', manufacturer: 'Plates', model: 'W', ru: 0, ports: ports(['a', 'lan']) }],
    ['no-height', { id: 'no-height', name: 'Odd box', manufacturer: 'Other', model: 'O', ports: [] }],
    ['kit', { id: 'kit', name: 'Kit', ru: 1, ports: [], compositeComponents: [{ role: 'a', deviceTypeId: 'box-1u' }] }],
    ['custom-mine', { id: 'custom-mine', name: 'My own box', ru: 1, ports: ports(['p1', 'lan']) }],
  ]);
}

/** Built-in are all but the user's own type; `library` may be changed by a test to model a library edit. */
export function testTypeCatalogue(library = testLibrary(), limits: AgentAccessLimits = agentAccessLimits): TypeCatalogue {
  return createTypeCatalogue({
    permittedIds: () => [...library.keys()].filter((id) => !id.startsWith('custom-')),
    lookup: (id) => library.get(id) ?? null,
    portTypeIds: () => ['any', 'lan', 'speaker', 'speaker-terminal'],
    compatible: (a, b) => (a === 'speaker' && b === 'speaker-terminal') || (a === 'speaker-terminal' && b === 'speaker'),
    limits,
  });
}

export function testProjectBundle(fields: Record<string, unknown> = {}): Record<string, unknown> {
  return {
    devices: [
      { id: 'd1', typeId: 'box-1u', label: 'SW1', zoneId: 'z1', zone: 'Sala', x: 0, y: 0 },
      { id: 'd2', typeId: 'box-1u', label: 'SW2', zoneId: 'z1', zone: 'Sala', x: 100, y: 0 },
      { id: 'd3', typeId: 'amp-2u', label: 'AMP', zoneId: null, x: 200, y: 0 },
    ],
    connections: [{ id: 'c1', code: 'SA-01', fromDeviceId: 'd1', fromPortId: 'p1', toDeviceId: 'd2', toPortId: 'p1', route: 'Canalina A' }],
    zones: [{ id: 'z1', name: 'Sala' }],
    floors: [],
    racks: [{ id: 'r42', name: 'Rack A', totalU: 42 }],
    rackAccessories: [],
    ...fields,
  };
}

export function testSnapshot(bundle = testProjectBundle(), library = testLibrary(), limits: Partial<AgentAccessLimits> = {}): ProjectSnapshot {
  return buildProjectSnapshot({ bundle, source: 'local' }, { limits: withLimits(limits), liveLookup: (id) => library.get(id) ?? null });
}

export const testWrite = (consentId = 'c1', accountId = 'acc') => ({ accountId, consentId, clientLabel: 'Assistente' });

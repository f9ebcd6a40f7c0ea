// Small schematic projects for print tests: two zones joined by a cable, and one wide zone of
// many cables in two signal groups. Device types are synthetic.
import { setCustomDeviceTypes } from '../../../library/libraryEntries';
import { getPortTypes } from '../../../library/portTypes';
import type { DeviceType, Port } from '../../../library/types';
import { makeDeviceRecord } from '../../../project/deviceRecords';
import type { CaptureWindow, Connection, Device } from '../../../project/records';
import type { SchematicInputs } from '../schematicPages';

const port = (id: string, type: string, side: string, offset: number): Port => ({ id, label: id, type, side, offset }) as Port;
const TYPES: DeviceType[] = [
  { id: 'plan-switch', name: 'Switch', category: 'custom', width: 160, height: 60, color: '#334155', ru: 1, ports: [...Array.from({ length: 40 }, (_, i) => port(`lan-${i + 1}`, 'lan', 'bottom', (i + 1) / 42)), port('pwr', 'power', 'top', 0.5)] },
  { id: 'plan-side', name: 'Side', category: 'custom', width: 80, height: 50, color: '#475569', ru: 0, ports: [port('l', 'lan', 'left', 0.5), port('r', 'lan', 'right', 0.5)] },
  { id: 'plan-box', name: 'Box', category: 'custom', width: 120, height: 60, color: '#475569', ru: 0, ports: [port('lan', 'lan', 'top', 0.5), port('pwr', 'power', 'left', 0.5)] },
] as DeviceType[];

export const device = (id: string, typeId: string, label: string, zone: string, x: number, y: number): Device => ({ ...makeDeviceRecord({ id, typeId, label, x, y, zone }), zoneId: null });
export const cable = (id: string, code: string | null, type: string, from: [string, string], to: [string, string]): Connection =>
  ({ id, code, type, fromDeviceId: from[0], fromPortId: from[1], toDeviceId: to[0], toPortId: to[1], manualPoints: null, layoutRoute: null, locked: false }) as unknown as Connection;

export function inputs(devices: Device[], connections: Connection[], captureWindows: CaptureWindow[] = []): SchematicInputs {
  return { devices, connections, zones: [], titleBlock: { projectName: 'Teatro Nuovo', client: 'Comune' }, captureWindows, currentZoneFilter: null, portTypes: getPortTypes(), logoSrc: null, customerLogoSrc: null };
}

/** Two small zones joined by one cable. */
export function smallProject(): SchematicInputs {
  const devices = [device('sw', 'plan-switch', 'Switch regia', 'Regia', 0, 0), device('b1', 'plan-box', 'Camera regia', 'Regia', 0, 200), device('b2', 'plan-box', 'Camera palco', 'Palco', 400, 0), device('b3', 'plan-box', 'Monitor palco', 'Palco', 400, 200)];
  return inputs(devices, [cable('c1', 'RG-01', 'lan', ['sw', 'lan-1'], ['b1', 'lan']), cable('c2', 'PA-01', 'lan', ['b2', 'lan'], ['b3', 'lan']), cable('c3', 'RP-01', 'lan', ['sw', 'lan-2'], ['b2', 'lan'])]);
}

/** One zone of 21 devices spread wide, with 40 cables of two groups: too large for one page, and dense. */
export function denseProject(cables = 40): SchematicInputs {
  const devices = [device('core', 'plan-switch', 'Switch core', 'Sala', 2400, 0)];
  for (let i = 0; i < 20; i += 1) devices.push(device(`e${i}`, 'plan-box', `Endpoint ${i}`, 'Sala', (i % 10) * 520, 400 + Math.floor(i / 10) * 900));
  const connections: Connection[] = [];
  for (let i = 0; i < cables; i += 1) {
    const target = `e${i % 20}`;
    connections.push(i < 20 ? cable(`l${i}`, `SA-${String(i + 1).padStart(2, '0')}`, 'lan', ['core', `lan-${i + 1}`], [target, 'lan']) : cable(`p${i}`, `PW-${i}`, 'power', [target, 'pwr'], [`e${(i + 1) % 20}`, 'pwr']));
  }
  return inputs(devices, connections);
}

export const installPlanTypes = () => setCustomDeviceTypes(TYPES);

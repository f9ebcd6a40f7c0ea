// Loads the built-in catalogue data file: expands numbered port runs and the power port
// shorthand into plain port records, and freezes the result (built-in types are never written).

import deviceData from '../data/deviceTypes.json';
import portTypeData from '../data/portTypes.json';
import { deepFreeze } from '../utils/deepFreeze';
import type { DeviceType, Port, PortType } from './types';

interface PortRun {
  count: number;
  idPrefix: string;
  labelPrefix: string;
  type: string;
  side: string;
  start?: number;
  end?: number;
  speeds?: Array<[number, number, string]>;
}

type PortEntry = { run: PortRun } | { power: string; offset?: number } | (Partial<Port> & { id: string });

/** Offsets of a run of ports spread evenly from start to end; a run of one sits in the middle. */
export function runOffset(index: number, count: number, start = 0.08, end = 0.92): number {
  if (count <= 1) return 0.5;
  return start + ((end - start) * index) / (count - 1);
}

function expandRun(run: PortRun): Port[] {
  const ports: Port[] = [];
  for (let i = 0; i < run.count; i += 1) {
    const n = i + 1;
    const port: Port = {
      id: `${run.idPrefix}-${n}`,
      label: `${run.labelPrefix}${n}`,
      type: run.type,
      side: run.side,
      offset: runOffset(i, run.count, run.start, run.end),
    };
    const speed = run.speeds?.find(([from, to]) => n >= from && n <= to);
    if (speed) port.speed = speed[2];
    ports.push(port);
  }
  return ports;
}

function expandPorts(entries: ReadonlyArray<PortEntry>): Port[] {
  const ports: Port[] = [];
  for (const entry of entries) {
    if ('run' in entry) ports.push(...expandRun(entry.run));
    else if ('power' in entry) {
      ports.push({ id: 'power', label: 'PWR', type: 'power', side: entry.power, offset: entry.offset ?? 0.5 });
    } else {
      ports.push({ offset: 0.5, ...entry } as Port);
    }
  }
  return ports;
}

type RawDeviceType = Omit<DeviceType, 'ports'> & { ports: PortEntry[] };

export const DEVICE_LIBRARY: ReadonlyArray<DeviceType> = deepFreeze(
  (deviceData.deviceTypes as unknown as RawDeviceType[]).map((raw) => ({ ...raw, ports: expandPorts(raw.ports) })),
);

export const PLACEHOLDER_TYPE_DATA = deepFreeze({ ...deviceData.placeholder });

/** The built-in signal types with their Italian texts and the names of the texts to translate. */
export type RawPortType = PortType & { translate: Array<'connector' | 'shortLabel'> };
export const RAW_PORT_TYPES: ReadonlyArray<RawPortType> = deepFreeze(portTypeData.portTypes as unknown as RawPortType[]);

// What applying a batch needs to know of a placed device: its rack height and its ports, from the
// device's own overrides first, else from its captured type; null when neither tells.

import type { Device } from '../../../project/records';
import { own } from '../../read/valueRules';

type TypeOf = (typeId: unknown) => object | null;

const finite = (value: unknown): value is number => typeof value === 'number' && Number.isFinite(value);

export function rackHeightOf(device: Device, typeOf: TypeOf): number | null {
  const custom = own(device, 'customRu');
  if (custom !== undefined && custom !== null) return finite(custom) ? Math.max(custom, 0) : null;
  const ru = own(typeOf(device.typeId), 'ru');
  return finite(ru) ? Math.max(ru, 0) : null;
}

export function portsOf(device: Device, typeOf: TypeOf): ReadonlyArray<unknown> | null {
  const custom = own(device, 'customPorts');
  if (Array.isArray(custom)) return custom;
  const ports = own(typeOf(device.typeId), 'ports');
  return Array.isArray(ports) ? ports : null;
}

export function portById(ports: ReadonlyArray<unknown>, portId: string): object | null {
  for (const port of ports) if (typeof port === 'object' && port !== null && own(port, 'id') === portId) return port;
  return null;
}

export const textOf = (value: unknown): string => (typeof value === 'string' ? value : '');

// A plainly synthetic project of 2,000 devices: no real makers, models or sites.
import { emptyProjectBundle } from '../../src/storage/emptyProjectBundle';

export function syntheticBundle(deviceCount: number, attachmentIds: string[]): Record<string, unknown> {
  const zones = Array.from({ length: 20 }, (_, i) => ({ id: `zone-${i}`, name: `Synthetic zone ${i}`, code: `Z${i}` }));
  const devices = Array.from({ length: deviceCount }, (_, i) => ({
    id: `dev-${i}-synth`,
    typeId: `synthetic-type-${i % 40}`,
    label: `Synthetic device ${i}`,
    zone: zones[i % zones.length].name,
    x: (i % 50) * 180,
    y: Math.floor(i / 50) * 120,
    ports: Array.from({ length: 4 }, (_, p) => ({ id: `p${p}`, label: `Port ${p}`, portTypeId: 'synthetic-port' })),
    commissioning: { install: 'done', power: '', config: '', verify: '' },
  }));
  const connections = devices.slice(1).map((device, i) => ({
    id: `cbl-${i}-synth`,
    fromDevice: devices[i].id,
    fromPort: 'p0',
    toDevice: device.id,
    toPort: 'p1',
    signalType: 'synthetic-signal',
    code: `SYN-${String(i).padStart(5, '0')}`,
  }));
  return {
    ...emptyProjectBundle(),
    devices,
    connections,
    zones,
    attachments: attachmentIds.map((blobId, i) => ({ id: `att-${i}`, parentId: devices[i].id, name: `synthetic-${i}.bin`, mime: 'application/octet-stream', blobId })),
  };
}

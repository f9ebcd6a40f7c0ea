// Plainly synthetic projects for the schematic's end-to-end tests and benchmark, written as the
// backup files a user imports through "Importa progetto".
import { DEVICE_LIBRARY } from '../../../library/deviceTypes';
import type { Connection, Device } from '../../../project/records';
import { cable as fixtureCable, device as fixtureDevice } from '../../../project/testFixtures';
import { writeProjectBackup } from '../../../storage/backup/buildBackup';
import { emptyProjectBundle } from '../../../storage/emptyProjectBundle';
import { seededRandom } from '../../../utils/seededRandom';

type Bundle = Record<string, unknown>;

const device = (id: string, typeId: string, label: string, x: number, y: number, zone: { id: string; name: string } | null): Device =>
  fixtureDevice(id, typeId, { label, x, y, zone: zone?.name ?? '', zoneId: zone?.id ?? null });

const cable = (id: string, code: string, type: string, from: [string, string], to: [string, string], extra: Partial<Connection> = {}): Connection =>
  fixtureCable(id, from, to, { code, type, installStatus: 'posato', ...extra });

export const SMALL_PROJECT = Object.freeze({
  zones: [
    { id: 'zone-regia', name: 'Sala Regia' },
    { id: 'zone-palco', name: 'Palco', color: '#f59e0b' },
  ],
  /** Cables drawn once every zone is shown (the one to a missing device never is). */
  shownCableIds: ['cbl-1-lan01', 'cbl-2-aud01', 'cbl-3-spk01', 'cbl-4-spk02'],
  codes: ['LAN-001', 'AUD-001', 'SPK-001', 'SPK-002'],
  deviceCount: 7,
});

/** A small stage: a branch, a cable partly still to be laid, a missing port, a cable to a gone device, an unknown type. */
export function smallSchematicBundle(): Bundle {
  const [regia, palco] = SMALL_PROJECT.zones;
  const devices = [
    device('dev-1-switc', 'switch-24p', 'Switch regia', 40, 40, regia),
    device('dev-2-mixer', 'audio-mixer', 'Mixer FOH', 40, 320, regia),
    device('dev-3-camer', 'ptz-camera', 'Camera palco sinistra', 620, 40, palco),
    device('dev-4-ampli', 'power-amp-2ch', 'Amplificatore palco', 620, 320, palco),
    device('dev-5-spka1', 'speaker-mono', 'Diffusore sinistro', 1000, 260, palco),
    device('dev-6-spka2', 'speaker-mono', 'Diffusore destro', 1000, 460, palco),
    device('dev-7-ignot', 'tipo-non-in-libreria', 'Apparato sconosciuto', 360, 600, regia),
  ];
  const connections = [
    cable('cbl-1-lan01', 'LAN-001', 'lan', ['dev-1-switc', 'lan-3'], ['dev-3-camer', 'lan']),
    cable('cbl-2-aud01', 'AUD-001', 'audio', ['dev-2-mixer', 'out-1'], ['dev-4-ampli', 'in-l'], {
      toEndpoints: [{ id: 'branch-r', deviceId: 'dev-4-ampli', portId: 'in-r' }],
    }),
    cable('cbl-3-spk01', 'SPK-001', 'speaker', ['dev-4-ampli', 'spk-l'], ['dev-5-spka1', 'spk'], {
      segments: [{ id: 'cseg-1', startFraction: 0.5, endFraction: 1, overrides: { installStatus: 'da_posare' } }],
    }),
    cable('cbl-4-spk02', 'SPK-002', 'speaker', ['dev-4-ampli', 'porta-rimossa'], ['dev-6-spka2', 'spk']),
    cable('cbl-5-gone1', 'LAN-009', 'lan', ['dev-1-switc', 'lan-9'], ['dev-9-gone', 'lan']),
  ];
  return { ...emptyProjectBundle(), devices, connections, zones: SMALL_PROJECT.zones };
}

/** Devices in one zone on a wide grid, 400 apart, so that the far ones lie outside a 1:1 view. */
export function gridSchematicBundle(count: number): Bundle {
  const zone = { id: 'zone-griglia', name: 'Griglia' };
  const devices = Array.from({ length: count }, (_, i) => device(`dev-${i + 1}-grid0`, 'speaker-mono', `Diffusore ${i + 1}`, 40 + (i % 10) * 400, 40 + Math.floor(i / 10) * 400, zone));
  return { ...emptyProjectBundle(), devices, zones: [zone] };
}

/**
 * A seeded synthetic installation of built-in device types in zone clusters, with cables between
 * their ports (some sharing a port, some to-be-laid, a few with branches and segments).
 */
export function syntheticSchematicBundle(seed: number, deviceCount: number, cableCount: number): Bundle {
  const rnd = seededRandom(seed);
  const types = DEVICE_LIBRARY.filter((t) => t.ports.length > 0 && t.width <= 340);
  const pick = <T>(list: ReadonlyArray<T>): T => list[Math.floor(rnd() * list.length)];
  const zoneCount = Math.max(1, Math.round(Math.sqrt(deviceCount / 6)));
  const zones = Array.from({ length: zoneCount }, (_, i) => ({ id: `zone-syn-${i + 1}`, name: `Zona sintetica ${i + 1}` }));
  const perZone = Math.ceil(deviceCount / zoneCount);
  const perRow = Math.ceil(Math.sqrt(perZone));
  const spacing = 420;
  const zoneSize = perRow * spacing + 300;
  const zoneColumns = Math.ceil(Math.sqrt(zoneCount));
  const devices: Device[] = [];
  for (let i = 0; i < deviceCount; i += 1) {
    const z = Math.floor(i / perZone);
    const slot = i % perZone;
    const type = pick(types);
    const x = (z % zoneColumns) * zoneSize + (slot % perRow) * spacing;
    const y = Math.floor(z / zoneColumns) * zoneSize + Math.floor(slot / perRow) * spacing;
    devices.push(device(`dev-${i + 1}-syn00`, type.id, `${type.name} ${i + 1}`, x, y, zones[z]));
  }
  const portsOf = (d: Device) => DEVICE_LIBRARY.find((t) => t.id === d.typeId)!.ports;
  const connections: Connection[] = [];
  for (let c = 0; c < cableCount; c += 1) {
    const a = Math.floor(rnd() * deviceCount);
    const near = rnd() < 0.85;
    let b = near ? Math.min(deviceCount - 1, Math.max(0, a + Math.floor((rnd() - 0.5) * 10))) : Math.floor(rnd() * deviceCount);
    if (b === a) b = (a + 1) % deviceCount;
    const fromPort = pick(portsOf(devices[a]));
    const toPort = pick(portsOf(devices[b]));
    const extra: Partial<Connection> = { installStatus: pick(['', 'posato', 'da_posare']) };
    if (rnd() < 0.05) {
      const other = devices[Math.floor(rnd() * deviceCount)];
      extra.toEndpoints = [{ id: `branch-${c}`, deviceId: other.id, portId: pick(portsOf(other)).id }];
    }
    if (rnd() < 0.1) extra.segments = [{ id: `cseg-${c}`, startFraction: 0.3, endFraction: 0.7, overrides: { installStatus: pick(['posato', 'da_posare']) } }];
    connections.push(cable(`cbl-${c + 1}-syn00`, `C${String(c + 1).padStart(4, '0')}`, fromPort.type, [devices[a].id, fromPort.id], [devices[b].id, toPort.id], extra));
  }
  return { ...emptyProjectBundle(), devices, connections, zones };
}

/**
 * The project with one device given `cableCount` cables: the one with the most cables among the
 * devices that have enough ports, whose free ports take the far ends of cables between its
 * neighbours. Returns the device's id and its number of cables.
 */
export function withBusyDevice(bundle: Bundle, cableCount: number): { bundle: Bundle; deviceId: string; cables: number } {
  const devices = bundle.devices as Device[];
  const connections = [...(bundle.connections as Connection[])];
  const portsOf = (d: Device) => DEVICE_LIBRARY.find((t) => t.id === d.typeId)?.ports ?? [];
  const touches = (c: Connection, id: string) => c.fromDeviceId === id || c.toDeviceId === id || (c.toEndpoints ?? []).some((e) => e.deviceId === id);
  const cablesOf = (id: string) => connections.filter((c) => touches(c, id)).length;
  const candidates = devices.filter((d) => portsOf(d).length >= cableCount);
  if (candidates.length === 0) throw new Error(`no device with ${cableCount} ports`);
  const busy = candidates.reduce((best, d) => (cablesOf(d.id) > cablesOf(best.id) ? d : best));
  const usedPorts = new Set(connections.flatMap((c) => [c.fromDeviceId === busy.id ? c.fromPortId : null, c.toDeviceId === busy.id ? c.toPortId : null]));
  const freePorts = portsOf(busy).filter((p) => !usedPorts.has(p.id));
  // The nearest devices first (by index: the synthetic project lays them out in that order).
  const at = devices.indexOf(busy);
  const byNearness = connections
    .map((c, i) => ({ c, i, distance: Math.abs(devices.findIndex((d) => d.id === c.toDeviceId) - at) }))
    .filter(({ c }) => !touches(c, busy.id) && !c.toEndpoints?.length)
    .sort((x, y) => x.distance - y.distance);
  for (const { c, i } of byNearness) {
    if (cablesOf(busy.id) >= cableCount || freePorts.length === 0) break;
    connections[i] = { ...c, toDeviceId: busy.id, toPortId: freePorts.shift()!.id };
  }
  return { bundle: { ...bundle, connections }, deviceId: busy.id, cables: cablesOf(busy.id) };
}

/** The `.quorl` file text of a project, as the program's own backup writes it. */
export async function backupFileText(name: string, bundle: Bundle): Promise<string> {
  return (await writeProjectBackup({ name, bundle, revisionSnapshots: [], attachments: [], exportedAt: '2025-01-01T00:00:00.000Z' })).text;
}

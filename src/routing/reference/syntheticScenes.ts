// Seeded, clearly synthetic schematics for the differential test and the benchmark: devices in
// zone clusters, rotated boxes, ports on every side, hand-drawn routes, branches and segments.
import { captionBounds, type GroupCaption } from '../../library/portCaptions';
import { portAnchorPoint, rotateAboutCenter, rotateSide, sideNormal } from '../../library/portGeometry';
import { seededRandom } from '../../utils/seededRandom';
import type { RoutingCable, RoutingDevice, RoutingDeviceType, RoutingPort } from '../types';

export interface SyntheticScene {
  devices: RoutingDevice[];
  types: Map<string, RoutingDeviceType>;
  cables: RoutingCable[];
}

const SIDES = ['top', 'right', 'bottom', 'left'];

/** A caption like "FIBRA ×3" beside every side that has ports, placed as the schematic places them. */
function sideCaptions(width: number, height: number, ports: ReadonlyArray<RoutingPort>, rotation: number) {
  const box = { width, height };
  return SIDES.flatMap((side) => {
    const own = ports.filter((p) => p.side === side);
    if (own.length === 0) return [];
    const offset = (Math.min(...own.map((p) => p.offset)) + Math.max(...own.map((p) => p.offset))) / 2;
    const anchor = portAnchorPoint(box, { side, offset });
    const normal = sideNormal(side);
    const at = rotateAboutCenter({ x: anchor.x + normal.x * 18, y: anchor.y + normal.y * 18 }, box, rotation);
    const turned = rotateSide(side, rotation);
    const caption: GroupCaption = {
      key: side,
      text: `FIBRA ×${own.length}`,
      color: '',
      x: at.x,
      y: at.y,
      anchor: turned === 'left' ? 'end' : turned === 'right' ? 'start' : 'middle',
      baseline: turned === 'top' ? 'alphabetic' : turned === 'bottom' ? 'hanging' : 'central',
    };
    return [captionBounds(caption)];
  });
}

export function syntheticScene(seed: number, deviceCount: number, cableCount: number, options: { compact?: boolean } = {}): SyntheticScene {
  const rnd = seededRandom(seed);
  const pick = <T>(list: ReadonlyArray<T>): T => list[Math.floor(rnd() * list.length)];
  const devices: RoutingDevice[] = [];
  const types = new Map<string, RoutingDeviceType>();
  const zones = Math.max(1, Math.round(Math.sqrt(deviceCount / 6)));
  const perZone = Math.ceil(deviceCount / zones);
  const zoneColumns = Math.ceil(Math.sqrt(zones));
  const spacing = options.compact ? 190 : 240;
  const zoneSize = Math.ceil(Math.sqrt(perZone)) * spacing + 200;
  for (let d = 0; d < deviceCount; d++) {
    const zone = Math.floor(d / perZone);
    const slot = d % perZone;
    const perRow = Math.ceil(Math.sqrt(perZone));
    const zx = (zone % zoneColumns) * zoneSize;
    const zy = Math.floor(zone / zoneColumns) * zoneSize;
    const jitter = () => (rnd() < 0.2 ? Math.round(rnd() * 40) / 2 : Math.round(rnd() * 4) * 10);
    const [width, height] = pick([[140, 70], [140, 70], [100, 60], [160, 90], [80, 40]]);
    const portCount = 1 + Math.floor(rnd() * 6);
    const ports: RoutingPort[] = [];
    for (let p = 0; p < portCount; p++) {
      ports.push({ id: `p${p + 1}`, side: pick(SIDES), offset: pick([0.08, 0.25, 0.5, 0.75, 0.92, 0.33]) });
    }
    const id = `dev-${d}`;
    devices.push({
      id,
      x: zx + (slot % perRow) * spacing + jitter(),
      y: zy + Math.floor(slot / perRow) * spacing + jitter(),
      rotation: rnd() < 0.25 ? pick([90, 180, 270]) : 0,
    });
    types.set(id, { width, height, ports, captions: sideCaptions(width, height, ports, devices[devices.length - 1].rotation ?? 0) });
  }
  const cables: RoutingCable[] = [];
  for (let c = 0; c < cableCount; c++) {
    const a = Math.floor(rnd() * deviceCount);
    // Most cables stay within a neighbourhood, as real schematics do.
    const near = rnd() < 0.85;
    let b = near ? Math.min(deviceCount - 1, Math.max(0, a + Math.floor((rnd() - 0.5) * 12))) : Math.floor(rnd() * deviceCount);
    if (b === a) b = (a + 1) % deviceCount;
    const from = devices[a];
    const to = devices[b];
    const fromPorts = types.get(from.id)!.ports;
    const toPorts = types.get(to.id)!.ports;
    const cable: RoutingCable = {
      id: `cbl-${String(c).padStart(5, '0')}`,
      fromDeviceId: from.id,
      fromPortId: rnd() < 0.03 ? 'gone' : pick(fromPorts).id,
      toDeviceId: rnd() < 0.01 ? 'dev-missing' : to.id,
      toPortId: pick(toPorts).id,
      code: rnd() < 0.1 ? null : pick(['C', 'LAN-', 'HDMI ', 'Wm']) + String(c + 1).padStart(3, '0'),
      installStatus: pick(['', 'posato', 'da_posare']),
      physicalCableTypeId: pick(['', 'cat6', 'coax']),
    };
    if (rnd() < 0.05) {
      const mx = (from.x + to.x) / 2;
      cable.manualPoints = [{ x: from.x, y: from.y }, { x: mx, y: from.y }, { x: mx, y: to.y + 5 }, { x: to.x, y: to.y }];
    }
    if (rnd() < 0.06) {
      const other = devices[Math.floor(rnd() * deviceCount)];
      cable.toEndpoints = [{ deviceId: other.id, portId: pick(types.get(other.id)!.ports).id, id: rnd() < 0.5 ? `branch-${c}` : null, segments: rnd() < 0.5 ? [{ id: `s${c}`, startFraction: 0.2, endFraction: 0.7, overrides: { installStatus: 'posato' } }] : null }];
    }
    if (rnd() < 0.1) {
      cable.segments = [{ id: `seg-${c}`, startFraction: 0.25, endFraction: 0.6, overrides: { installStatus: pick(['posato', 'da_posare']), physicalCableTypeId: pick([null, 'fibre']) } }];
    }
    cables.push(cable);
  }
  return { devices, types, cables };
}

export function sceneResolver(scene: SyntheticScene) {
  return (device: RoutingDevice) => scene.types.get(device.id) ?? null;
}

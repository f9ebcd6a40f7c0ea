// Devices inside drawers and shelves: whether a device fits, the box of a container, where its
// devices sit (in millimetres from the box's top-left corner) and arranging them in one row along
// the top edge. Positions are stored as fractions of the box.
import { getEffectiveDeviceTypeCached } from '../../library/deviceTypes';
import type { RackAccessoryType } from '../../library/accessories';
import type { Device, RackAccessory } from '../../project/records';
import { CONTAINER_FULL_WIDTH_MM, CONTAINER_HALF_WIDTH_MM, RACK_UNIT_MM } from './rackMetrics';

export const CONTAINER_MARGIN_MM = 2;
const UNKNOWN_WIDTH_MM = 140;
const UNKNOWN_HEIGHT_MM = 80;

/** A contained device as the container arithmetic reads it. */
export interface ContainedItem {
  id: string;
  widthMm: number | null;
  heightMm: number | null;
  containerX?: number | null;
  containerY?: number | null;
}

export interface DeviceBox {
  id: string;
  x: number;
  y: number;
  width: number;
  height: number;
  /** The width before it was limited to the box, which the default row spacing uses. */
  naturalWidth: number;
}

export interface ContainerMove {
  deviceId: string;
  containerX: number;
  containerY: number;
}

const positive = (value: unknown): number | null => (typeof value === 'number' && Number.isFinite(value) && value > 0 ? value : null);
const fraction = (value: unknown): number | null => (typeof value === 'number' && Number.isFinite(value) ? value : null);

export function containedItem(device: Device): ContainedItem {
  const type = getEffectiveDeviceTypeCached(device);
  return { id: device.id, widthMm: positive(type.physicalWidthMm), heightMm: positive(type.physicalHeightMm), containerX: device.containerX, containerY: device.containerY };
}

/** Whether a device of this type may go into a container of that kind. */
export function containerFits(
  deviceType: { physicalWidthMm?: number | null; physicalDepthMm?: number | null } | null | undefined,
  accessoryType: Pick<RackAccessoryType, 'holdsDevices' | 'capacityWidthMm' | 'capacityDepthMm'> | null | undefined,
): boolean {
  if (!accessoryType?.holdsDevices) return false;
  const capW = positive(accessoryType.capacityWidthMm);
  const capD = positive(accessoryType.capacityDepthMm);
  if (capW === null && capD === null) return true;
  const w = positive(deviceType?.physicalWidthMm);
  const d = positive(deviceType?.physicalDepthMm);
  if (w === null && d === null) return true;
  if (w !== null && capW !== null && w > capW) return false;
  if (d !== null && capD !== null && d > capD) return false;
  return true;
}

/** The inner box of a drawer or shelf in millimetres. */
export function containerBox(occupant: Pick<RackAccessory, 'ru' | 'rackColumn'>): { widthMm: number; heightMm: number } {
  const units = positive(occupant.ru) ?? 1;
  return { widthMm: occupant.rackColumn === 'full' || !occupant.rackColumn ? CONTAINER_FULL_WIDTH_MM : CONTAINER_HALF_WIDTH_MM, heightMm: units * RACK_UNIT_MM };
}

/** Where each device of a container sits: its stored place, else a default row from the left. */
export function containedDeviceBoxes(items: ReadonlyArray<ContainedItem>, widthMm: number, heightMm: number): DeviceBox[] {
  let cursor = CONTAINER_MARGIN_MM;
  return items.map((item) => {
    const naturalWidth = item.widthMm ?? UNKNOWN_WIDTH_MM;
    const naturalHeight = item.heightMm ?? UNKNOWN_HEIGHT_MM;
    const width = Math.max(0, Math.min(naturalWidth, widthMm - 2 * CONTAINER_MARGIN_MM));
    const height = Math.max(0, Math.min(naturalHeight, heightMm - 2 * CONTAINER_MARGIN_MM));
    const fx = fraction(item.containerX);
    const fy = fraction(item.containerY);
    const box: DeviceBox =
      fx !== null && fy !== null
        ? { id: item.id, x: fx * widthMm, y: fy * heightMm, width, height, naturalWidth }
        : { id: item.id, x: cursor, y: (heightMm - height) / 2, width, height, naturalWidth };
    cursor += naturalWidth + CONTAINER_MARGIN_MM;
    return box;
  });
}

const clamp = (value: number, low: number, high: number) => Math.min(Math.max(value, low), Math.max(low, high));

/** Moved boxes kept inside the container, as the fractions the devices store. */
export function clampToContainer(moved: ReadonlyArray<{ id: string; x: number; y: number }>, allBoxes: ReadonlyArray<DeviceBox>, widthMm: number, heightMm: number): ContainerMove[] {
  const byId = new Map(allBoxes.map((b) => [b.id, b]));
  const moves: ContainerMove[] = [];
  for (const m of moved) {
    const box = byId.get(m.id);
    if (!box || !(widthMm > 0) || !(heightMm > 0)) continue;
    const x = clamp(m.x, 0, widthMm - box.width);
    const y = clamp(m.y, 0, heightMm - box.height);
    moves.push({ deviceId: m.id, containerX: x / widthMm, containerY: y / heightMm });
  }
  return moves;
}

export type ArrangeResult = { moves: ContainerMove[]; requiredMm?: undefined; usableMm?: undefined } | { moves: []; requiredMm: number; usableMm: number };

/** One row along the top edge with equal gaps, or nothing when the widths do not fit side by side. */
export function arrangeContainer(items: ReadonlyArray<ContainedItem>, widthMm: number, heightMm: number): ArrangeResult {
  const boxes = containedDeviceBoxes(items, widthMm, heightMm)
    .map((box, index) => ({ box, index }))
    .sort((a, b) => a.box.x - b.box.x || a.index - b.index)
    .map(({ box }) => box);
  const usable = widthMm - 2 * CONTAINER_MARGIN_MM;
  // Widths before the box limit: a device wider than the box cannot share a row with anything.
  const sum = boxes.reduce((total, b) => total + b.naturalWidth, 0);
  if (sum > usable + 1e-9) return { moves: [], requiredMm: sum, usableMm: usable };
  const gap = (usable - sum) / (boxes.length + 1);
  let x = CONTAINER_MARGIN_MM + gap;
  const moves = boxes.map((b) => {
    const move = { deviceId: b.id, containerX: x / widthMm, containerY: CONTAINER_MARGIN_MM / heightMm };
    x += b.naturalWidth + gap;
    return move;
  });
  return { moves };
}

export interface SkippedContainer {
  accessory: RackAccessory;
  rackId: string;
  requiredMm: number;
  usableMm: number;
}

/** Every seated drawer and shelf of every rack with devices in it, arranged on its own box. */
export function arrangeAllContainers(
  racks: ReadonlyArray<{ id: string }>,
  devices: ReadonlyArray<Device>,
  rackAccessories: ReadonlyArray<RackAccessory>,
  seatedItems: (device: Device) => ContainedItem,
  holdsDevices: (accessory: RackAccessory) => boolean,
): { moves: ContainerMove[]; arranged: number; skipped: SkippedContainer[] } {
  const rackIds = new Set(racks.map((r) => r.id));
  const byContainer = new Map<string, Device[]>();
  for (const d of devices) {
    if (!d.containerId) continue;
    const list = byContainer.get(d.containerId);
    if (list) list.push(d);
    else byContainer.set(d.containerId, [d]);
  }
  const moves: ContainerMove[] = [];
  const skipped: SkippedContainer[] = [];
  let arranged = 0;
  for (const accessory of rackAccessories) {
    if (!accessory.rackId || !rackIds.has(accessory.rackId) || !holdsDevices(accessory)) continue;
    const inside = byContainer.get(accessory.id);
    if (!inside?.length) continue;
    const box = containerBox(accessory);
    const result = arrangeContainer(inside.map(seatedItems), box.widthMm, box.heightMm);
    if (result.requiredMm !== undefined) skipped.push({ accessory, rackId: accessory.rackId, requiredMm: result.requiredMm, usableMm: result.usableMm });
    else {
      moves.push(...result.moves);
      arranged += 1;
    }
  }
  return { moves, arranged, skipped };
}

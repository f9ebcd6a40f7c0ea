// The dashed frames around devices of other zones shown in a zone's view ("guests"), the frame of
// the zone's own devices, and, for printed sheets, their merging into full-height vertical bands.
import { boundsTouch } from '../../../routing/crossings';
import { deviceRect, growRect } from '../../../routing/geometry';
import type { Port } from '../../../library/types';
import type { Rect } from '../../../routing/types';
import { captionWidth, CAPTION_HEIGHT, devicePortObstacles, placeBoxCaption, placeDeviceCaption, type CaptionPlacement } from '../nodes/captions';
import { unionRects } from '../viewport';

export const GUEST_COLOR = '#38bdf8';
export const HOME_COLOR = '#10b981';
const REACH = 48;
const FRAME_MARGIN = 6;
const BAND_WIDENING = 58;

export interface ContainerLabel {
  text: string;
  x: number;
  y: number;
  anchor: CaptionPlacement['anchor'];
  baseline: CaptionPlacement['baseline'];
}

export interface ZoneContainer {
  kind?: 'home';
  zoneKey: string;
  deviceIds: string[];
  box: Rect;
  label: ContainerLabel;
  /** After banding: the members' union box, and the y range of the member that gives the label. */
  core?: Rect;
  labelRef?: { y1: number; y2: number };
}

export interface PlacedDevice {
  id: string;
  x: number;
  y: number;
  rotation?: number;
}

export interface ContainerType {
  width: number;
  height: number;
  ports: ReadonlyArray<Port>;
}

const labelOfPlacement = (text: string, p: CaptionPlacement, dx = 0, dy = 0): ContainerLabel => ({ text, x: p.x + dx, y: p.y + dy, anchor: p.anchor, baseline: p.baseline });
const shiftRect = (r: Rect, dx: number, dy: number): Rect => ({ x1: r.x1 + dx, y1: r.y1 + dy, x2: r.x2 + dx, y2: r.y2 + dy });

function frameBox(memberBoxes: Rect[], caption: Rect): Rect {
  return unionRects([growRect(unionRects(memberBoxes) as Rect, FRAME_MARGIN), growRect(caption, FRAME_MARGIN)]) as Rect;
}

/** A caption around the union of several devices, avoiding their ports and every other device. */
function groupCaption<D extends PlacedDevice>(members: D[], all: ReadonlyArray<D>, resolveType: (d: D) => ContainerType, text: string, obstacles: ReadonlyArray<Rect>) {
  const memberIds = new Set(members.map((d) => d.id));
  const boxes = members.map((d) => deviceRect(d, resolveType(d)));
  const avoid = [
    ...members.flatMap((d) => devicePortObstacles(d, resolveType(d))),
    ...all.filter((d) => !memberIds.has(d.id)).map((d) => deviceRect(d, resolveType(d))),
    ...obstacles,
  ];
  const placement = placeBoxCaption(unionRects(boxes) as Rect, text, avoid);
  return { boxes, placement };
}

class UnionFind {
  private parent: number[];
  constructor(size: number) {
    this.parent = Array.from({ length: size }, (_, i) => i);
  }
  find(i: number): number {
    while (this.parent[i] !== i) i = this.parent[i] = this.parent[this.parent[i]];
    return i;
  }
  union(a: number, b: number): void {
    const ra = this.find(a);
    const rb = this.find(b);
    if (ra !== rb) this.parent[Math.max(ra, rb)] = Math.min(ra, rb);
  }
}

/** Guests of the same home zone whose boxes come within 96 of each other share one frame. */
export function guestZoneGroups<D extends PlacedDevice>(
  devices: ReadonlyArray<D>,
  isGuest: (device: D) => boolean,
  resolveType: (device: D) => ContainerType,
  homeZoneOf: (device: D) => string,
  labelOf: (zoneKey: string) => string,
  obstacles: ReadonlyArray<Rect> = [],
): ZoneContainer[] {
  const guests = devices.filter(isGuest);
  const reach = guests.map((d) => growRect(deviceRect(d, resolveType(d)), REACH));
  const homes = guests.map(homeZoneOf);
  const sets = new UnionFind(guests.length);
  for (let i = 0; i < guests.length; i += 1) {
    for (let j = i + 1; j < guests.length; j += 1) if (homes[i] === homes[j] && boundsTouch(reach[i], reach[j])) sets.union(i, j);
  }
  const groups = new Map<number, D[]>();
  guests.forEach((d, i) => {
    const root = sets.find(i);
    groups.set(root, [...(groups.get(root) ?? []), d]);
  });
  const containers: ZoneContainer[] = [];
  for (const [root, members] of [...groups.entries()].sort((a, b) => a[0] - b[0])) {
    const zoneKey = homes[root];
    const text = labelOf(zoneKey);
    if (members.length === 1) {
      const device = members[0];
      const type = resolveType(device);
      const placement = placeDeviceCaption(type, type.ports, device.rotation ?? 0, text, device, obstacles);
      const box = deviceRect(device, type);
      containers.push({
        zoneKey,
        deviceIds: [device.id],
        box: frameBox([box], shiftRect(placement.rect, device.x, device.y)),
        label: labelOfPlacement(text, placement, device.x, device.y),
      });
      continue;
    }
    const { boxes, placement } = groupCaption(members, devices, resolveType, text, obstacles);
    containers.push({ zoneKey, deviceIds: members.map((d) => d.id), box: frameBox(boxes, placement.rect), label: labelOfPlacement(text, placement) });
  }
  return containers;
}

/**
 * The frame of the filtered zone's own devices: only in a single-zone view, and only when guests
 * are framed there or the zone has a colour of its own.
 */
export function homeZoneFrame<D extends PlacedDevice>(
  devices: ReadonlyArray<D>,
  zoneFilter: ReadonlyArray<string> | null,
  options: {
    isGuest: (device: D) => boolean;
    resolveType: (device: D) => ContainerType;
    labelOf: (zoneKey: string) => string;
    obstacles?: ReadonlyArray<Rect>;
    hasGuestGroups: boolean;
    zoneHasColor: boolean;
  },
): ZoneContainer | null {
  if (!zoneFilter || zoneFilter.length !== 1) return null;
  if (!options.hasGuestGroups && !options.zoneHasColor) return null;
  const members = devices.filter((d) => !options.isGuest(d));
  if (members.length === 0) return null;
  const zoneKey = zoneFilter[0];
  const text = options.labelOf(zoneKey);
  const { boxes, placement } = groupCaption(members, devices, options.resolveType, text, options.obstacles ?? []);
  return { kind: 'home', zoneKey, deviceIds: members.map((d) => d.id), box: frameBox(boxes, placement.rect), label: labelOfPlacement(text, placement) };
}

/** The caption rectangle of a container's label (for obstacles and tests). */
export function containerLabelRect(label: ContainerLabel): Rect {
  const w = captionWidth(label.text);
  const x1 = label.anchor === 'middle' ? label.x - w / 2 : label.anchor === 'end' ? label.x - w : label.x;
  const y1 = label.baseline === 'alphabetic' ? label.y - CAPTION_HEIGHT : label.baseline === 'middle' ? label.y - CAPTION_HEIGHT / 2 : label.y;
  return { x1, y1, x2: x1 + w, y2: y1 + CAPTION_HEIGHT };
}

/**
 * Sheets merge containers that line up into full-height columns, one per column; when any column
 * would mix zones or kinds, nothing is merged.
 */
export function bandZoneContainers(containers: ReadonlyArray<ZoneContainer>): ZoneContainer[] {
  const sorted = [...containers].sort((a, b) => a.box.x1 - b.box.x1 || a.box.x2 - b.box.x2);
  const columns: Array<{ right: number; members: ZoneContainer[] }> = [];
  for (const container of sorted) {
    const current = columns[columns.length - 1];
    if (current && container.box.x1 < current.right) {
      current.members.push(container);
      current.right = Math.max(current.right, container.box.x2);
    } else columns.push({ right: container.box.x2, members: [container] });
  }
  const mixed = columns.some(({ members }) => members.some((m) => m.zoneKey !== members[0].zoneKey || m.kind !== members[0].kind));
  if (mixed) return [...containers];
  return columns.map(({ members }) => {
    const top = members.reduce((best, m) => (m.box.y1 < best.box.y1 ? m : best), members[0]);
    const core = unionRects(members.map((m) => m.box)) as Rect;
    return {
      ...(top.kind ? { kind: top.kind } : {}),
      zoneKey: top.zoneKey,
      deviceIds: members.flatMap((m) => m.deviceIds),
      box: { x1: core.x1 - BAND_WIDENING, y1: core.y1, x2: core.x2 + BAND_WIDENING, y2: core.y2 },
      label: top.label,
      core,
      labelRef: { y1: top.box.y1, y2: top.box.y2 },
    };
  });
}

/** Banded containers laid over a sheet's view: full height, meeting halfway between their cores. */
export function layoutZoneBands(bands: ReadonlyArray<ZoneContainer>, view: { x: number; y: number; width: number; height: number }, gap: number, inset: number): ZoneContainer[] {
  const top = view.y + inset;
  const bottom = view.y + view.height - inset;
  const ordered = [...bands].sort((a, b) => (a.core ?? a.box).x1 - (b.core ?? b.box).x1);
  const edges = ordered.map((band) => ({ x1: (band.core ?? band.box).x1, x2: (band.core ?? band.box).x2 }));
  if (edges.length > 0) {
    edges[0].x1 = view.x + inset;
    edges[edges.length - 1].x2 = view.x + view.width - inset;
  }
  for (let i = 0; i + 1 < ordered.length; i += 1) {
    const leftCore = ordered[i].core ?? ordered[i].box;
    const rightCore = ordered[i + 1].core ?? ordered[i + 1].box;
    const between = rightCore.x1 - leftCore.x2;
    if (between > gap) {
      const middle = (leftCore.x2 + rightCore.x1) / 2;
      edges[i].x2 = middle - gap / 2;
      edges[i + 1].x1 = middle + gap / 2;
    } else {
      edges[i].x2 = leftCore.x2;
      edges[i + 1].x1 = rightCore.x1;
    }
  }
  return ordered.map((band, i) => {
    const ref = band.labelRef ?? { y1: band.box.y1, y2: band.box.y2 };
    const below = band.label.y > (ref.y1 + ref.y2) / 2;
    const dy = below ? bottom - ref.y2 : top - ref.y1;
    return { ...band, box: { x1: edges[i].x1, y1: top, x2: edges[i].x2, y2: bottom }, label: { ...band.label, y: band.label.y + dy } };
  });
}

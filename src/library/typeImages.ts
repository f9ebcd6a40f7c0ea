// The product photos of a device type as its record holds them: asset ids of a front and a rear
// photo, and where each port sits on the rear one. Normalised on every read and before every
// write, so that nothing else ever reaches storage or the cloud.

export interface TypeImageSlot {
  assetId: string;
}

export interface RearPortMark {
  portId: string;
  x: number;
  y: number;
}

export interface RearImageSlot extends TypeImageSlot {
  mapAspect?: number;
  ports?: RearPortMark[];
}

export interface TypeImages {
  front?: TypeImageSlot;
  rear?: RearImageSlot;
}

const ASSET_ID = /^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$/;
const MIN_ASPECT = 0.05;
const MAX_ASPECT = 20;
const MAX_MARKS = 256;
const MAX_PORT_ID_LENGTH = 80;

const isPlainObject = (value: unknown): value is Record<string, unknown> =>
  typeof value === 'object' && value !== null && !Array.isArray(value) && Object.getPrototypeOf(value) === Object.prototype;

export const isAssetId = (value: unknown): value is string => typeof value === 'string' && ASSET_ID.test(value);

const isUnitNumber = (value: unknown): value is number => typeof value === 'number' && Number.isFinite(value) && value >= 0 && value <= 1;

function normaliseMarks(raw: unknown): RearPortMark[] {
  if (!Array.isArray(raw)) return [];
  const marks: RearPortMark[] = [];
  const seen = new Set<string>();
  for (const item of raw) {
    if (marks.length >= MAX_MARKS) break;
    if (!isPlainObject(item)) continue;
    const { portId, x, y } = item;
    if (typeof portId !== 'string' || portId.length < 1 || portId.length > MAX_PORT_ID_LENGTH || seen.has(portId)) continue;
    if (!isUnitNumber(x) || !isUnitNumber(y)) continue;
    seen.add(portId);
    marks.push({ portId, x, y });
  }
  return marks;
}

/** The only stored form of a type's images, or null when it has none. */
export function normaliseTypeImages(raw: unknown): TypeImages | null {
  if (!isPlainObject(raw)) return null;
  const out: TypeImages = {};
  if (isPlainObject(raw.front) && isAssetId(raw.front.assetId)) out.front = { assetId: raw.front.assetId };
  if (isPlainObject(raw.rear) && isAssetId(raw.rear.assetId)) {
    const rear: RearImageSlot = { assetId: raw.rear.assetId };
    const aspect = raw.rear.mapAspect;
    if (typeof aspect === 'number' && Number.isFinite(aspect) && aspect >= MIN_ASPECT && aspect <= MAX_ASPECT) {
      rear.mapAspect = aspect;
      // Marks are positions on the photo, meaningless without its proportions.
      const marks = normaliseMarks(raw.rear.ports);
      if (marks.length > 0) rear.ports = marks;
    }
    out.rear = rear;
  }
  return out.front || out.rear ? out : null;
}

/**
 * A record without its product photos, and without those of its `snapshot` (history entries):
 * what is sent again when the cloud refuses an image reference. The same object comes back
 * when there was nothing to remove.
 */
export function stripTypeImages<T extends Record<string, unknown>>(record: T): T {
  let out: Record<string, unknown> = record;
  if ('images' in record) {
    const { images: _images, ...rest } = record;
    out = rest;
  }
  const snapshot = record.snapshot;
  if (isPlainObject(snapshot) && 'images' in snapshot) {
    const { images: _images, ...rest } = snapshot;
    out = { ...out, snapshot: rest };
  }
  return out as T;
}

export type ImageSlotName = 'front' | 'rear';
export const IMAGE_SLOTS: ReadonlyArray<ImageSlotName> = ['front', 'rear'];

/** The asset ids a type's images reference: front, then rear, those present. */
export function typeImageAssetIds(raw: unknown): string[] {
  const images = normaliseTypeImages(raw);
  if (!images) return [];
  return IMAGE_SLOTS.flatMap((slot) => (images[slot] ? [images[slot]!.assetId] : []));
}

/** The photo that stands for the type: the front one, else the rear one. */
export function primaryImageAssetId(raw: unknown): string | null {
  return typeImageAssetIds(raw)[0] ?? null;
}

/** The front photo's asset id, or null when the type has none. */
export function frontImageAssetId(raw: unknown): string | null {
  return normaliseTypeImages(raw)?.front?.assetId ?? null;
}

export interface RearMarkAnchors {
  assetId: string;
  aspect: number;
  anchors: Record<string, { x: number; y: number; aspect: number }>;
}

/** Where the given ports sit on the rear photo, or null when none of them is marked there. */
export function rearMarksForPorts(raw: unknown, portIds: Iterable<string>): RearMarkAnchors | null {
  const rear = normaliseTypeImages(raw)?.rear;
  if (!rear?.ports || rear.mapAspect === undefined) return null;
  const wanted = new Set(portIds);
  const anchors: RearMarkAnchors['anchors'] = {};
  let found = false;
  for (const mark of rear.ports) {
    if (!wanted.has(mark.portId)) continue;
    anchors[mark.portId] = { x: mark.x, y: mark.y, aspect: rear.mapAspect };
    found = true;
  }
  return found ? { assetId: rear.assetId, aspect: rear.mapAspect, anchors } : null;
}

// Device type resolution: built-in catalogue, the scope's overrides and custom types, the open
// project's fallback snapshots, then the placeholder; and the type as one placed device sees it.

import { DEVICE_LIBRARY, PLACEHOLDER_TYPE_DATA } from './builtinCatalogue';
import { getLibraryEntryLists, getLibraryVersion } from './libraryEntries';
import { contrastTextColor } from './textColors';
import type { DeviceDrawing, DeviceType, Port } from './types';

export { DEVICE_LIBRARY };

const builtinById = new Map<string, DeviceType>();
for (const type of DEVICE_LIBRARY) if (!builtinById.has(type.id)) builtinById.set(type.id, type);

export const isBaseType = (id: string): boolean => builtinById.has(id);

let customCacheKey: unknown = null;
let customById = new Map<string, DeviceType>();

function customTypes(): Map<string, DeviceType> {
  const list = getLibraryEntryLists().customTypes;
  if (list !== customCacheKey) {
    customById = new Map(list.map((t) => [t.id, t]));
    customCacheKey = list;
  }
  return customById;
}

/** Built-in merged with its override, else the custom type; a custom type never shadows a built-in id. */
export function getLiveDeviceType(id: string): DeviceType | null {
  const builtin = builtinById.get(id);
  if (builtin) {
    const override = getLibraryEntryLists().typeOverrides.get(id);
    return override ? ({ ...builtin, ...override, id } as DeviceType) : builtin;
  }
  return customTypes().get(id) ?? null;
}

// ---- project fallbacks ----

interface FallbackLike {
  id: string;
  [key: string]: unknown;
}

let installedFallbacks: ReadonlyArray<FallbackLike> | null = null;
let fallbackById = new Map<string, FallbackLike>();
let fallbackEpoch = 0;

export function setProjectDeviceTypeFallbackRegistry(list: ReadonlyArray<FallbackLike> | null | undefined): void {
  const next = list ?? null;
  if (next === installedFallbacks) return;
  installedFallbacks = next;
  fallbackById = new Map((next ?? []).filter((f) => f && typeof f.id === 'string').map((f) => [f.id, f]));
  fallbackEpoch += 1;
}

export function withProjectDeviceTypeFallbacks<T>(list: ReadonlyArray<FallbackLike> | null, run: () => T): T {
  const previous = installedFallbacks;
  setProjectDeviceTypeFallbackRegistry(list);
  try {
    return run();
  } finally {
    setProjectDeviceTypeFallbackRegistry(previous);
  }
}

export const getFallbackEpoch = (): number => fallbackEpoch;

export function placeholderType(id: string): DeviceType {
  return {
    id,
    name: PLACEHOLDER_TYPE_DATA.name,
    category: PLACEHOLDER_TYPE_DATA.category,
    manufacturer: '',
    model: '',
    partNumber: id,
    description: PLACEHOLDER_TYPE_DATA.description,
    width: PLACEHOLDER_TYPE_DATA.width,
    height: PLACEHOLDER_TYPE_DATA.height,
    color: PLACEHOLDER_TYPE_DATA.color,
    ru: 0,
    wattsMax: 0,
    ports: [],
    unresolved: true,
  };
}

// ---- legacy graphics ----

const LEGACY_KIND = 'stardraw-asset';

/** The drawing without legacy graphics; null when nothing else is left; the same object when nothing was dropped. */
export function stripStardrawGraphics(drawing: DeviceDrawing | null | undefined): DeviceDrawing | null {
  if (!drawing || typeof drawing !== 'object') return drawing ?? null;
  const elements = Array.isArray(drawing.elements) ? drawing.elements : null;
  if (!elements || !elements.some((el) => el && el.kind === LEGACY_KIND)) return drawing;
  const kept = elements.filter((el) => !(el && el.kind === LEGACY_KIND));
  if (kept.length === 0 && drawing.bodyStyle === undefined) return null;
  return { ...drawing, elements: kept };
}

function cleanGraphics(type: DeviceType): DeviceType {
  const drawing = type.drawing ? stripStardrawGraphics(type.drawing) : type.drawing;
  if (drawing === type.drawing && !('stardraw' in type)) return type;
  const { stardraw: _legacy, ...rest } = type;
  return { ...rest, drawing } as DeviceType;
}

/** Live type, else the project fallback, else the placeholder. */
export function getDeviceType(id: string): DeviceType {
  const live = getLiveDeviceType(id);
  if (live) return cleanGraphics(live);
  const fallback = fallbackById.get(id);
  if (fallback) return cleanGraphics({ ports: [], ...fallback } as unknown as DeviceType);
  return placeholderType(id);
}

// ---- the per-device overlay ----

/** The per-device fields the overlay reads; Device records carry more. */
export interface DeviceOverlayFields {
  typeId: string;
  customWidth?: number | null;
  customHeight?: number | null;
  customPartNumber?: string | null;
  customManufacturer?: string | null;
  customModel?: string | null;
  customDescription?: string | null;
  customColor?: string | null;
  customTextColor?: string | null;
  customIcon?: string | null;
  customBorderColor?: string | null;
  customBorderWidth?: number | null;
  customRu?: number | null;
  customWattsMax?: number | null;
  customPoeSupplyWatts?: number | null;
  customPoeDrawWatts?: number | null;
  customPhysicalWidthMm?: number | null;
  customPhysicalHeightMm?: number | null;
  customPhysicalDepthMm?: number | null;
  source?: unknown;
  customDrawing?: DeviceDrawing | null;
  customDrawingTop?: DeviceDrawing | null;
  customRear?: DeviceDrawing | null;
  customPorts?: Port[] | null;
  showRearImage?: boolean;
}

export interface EffectiveDeviceType extends DeviceType {
  rearImage: { assetId: string; aspect: number } | null;
}

export function getEffectivePorts(device: Pick<DeviceOverlayFields, 'customPorts'>, type: Pick<DeviceType, 'ports'> | null): Port[] {
  if (Array.isArray(device.customPorts)) return device.customPorts;
  if (type && Array.isArray(type.ports)) return type.ports;
  return [];
}

/** Rear-photo marks of a type (product images); none are known until the image layer installs a lookup. */
export interface RearMarks {
  assetId: string;
  aspect: number;
  anchors: Record<string, { x: number; y: number }>;
}
type RearMarksLookup = (type: DeviceType) => RearMarks | null;
/** Until the product photos are installed at start-up, no type has rear marks. */
export const PLACEHOLDER_REAR_MARKS_LOOKUP: RearMarksLookup = () => null;
let rearMarksLookup: RearMarksLookup = PLACEHOLDER_REAR_MARKS_LOOKUP;
export function setRearMarksLookup(lookup: RearMarksLookup): void {
  rearMarksLookup = lookup;
}
export const installedRearMarksLookup = (): RearMarksLookup => rearMarksLookup;

const pick = <T>(...values: Array<T | null | undefined>): T | undefined => {
  for (const v of values) if (v !== null && v !== undefined) return v;
  return undefined;
};

export function getEffectiveDeviceType(device: DeviceOverlayFields): EffectiveDeviceType {
  const type = getDeviceType(device.typeId);
  const color = pick(device.customColor, type.color) ?? type.color;
  const customDrawing = device.customDrawing ? stripStardrawGraphics(device.customDrawing) : null;
  let ports = getEffectivePorts(device, type);
  let rearImage: EffectiveDeviceType['rearImage'] = null;
  if (device.showRearImage === true) {
    const marks = rearMarksLookup(type);
    if (marks) {
      const typePortIds = new Set((type.ports ?? []).map((p) => p.id));
      ports = ports.map((port) => {
        const mark = marks.anchors[port.id];
        return mark && typePortIds.has(port.id) ? { ...port, imageAnchor: { x: mark.x, y: mark.y, aspect: marks.aspect } } : port;
      });
      rearImage = { assetId: marks.assetId, aspect: marks.aspect };
    }
  }
  return {
    ...type,
    width: pick(device.customWidth, type.width) ?? type.width,
    height: pick(device.customHeight, type.height) ?? type.height,
    partNumber: pick(device.customPartNumber, type.partNumber),
    manufacturer: pick(device.customManufacturer, type.manufacturer),
    model: pick(device.customModel, type.model),
    description: pick(device.customDescription, type.description),
    color,
    textColor: pick(device.customTextColor, type.textColor) ?? contrastTextColor(color),
    icon: pick(device.customIcon, type.icon),
    borderColor: pick(device.customBorderColor, type.borderColor) ?? 'rgba(255,255,255,0.35)',
    borderWidth: pick(device.customBorderWidth, type.borderWidth) ?? 1,
    ru: pick(device.customRu, type.ru) ?? 0,
    wattsMax: pick(device.customWattsMax, type.wattsMax) ?? 0,
    poeSupplyWatts: pick(device.customPoeSupplyWatts, type.poeSupplyWatts),
    poeDrawWatts: pick(device.customPoeDrawWatts, type.poeDrawWatts),
    physicalWidthMm: pick(device.customPhysicalWidthMm, type.physicalWidthMm),
    physicalHeightMm: pick(device.customPhysicalHeightMm, type.physicalHeightMm),
    physicalDepthMm: pick(device.customPhysicalDepthMm, type.physicalDepthMm),
    source: pick(device.source, type.source) ?? null,
    drawing: pick(customDrawing, type.drawing) ?? null,
    drawingTop: pick(device.customDrawingTop, type.drawingTop) ?? null,
    rear: pick(device.customRear, type.rear) ?? null,
    ports,
    rearImage,
  };
}

interface CacheEntry {
  result: EffectiveDeviceType;
  libraryVersion: number;
  epoch: number;
}
const effectiveCache = new WeakMap<object, CacheEntry>();

/** Device records are immutable: a changed device is a new object and misses the cache. */
export function getEffectiveDeviceTypeCached(device: DeviceOverlayFields): EffectiveDeviceType {
  const libraryVersion = getLibraryVersion();
  const hit = effectiveCache.get(device);
  if (hit && hit.libraryVersion === libraryVersion && hit.epoch === fallbackEpoch) return hit.result;
  const result = getEffectiveDeviceType(device);
  effectiveCache.set(device, { result, libraryVersion, epoch: fallbackEpoch });
  return result;
}

export function getEffectiveRu(device: DeviceOverlayFields): number {
  const ru = Number(getEffectiveDeviceTypeCached(device).ru);
  return Number.isFinite(ru) && ru > 0 ? ru : 0;
}

export function rearImageAvailable(device: DeviceOverlayFields): boolean {
  const marks = rearMarksLookup(getDeviceType(device.typeId));
  return !!marks && Object.keys(marks.anchors).length > 0;
}

export function libraryDrawingRefreshPatch(view: string): Record<string, null> {
  return view === 'top' ? { customDrawingTop: null } : { customDrawing: null };
}

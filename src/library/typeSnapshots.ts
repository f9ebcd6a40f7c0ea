// Snapshots of a device type as its version history keeps them, and what changed between two.
import { normaliseTypeImages } from './typeImages';
import type { DeviceType } from './types';

/** The fields a snapshot keeps; projects keep the same ones as fallbacks of the types they use. */
export const TYPE_SNAPSHOT_FIELDS = [
  'name',
  'category',
  'manufacturer',
  'model',
  'partNumber',
  'description',
  'width',
  'height',
  'color',
  'isSwitch',
  'ru',
  'wattsMax',
  'poeSupplyWatts',
  'poeDrawWatts',
  'physicalWidthMm',
  'physicalHeightMm',
  'physicalDepthMm',
  'textColor',
  'borderColor',
  'borderWidth',
  'icon',
  'drawing',
  'drawingTop',
  'rear',
  'source',
  'ports',
  'compositeComponents',
] as const;

export type TypeSnapshot = { id: string } & Record<string, unknown>;

export function typeSnapshot(type: DeviceType): TypeSnapshot {
  const snapshot: TypeSnapshot = { id: type.id };
  const source = type as unknown as Record<string, unknown>;
  for (const field of TYPE_SNAPSHOT_FIELDS) if (source[field] !== undefined) snapshot[field] = source[field];
  const images = normaliseTypeImages(type.images);
  if (images) snapshot.images = images;
  return snapshot;
}

export interface FieldChange {
  field: string;
  before: unknown;
  after: unknown;
}

export interface TypeSnapshotDiff {
  metadataChanges: FieldChange[];
  dimensionChanges: FieldChange[];
  powerChanges: FieldChange[];
  portChanges: { added: string[]; removed: string[]; changed: Array<{ id: string; changedFields: string[] }> };
  compositeChanges: { before: unknown; after: unknown } | null;
}

const METADATA_FIELDS = ['name', 'manufacturer', 'model', 'partNumber', 'category', 'description', 'color', 'textColor', 'borderColor', 'borderWidth', 'icon', 'isSwitch'];
const DIMENSION_FIELDS = ['width', 'height', 'ru', 'physicalWidthMm', 'physicalHeightMm', 'physicalDepthMm'];
const POWER_FIELDS = ['wattsMax', 'poeSupplyWatts', 'poeDrawWatts'];

const jsonOf = (value: unknown): string => JSON.stringify(value === undefined ? null : value) ?? 'null';
const orNull = (value: unknown): unknown => (value === undefined ? null : value);

function fieldChanges(before: Record<string, unknown>, after: Record<string, unknown>, fields: ReadonlyArray<string>): FieldChange[] {
  return fields.filter((f) => jsonOf(before[f]) !== jsonOf(after[f])).map((field) => ({ field, before: orNull(before[field]), after: orNull(after[field]) }));
}

type PortLike = Record<string, unknown> & { id?: unknown };
const portsOf = (snapshot: Record<string, unknown>): PortLike[] =>
  Array.isArray(snapshot.ports) ? (snapshot.ports.filter((p) => p && typeof p === 'object') as PortLike[]) : [];

export function diffTypeSnapshots(before: Record<string, unknown>, after: Record<string, unknown>): TypeSnapshotDiff {
  const beforePorts = new Map(portsOf(before).map((p) => [String(p.id), p]));
  const afterPorts = new Map(portsOf(after).map((p) => [String(p.id), p]));
  const changed: Array<{ id: string; changedFields: string[] }> = [];
  for (const [id, port] of afterPorts) {
    const old = beforePorts.get(id);
    if (!old || jsonOf(old) === jsonOf(port)) continue;
    const keys = new Set([...Object.keys(old), ...Object.keys(port)]);
    changed.push({ id, changedFields: [...keys].filter((k) => jsonOf(old[k]) !== jsonOf(port[k])) });
  }
  const compositeSame = jsonOf(before.compositeComponents) === jsonOf(after.compositeComponents);
  return {
    metadataChanges: fieldChanges(before, after, METADATA_FIELDS),
    dimensionChanges: fieldChanges(before, after, DIMENSION_FIELDS),
    powerChanges: fieldChanges(before, after, POWER_FIELDS),
    portChanges: {
      added: [...afterPorts.keys()].filter((id) => !beforePorts.has(id)),
      removed: [...beforePorts.keys()].filter((id) => !afterPorts.has(id)),
      changed,
    },
    compositeChanges: compositeSame ? null : { before: orNull(before.compositeComponents), after: orNull(after.compositeComponents) },
  };
}

export function isEmptyTypeDiff(diff: TypeSnapshotDiff): boolean {
  const { metadataChanges, dimensionChanges, powerChanges, portChanges, compositeChanges } = diff;
  return (
    metadataChanges.length === 0 &&
    dimensionChanges.length === 0 &&
    powerChanges.length === 0 &&
    portChanges.added.length + portChanges.removed.length + portChanges.changed.length === 0 &&
    compositeChanges === null
  );
}

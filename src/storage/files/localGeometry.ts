// A local project keeps each plan's vector geometry in the device's file cache, never in the
// project record: writing a record that holds hundreds of thousands of entities blocks the page for
// seconds at every autosave. The file is named by its content, so the same geometry gets the same
// id on any device, and deletions keyed by that id still count after an export and an import.
import { getCachedFile, putCachedFile } from '../fileCache';
import { decodeGeometryEnvelope, encodeGeometryEnvelope } from './geometryEnvelope';

export const LOCAL_GEOMETRY_PREFIX = 'local-geometry-';

export const isLocalGeometryId = (id: unknown): id is string => typeof id === 'string' && id.startsWith(LOCAL_GEOMETRY_PREFIX);

export const localGeometryId = (contentHash: string): string => LOCAL_GEOMETRY_PREFIX + contentHash;

/** Writes the entities as a geometry file into the device's cache; its id once the cache holds it. */
export async function storeLocalGeometry(entities: ReadonlyArray<unknown>): Promise<string> {
  const encoded = await encodeGeometryEnvelope(entities);
  const fileId = localGeometryId(encoded.contentHash);
  await putCachedFile(fileId, encoded.blob);
  return fileId;
}

/** The entities of a local geometry file, or null when this device does not hold it or it is unreadable. */
export async function readLocalGeometry(fileId: string): Promise<unknown[] | null> {
  const blob = isLocalGeometryId(fileId) ? await getCachedFile(fileId) : null;
  if (!blob) return null;
  try {
    const { envelope } = await decodeGeometryEnvelope(blob);
    return Array.isArray(envelope.entities) ? envelope.entities : null;
  } catch {
    return null;
  }
}

const isRecord = (value: unknown): value is Record<string, unknown> => typeof value === 'object' && value !== null && !Array.isArray(value);

export const holdsLocalGeometry = (bundle: Readonly<Record<string, unknown>>): boolean =>
  Array.isArray(bundle.drawings) && bundle.drawings.some((d) => isRecord(d) && isLocalGeometryId(d.geometryFileId));

/**
 * A copy of the bundle with every local geometry file this device holds put back inline, for a
 * bundle that leaves the device: an exported file, or a project going to the cloud, whose readers
 * cannot open this cache. The deletions keep their key, the content's, which the geometry gets
 * again when it is moved out on the other side. Geometry the cache lacks stays referenced.
 */
export async function inlineLocalGeometry<T extends Readonly<Record<string, unknown>>>(bundle: T): Promise<T> {
  if (!holdsLocalGeometry(bundle)) return bundle;
  const drawings = await Promise.all(
    (bundle.drawings as unknown[]).map(async (drawing: unknown) => {
      if (!isRecord(drawing) || !isLocalGeometryId(drawing.geometryFileId)) return drawing;
      const entities = await readLocalGeometry(drawing.geometryFileId);
      return entities ? { ...drawing, vectorEntities: entities, geometryFileId: null } : drawing;
    }),
  );
  return { ...bundle, drawings };
}

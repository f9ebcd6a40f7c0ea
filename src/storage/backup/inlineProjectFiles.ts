// Before a backup is written, logos, plan rasters and vector geometry that live in the file service
// are put back into the bundle (data URLs and entity lists), so the file restores on any device
// without that service. The file service layer installs how a file is fetched; without it nothing
// is inlined.
import { isRecord } from '../projectTypes';
import { blobToDataUrl } from '../bytes';
import { decodeGeometryEnvelope, geometryContentHash } from '../files/geometryEnvelope';
import { inlineLocalGeometry, localGeometryId } from '../files/localGeometry';

export type ProjectFileFetcher = (fileId: string) => Promise<Blob | null>;

let fetchProjectFile: ProjectFileFetcher | null = null;

export function installBackupFileFetcher(fetcher: ProjectFileFetcher | null): void {
  fetchProjectFile = fetcher;
}

const text = (value: unknown): string | null => (typeof value === 'string' && value !== '' ? value : null);

/** A project file as a data URL, or null when it is unknown or cannot be fetched here. */
export async function fetchProjectFileDataUrl(fileId: unknown): Promise<string | null> {
  return (await fetchDataUrl(fileId))?.dataUrl ?? null;
}

async function fetchDataUrl(fileId: unknown): Promise<{ dataUrl: string; type: string } | null> {
  const id = text(fileId);
  if (!id || !fetchProjectFile) return null;
  try {
    const blob = await fetchProjectFile(id);
    return blob ? { dataUrl: await blobToDataUrl(blob), type: blob.type } : null;
  } catch {
    return null;
  }
}

/** Inlines the logo of `record` kept under `fileField` into `dataField` when the data is missing. */
async function inlineLogo(record: Record<string, unknown>, fileField: string, dataField: string): Promise<Record<string, unknown>> {
  if (text(record[dataField])) return record;
  const file = await fetchDataUrl(record[fileField]);
  return file ? { ...record, [dataField]: file.dataUrl, [fileField]: null } : record;
}

async function fetchEntities(fileId: unknown): Promise<unknown[] | null> {
  const id = text(fileId);
  if (!id || !fetchProjectFile) return null;
  try {
    const blob = await fetchProjectFile(id);
    if (!blob) return null;
    const { envelope } = await decodeGeometryEnvelope(blob);
    return Array.isArray(envelope.entities) ? envelope.entities : null;
  } catch {
    return null;
  }
}

const hasEntities = (drawing: Record<string, unknown>) => Array.isArray(drawing.vectorEntities) && drawing.vectorEntities.length > 0;

/**
 * Deletions of a file the backup no longer names, keyed instead by the geometry's content: the id
 * it gets again once restored into a local project, and that a move to the cloud re-keys.
 */
async function contentKeyedEdits(drawing: Record<string, unknown>, entities: unknown[]): Promise<{ cadEdits?: Record<string, unknown> }> {
  const edits = drawing.cadEdits;
  if (!isRecord(edits) || !text(edits.geometryFileId) || edits.geometryFileId !== drawing.geometryFileId) return {};
  try {
    return { cadEdits: { ...edits, geometryFileId: localGeometryId(await geometryContentHash(entities)) } };
  } catch {
    return {};
  }
}

/** A drawing whose raster and geometry files are held inline where they could be fetched. */
async function inlineDrawing(drawing: unknown): Promise<unknown> {
  if (!isRecord(drawing)) return drawing;
  let next = drawing;
  if (!isRecord(drawing.rasterBackground)) {
    const file = await fetchDataUrl(drawing.rasterFileId);
    if (file) {
      const fileName = text(drawing.name) ?? 'raster';
      next = { ...next, rasterBackground: { dataUrl: file.dataUrl, mimeType: file.type, fileName }, rasterFileId: null };
    }
  }
  if (!hasEntities(drawing)) {
    const entities = await fetchEntities(drawing.geometryFileId);
    if (entities) next = { ...next, vectorEntities: entities, geometryFileId: null, ...(await contentKeyedEdits(drawing, entities)) };
  }
  return next;
}

/** A copy of the bundle with every fetchable logo, plan raster and geometry held inline. */
export async function inlineProjectFiles(given: Record<string, unknown>): Promise<Record<string, unknown>> {
  const bundle = await inlineLocalGeometry(given);
  if (!fetchProjectFile) return bundle;
  const next: Record<string, unknown> = { ...bundle };
  if (isRecord(bundle.titleBlock)) {
    let titleBlock = await inlineLogo(bundle.titleBlock, 'logoFileId', 'logoDataUrl');
    titleBlock = await inlineLogo(titleBlock, 'customerLogoFileId', 'customerLogoDataUrl');
    next.titleBlock = titleBlock;
  }
  if (Array.isArray(bundle.rackAccessories)) {
    next.rackAccessories = await Promise.all(
      bundle.rackAccessories.map((accessory) => (isRecord(accessory) ? inlineLogo(accessory, 'logoFileId', 'logoDataUrl') : accessory)),
    );
  }
  if (Array.isArray(bundle.drawings)) next.drawings = await Promise.all(bundle.drawings.map(inlineDrawing));
  return next;
}

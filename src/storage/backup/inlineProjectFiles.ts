// Before a backup is written, logos and plan rasters that live in the file service are put back
// into the bundle as data URLs, so the file restores on any device without that service. The file
// service layer installs how a file is fetched; without it nothing is inlined.
import { isRecord } from '../projectTypes';
import { bytesToBase64 } from '../bytes';

export type ProjectFileFetcher = (fileId: string) => Promise<Blob | null>;

let fetchProjectFile: ProjectFileFetcher | null = null;

export function installBackupFileFetcher(fetcher: ProjectFileFetcher | null): void {
  fetchProjectFile = fetcher;
}

async function blobToDataUrl(blob: Blob): Promise<string> {
  const bytes = new Uint8Array(await blob.arrayBuffer());
  return `data:${blob.type || 'application/octet-stream'};base64,${bytesToBase64(bytes)}`;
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

/** A copy of the bundle with every fetchable logo and plan raster held inline. */
export async function inlineProjectFiles(bundle: Record<string, unknown>): Promise<Record<string, unknown>> {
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
  if (Array.isArray(bundle.drawings)) {
    next.drawings = await Promise.all(
      bundle.drawings.map(async (drawing) => {
        if (!isRecord(drawing) || isRecord(drawing.rasterBackground)) return drawing;
        const file = await fetchDataUrl(drawing.rasterFileId);
        if (!file) return drawing;
        const fileName = text(drawing.name) ?? 'raster';
        return { ...drawing, rasterBackground: { dataUrl: file.dataUrl, mimeType: file.type, fileName }, rasterFileId: null };
      }),
    );
  }
  return next;
}

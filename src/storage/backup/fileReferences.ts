// Files of a cloud project that live in the file service rather than in the bundle. A backup
// carries what the bundle holds inline; the export names every file it could not carry, so the
// user knows what a restore without the file service will lack.
import { isRecord } from '../projectTypes';

export type ProjectFileKind = 'drawing_source' | 'drawing_raster' | 'drawing_geometry' | 'project_logo';

export interface ProjectFileReference {
  fileId: string;
  kind: ProjectFileKind;
  /** The record that names the file: the drawing or rack accessory id, or "titleBlock". */
  ownerId: string;
}

const text = (value: unknown): string | null => (typeof value === 'string' && value !== '' ? value : null);
const hasInline = (value: unknown): boolean =>
  Array.isArray(value) ? value.length > 0 : isRecord(value) || text(value) !== null;

/** File references of a bundle whose content the bundle does not also hold inline. */
export function filesMissingInline(bundle: Record<string, unknown>): ProjectFileReference[] {
  const missing: ProjectFileReference[] = [];
  const add = (fileId: unknown, kind: ProjectFileKind, ownerId: string, inline?: unknown) => {
    const id = text(fileId);
    if (id && (inline === undefined || !hasInline(inline))) missing.push({ fileId: id, kind, ownerId });
  };
  for (const drawing of Array.isArray(bundle.drawings) ? bundle.drawings : []) {
    if (!isRecord(drawing)) continue;
    const owner = String(drawing.id ?? '');
    // The original DWG has no inline form; its converted geometry is carried like any other.
    add(drawing.sourceFileId, 'drawing_source', owner);
    add(drawing.rasterFileId, 'drawing_raster', owner, drawing.rasterBackground ?? null);
    add(drawing.geometryFileId, 'drawing_geometry', owner, drawing.vectorEntities ?? null);
  }
  const titleBlock = isRecord(bundle.titleBlock) ? bundle.titleBlock : {};
  add(titleBlock.logoFileId, 'project_logo', 'titleBlock', titleBlock.logoDataUrl ?? null);
  add(titleBlock.customerLogoFileId, 'project_logo', 'titleBlock', titleBlock.customerLogoDataUrl ?? null);
  for (const accessory of Array.isArray(bundle.rackAccessories) ? bundle.rackAccessories : []) {
    if (isRecord(accessory)) add(accessory.logoFileId, 'project_logo', String(accessory.id ?? ''), accessory.logoDataUrl ?? null);
  }
  return missing;
}

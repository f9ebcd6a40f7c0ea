// Assets of a writable cloud project live in the file service, not inline in its bundle: drawing
// sources, rasters and geometry as they are imported, and older inline logos, rasters and
// geometry moved out when the project opens. Inline data gives way to a file id only once the
// file is finalized and cached; a failed upload leaves the data where it was. A local project
// keeps its geometry in the device's file cache the same way (see localGeometry), and that
// geometry goes up to the service once the project is on the cloud.
import { useSyncExternalStore } from 'react';
import { getDrawings, setDrawingGeometryFile, setDrawingRasterFile, physicalCableTypeForSignal, type Drawing } from '../../project/catalogue/stores';
import type { Connection, RackAccessory, TitleBlock } from '../../project/records';
import { getSyncState } from '../cloud/cloudSync';
import { noteAssetMove } from '../cloud/merge/assetMoves';
import { deepEqualValues } from '../../project/typeFallbacks';
import { encodeGeometryEnvelope } from './geometryEnvelope';
import { GEOMETRY_FILE_NAME } from './geometryProtocol';
import { uploadProjectFile, type ProjectFileKind } from './fileService';
import { getCachedFile } from '../fileCache';
import { isLocalGeometryId, localGeometryId, storeLocalGeometry } from './localGeometry';

export function writableCloudProjectId(): string | null {
  const state = getSyncState();
  if (state.status === 'local-only' || state.status === 'read-only') return null;
  return state.cloudProjectId;
}

const text = (value: unknown): string | null => (typeof value === 'string' && value !== '' ? value : null);

/** A data URL back into a file with its type and name; null when it is not one. */
export function dataUrlToFile(dataUrl: string, name: string, type?: string | null): File | null {
  const match = /^data:([^;,]*)(;base64)?,(.*)$/s.exec(dataUrl);
  if (!match) return null;
  const mime = type || match[1] || 'application/octet-stream';
  try {
    const bytes = match[2]
      ? Uint8Array.from(atob(match[3]), (char) => char.charCodeAt(0))
      : new TextEncoder().encode(decodeURIComponent(match[3]));
    return new File([bytes], name, { type: mime });
  } catch {
    return null;
  }
}

async function upload(projectId: string, fileKind: ProjectFileKind, file: Blob): Promise<string | null> {
  try {
    return (await uploadProjectFile({ projectId, fileKind, file })).fileId;
  } catch {
    return null;
  }
}

const geometryFile = (blob: Blob) => new File([blob], GEOMETRY_FILE_NAME, { type: 'application/json' });

/** The uploaded geometry's file id and the id the same content has in a local project's cache. */
async function uploadGeometry(entities: ReadonlyArray<unknown>, cloudProjectId: string): Promise<{ fileId: string | null; localId: string }> {
  const encoded = await encodeGeometryEnvelope(entities);
  return { fileId: await upload(cloudProjectId, 'drawing_geometry', geometryFile(encoded.blob)), localId: localGeometryId(encoded.contentHash) };
}

/** Moves a drawing's vector entities into a geometry file; unchanged on any failure. */
export async function storeDrawingGeometry(drawing: Drawing, cloudProjectId: string | null): Promise<Drawing> {
  const entities = Array.isArray(drawing.vectorEntities) ? drawing.vectorEntities : [];
  if (!cloudProjectId || entities.length === 0) return drawing;
  try {
    const { fileId } = await uploadGeometry(entities, cloudProjectId);
    return fileId ? { ...drawing, vectorEntities: [], geometryFileId: fileId } : drawing;
  } catch {
    return drawing;
  }
}

/** Moves a local project's drawing entities into the device's file cache; unchanged on any failure. */
export async function storeLocalDrawingGeometry(drawing: Drawing): Promise<Drawing> {
  const entities = Array.isArray(drawing.vectorEntities) ? drawing.vectorEntities : [];
  if (entities.length === 0 || text(drawing.geometryFileId)) return drawing;
  try {
    return { ...drawing, vectorEntities: [], geometryFileId: await storeLocalGeometry(entities) };
  } catch {
    return drawing;
  }
}

const isLocalProject = () => getSyncState().status === 'local-only';

/** Puts a newly imported drawing's files into the file service when the open project is writable on the cloud. */
export async function storeDrawingFiles(drawing: Drawing, options: { originalFile?: File | null } = {}): Promise<Drawing> {
  const cloudProjectId = writableCloudProjectId();
  if (!cloudProjectId) {
    return isLocalProject() && (drawing.sourceType === 'svg' || drawing.sourceType === 'dxf') ? storeLocalDrawingGeometry(drawing) : drawing;
  }
  const sourceType = drawing.sourceType;
  if (sourceType === 'dwg' && options.originalFile) {
    const fileId = await upload(cloudProjectId, 'drawing_source', options.originalFile);
    return fileId ? { ...drawing, sourceFileId: fileId } : drawing;
  }
  if ((sourceType === 'image' || sourceType === 'pdf') && drawing.rasterBackground && typeof drawing.rasterBackground === 'object') {
    const raster = drawing.rasterBackground as { dataUrl?: unknown; mimeType?: unknown; fileName?: unknown };
    const file = text(raster.dataUrl) ? dataUrlToFile(raster.dataUrl as string, text(raster.fileName) ?? 'raster', text(raster.mimeType)) : null;
    const fileId = file ? await upload(cloudProjectId, 'drawing_raster', file) : null;
    return fileId ? { ...drawing, rasterBackground: null, rasterFileId: fileId } : drawing;
  }
  if (sourceType === 'svg' || sourceType === 'dxf') return storeDrawingGeometry(drawing, cloudProjectId);
  return drawing;
}

export interface AssetMigrationProgress {
  status: 'idle' | 'running' | 'done';
  current: number;
  total: number;
}

let progress: AssetMigrationProgress = { status: 'idle', current: 0, total: 0 };
const progressListeners = new Set<() => void>();

function setProgress(next: AssetMigrationProgress): void {
  progress = next;
  for (const listener of [...progressListeners]) listener();
}

export function useAssetMigrationProgress(): AssetMigrationProgress {
  return useSyncExternalStore(
    (listener) => {
      progressListeners.add(listener);
      return () => progressListeners.delete(listener);
    },
    () => progress,
    () => progress,
  );
}

export interface AssetMigrationAccess {
  getTitleBlock: () => TitleBlock;
  setTitleBlock: (patch: Partial<TitleBlock>) => void;
  getRackAccessories: () => ReadonlyArray<RackAccessory>;
  setRackAccessoryStyle: (id: string, patch: Partial<RackAccessory>) => void;
}

type Task = () => Promise<void>;

/** Writes the move and remembers it as no edit of anyone, with the deletions re-keyed if they were. */
function moveGeometry(drawingId: string, fileId: string, previousId: string): void {
  const editsKey = (id: string) => (getDrawings().find((d) => d.id === id)?.cadEdits as { geometryFileId?: unknown } | null | undefined)?.geometryFileId;
  const rekeyed = editsKey(drawingId) === previousId;
  if (!setDrawingGeometryFile(drawingId, fileId, previousId)) return;
  const after = getDrawings().find((d) => d.id === drawingId);
  noteAssetMove('drawing', drawingId, { vectorEntities: [], geometryFileId: fileId, ...(rekeyed && after ? { cadEdits: after.cadEdits } : {}) });
}

/**
 * Moves the inline geometry of the open local project into the device's file cache, once: a
 * project saved before geometry lived there, or imported from a file, holds its entities inline.
 */
export async function moveLocalGeometryOut(): Promise<number> {
  let moved = 0;
  for (const drawing of getDrawings()) {
    if (!Array.isArray(drawing.vectorEntities) || drawing.vectorEntities.length === 0 || text(drawing.geometryFileId)) continue;
    const stored = await storeLocalDrawingGeometry(drawing);
    const fileId = text(stored.geometryFileId);
    if (!fileId || !stillInline(drawing.id, 'vectorEntities', 'geometryFileId', drawing.vectorEntities)) continue;
    if (setDrawingGeometryFile(drawing.id, fileId)) moved += 1;
  }
  return moved;
}

/**
 * Whether the drawing still holds, inline and without a file, what was uploaded: a revision from
 * another session that arrived meanwhile may have moved it already or replaced it, and writing our
 * file over theirs would only be a change for everyone else to take in.
 */
function stillInline(id: string, inlineField: 'rasterBackground' | 'vectorEntities', fileField: 'rasterFileId' | 'geometryFileId', uploaded: unknown): boolean {
  const now = getDrawings().find((d) => d.id === id);
  if (!now || text(now[fileField])) return false;
  return now[inlineField] === uploaded || deepEqualValues(now[inlineField], uploaded);
}

/** Uploads every inline logo, raster and geometry of the open writable cloud project, one after another. */
export async function migrateProjectAssets(access: AssetMigrationAccess): Promise<void> {
  const cloudProjectId = writableCloudProjectId();
  if (!cloudProjectId) return;
  const tasks: Task[] = [];
  const logoTask = (dataUrl: string, name: string, apply: (fileId: string) => void): Task => async () => {
    const file = dataUrlToFile(dataUrl, name);
    const fileId = file ? await upload(cloudProjectId, 'project_logo', file) : null;
    if (fileId) apply(fileId);
  };
  const titleBlock = access.getTitleBlock();
  if (text(titleBlock.logoDataUrl) && !text(titleBlock.logoFileId)) {
    tasks.push(logoTask(titleBlock.logoDataUrl as string, 'logo', (fileId) => access.setTitleBlock({ logoFileId: fileId, logoDataUrl: null })));
  }
  if (text(titleBlock.customerLogoDataUrl) && !text(titleBlock.customerLogoFileId)) {
    tasks.push(logoTask(titleBlock.customerLogoDataUrl as string, 'customer-logo', (fileId) => access.setTitleBlock({ customerLogoFileId: fileId, customerLogoDataUrl: null })));
  }
  for (const accessory of access.getRackAccessories()) {
    if (text(accessory.logoDataUrl) && !text(accessory.logoFileId)) {
      tasks.push(logoTask(accessory.logoDataUrl as string, 'accessory-logo', (fileId) => access.setRackAccessoryStyle(accessory.id, { logoFileId: fileId, logoDataUrl: null })));
    }
  }
  for (const drawing of getDrawings()) {
    const raster = drawing.rasterBackground as { dataUrl?: unknown; mimeType?: unknown; fileName?: unknown } | null | undefined;
    if (raster && text(raster.dataUrl) && !text(drawing.rasterFileId)) {
      tasks.push(async () => {
        const file = dataUrlToFile(raster.dataUrl as string, text(raster.fileName) ?? 'raster', text(raster.mimeType));
        const fileId = file ? await upload(cloudProjectId, 'drawing_raster', file) : null;
        if (!fileId || !stillInline(drawing.id, 'rasterBackground', 'rasterFileId', drawing.rasterBackground)) return;
        if (setDrawingRasterFile(drawing.id, fileId)) noteAssetMove('drawing', drawing.id, { rasterBackground: null, rasterFileId: fileId });
      });
    }
    const inline = drawing.vectorEntities;
    if (Array.isArray(inline) && inline.length > 0 && !text(drawing.geometryFileId)) {
      tasks.push(async () => {
        // Inline geometry that left a local project carries deletions keyed by its content.
        const { fileId, localId } = await uploadGeometry(inline, cloudProjectId);
        if (!fileId || !stillInline(drawing.id, 'vectorEntities', 'geometryFileId', drawing.vectorEntities)) return;
        moveGeometry(drawing.id, fileId, localId);
      });
    }
    if (isLocalGeometryId(drawing.geometryFileId)) {
      const localId = drawing.geometryFileId;
      tasks.push(async () => {
        const blob = await getCachedFile(localId);
        const fileId = blob ? await upload(cloudProjectId, 'drawing_geometry', geometryFile(blob)) : null;
        if (!fileId || getDrawings().find((d) => d.id === drawing.id)?.geometryFileId !== localId) return;
        moveGeometry(drawing.id, fileId, localId);
      });
    }
  }
  if (tasks.length === 0) return;
  setProgress({ status: 'running', current: 0, total: tasks.length });
  for (let index = 0; index < tasks.length; index += 1) {
    setProgress({ status: 'running', current: index + 1, total: tasks.length });
    try {
      await tasks[index]();
    } catch {
      // A failed task is skipped; the data stays inline and the next opening tries again.
    }
  }
  setProgress({ status: 'done', current: tasks.length, total: tasks.length });
}

export interface CableTypeFillAccess {
  getConnections: () => ReadonlyArray<Connection>;
  setConnectionFields: (id: string, patch: Partial<Connection>) => unknown;
}

/** Connections without a physical cable type get the one their signal type has, where the project has one. */
export function fillPhysicalCableTypes(access: CableTypeFillAccess): number {
  let filled = 0;
  for (const connection of access.getConnections()) {
    if (connection.physicalCableTypeId) continue;
    const known = physicalCableTypeForSignal(connection.type);
    if (known && known.id) {
      access.setConnectionFields(connection.id, { physicalCableTypeId: known.id });
      filled += 1;
    }
  }
  return filled;
}

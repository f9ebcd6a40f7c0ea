// Messages between the page and the DXF import worker, shared by both sides.
import type { Drawing } from '../drawing/model';
import type { EncodedGeometry } from '../../../storage/files/geometryEnvelope';
import type { PackedEntities } from '../drawing/packedEntities';

export interface DxfImportRequest {
  type: 'import';
  id: number;
  file: File;
  maxUnits?: number;
}

export type DxfImportErrorCode = 'limit_expansion' | 'failed' | 'startup';

export type DxfImportReply =
  /** The drawing without its entities, which travel packed beside it. */
  | { type: 'done'; id: number; drawing: Drawing; packed: PackedEntities }
  /** After `done`: the entities encoded as a geometry file, null where the worker could not. */
  | { type: 'geometry'; id: number; geometry: EncodedGeometry | null }
  | { type: 'error'; id: number; code: DxfImportErrorCode; message: string };

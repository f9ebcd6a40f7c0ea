// Messages between the page and the DXF import worker, shared by both sides.
import type { Drawing } from '../drawing/model';

export interface DxfImportRequest {
  type: 'import';
  id: number;
  file: File;
  maxUnits?: number;
}

export type DxfImportErrorCode = 'limit_expansion' | 'failed' | 'startup';

export type DxfImportReply =
  | { type: 'done'; id: number; result: Drawing }
  | { type: 'error'; id: number; code: DxfImportErrorCode; message: string };

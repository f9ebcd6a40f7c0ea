// The worker side of a DXF import: parse, flatten and normalise, encode the geometry file the plan
// will live in, then answer once.
import { encodeGeometryEnvelope } from '../../../storage/files/geometryEnvelope';
import { normalizeImportResult } from '../drawing/normalize';
import type { DxfImportReply, DxfImportRequest } from './dxfImportProtocol';
import { DxfLimitError, importDxf } from './importDxf';

export function createDxfImportHandler(post: (reply: DxfImportReply) => void) {
  return async function onMessage(event: { data: unknown }) {
    const request = event.data as DxfImportRequest | null;
    if (!request || request.type !== 'import') return;
    try {
      const result = normalizeImportResult(await importDxf(request.file, { maxUnits: request.maxUnits }));
      const geometry = await encodeGeometryEnvelope(result.vectorEntities).catch(() => null);
      post({ type: 'done', id: request.id, result, geometry });
    } catch (error) {
      const code = error instanceof DxfLimitError ? 'limit_expansion' : 'failed';
      post({ type: 'error', id: request.id, code, message: error instanceof Error ? error.message : String(error) });
    }
  };
}

declare const self: { postMessage(message: unknown): void };
export const onMessage = createDxfImportHandler((reply) => self.postMessage(reply));

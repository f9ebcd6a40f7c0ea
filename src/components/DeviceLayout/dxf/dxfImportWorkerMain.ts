// The worker side of a DXF import: read the text streamed, flatten and normalise, encode the
// geometry file the plan will live in, then answer once.
import { encodeGeometryEnvelope } from '../../../storage/files/geometryEnvelope';
import { normalizeImportResult } from '../drawing/normalize';
import { packEntities, packedTransfer } from '../drawing/packedEntities';
import type { DxfImportReply, DxfImportRequest } from './dxfImportProtocol';
import { DxfLimitError } from './importDxf';
import { importDxfStreamed } from './streamDxf';

export function createDxfImportHandler(post: (reply: DxfImportReply, transfer?: ArrayBuffer[]) => void) {
  return async function onMessage(event: { data: unknown }) {
    const request = event.data as DxfImportRequest | null;
    if (!request || request.type !== 'import') return;
    try {
      const drawing = normalizeImportResult(await importDxfStreamed(request.file, { maxUnits: request.maxUnits }));
      const geometry = await encodeGeometryEnvelope(drawing.vectorEntities).catch(() => null);
      const packed = packEntities(drawing.vectorEntities);
      post({ type: 'done', id: request.id, drawing: { ...drawing, vectorEntities: [] }, packed, geometry }, packedTransfer(packed));
    } catch (error) {
      const code = error instanceof DxfLimitError ? 'limit_expansion' : 'failed';
      post({ type: 'error', id: request.id, code, message: error instanceof Error ? error.message : String(error) });
    }
  };
}

declare const self: { postMessage(message: unknown, transfer?: ArrayBuffer[]): void };
export const onMessage = createDxfImportHandler((reply, transfer) => self.postMessage(reply, transfer));

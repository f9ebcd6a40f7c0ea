// The worker side of a DXF import: read the file's bytes straight into packed entities, normalise
// them in that form and answer; then encode the geometry file the plan will live in, which the page
// needs only when it stores the drawing, so the page unpacks while this runs.
import { encodeEnvelopeText } from '../../../storage/files/geometryEnvelope';
import { normalizePackedImport } from '../drawing/normalizePacked';
import { packedEnvelopeJson } from '../drawing/packedGeometryJson';
import { copyPacked, PackedEntityWriter, packedTransfer } from '../drawing/packedEntities';
import type { DxfImportReply, DxfImportRequest } from './dxfImportProtocol';
import { DxfLimitError } from './importDxf';
import { readDxfFile } from './streamDxf';

export function createDxfImportHandler(post: (reply: DxfImportReply, transfer?: ArrayBuffer[]) => void) {
  return async function onMessage(event: { data: unknown }) {
    const request = event.data as DxfImportRequest | null;
    if (!request || request.type !== 'import') return;
    try {
      const read = await readDxfFile(request.file, () => new PackedEntityWriter(), { maxUnits: request.maxUnits });
      const { drawing, packed } = normalizePackedImport({ sourceType: 'dxf', packed: read.sink.finish(), layers: read.layers, fileName: request.file.name });
      // A copy moves to the page; this one stays for the geometry file.
      const copy = copyPacked(packed);
      post({ type: 'done', id: request.id, drawing, packed: copy }, packedTransfer(copy));
      const geometry = await encodeEnvelopeText(packedEnvelopeJson(packed)).catch(() => null);
      post({ type: 'geometry', id: request.id, geometry });
    } catch (error) {
      const code = error instanceof DxfLimitError ? 'limit_expansion' : 'failed';
      post({ type: 'error', id: request.id, code, message: error instanceof Error ? error.message : String(error) });
    }
  };
}

declare const self: { postMessage(message: unknown, transfer?: ArrayBuffer[]): void };
export const onMessage = createDxfImportHandler((reply, transfer) => self.postMessage(reply, transfer));

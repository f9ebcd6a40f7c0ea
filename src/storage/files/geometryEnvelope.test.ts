// @vitest-environment node
import { afterEach, describe, expect, it, vi } from 'vitest';
import { decodeGeometryEnvelope, decodeGeometryEnvelopeOffThread, encodeGeometryEnvelope, rememberEncodedGeometry } from './geometryEnvelope';
import type { DxfImportReply } from '../../components/DeviceLayout/dxf/dxfImportProtocol';
import { unpackEntities } from '../../components/DeviceLayout/drawing/packedEntities';

const entities = [{ type: 'LINE', layer: 'Muri', points: [0, 0, 10, 0] }];
const savedCompression = globalThis.CompressionStream;
afterEach(() => {
  globalThis.CompressionStream = savedCompression;
});

/** A worker stand-in that answers with what the test gives, or fails. */
const answeringWorker = (reply: (blob: Blob) => Promise<unknown> | unknown) => () => {
  const worker = {
    onmessage: null as ((event: MessageEvent) => void) | null,
    onerror: null as ((event: ErrorEvent) => void) | null,
    postMessage(message: { blob: Blob }) {
      void Promise.resolve(reply(message.blob)).then(
        (data) => worker.onmessage?.({ data } as MessageEvent),
        () => worker.onerror?.({ message: 'worker failed' } as ErrorEvent),
      );
    },
    terminate() {},
  };
  return worker as unknown as Worker;
};

describe('geometry files', () => {
  it('round-trip compressed where compression streams exist, and plain where they do not', async () => {
    const compressed = await encodeGeometryEnvelope(entities);
    expect(compressed.compressed).toBe(true);
    expect(compressed.encodedBytes).toBe(compressed.blob.size);
    expect(new Uint8Array(await compressed.blob.arrayBuffer()).slice(0, 2)).toEqual(new Uint8Array([0x1f, 0x8b]));
    globalThis.CompressionStream = undefined as never;
    const plain = await encodeGeometryEnvelope(entities);
    expect([plain.compressed, plain.rawBytes]).toEqual([false, compressed.rawBytes]);
    expect(JSON.parse(await plain.blob.text())).toEqual({ schemaVersion: 1, kind: 'quorl-vector-geometry', entities });
    for (const [file, usedCompression] of [[compressed.blob, true], [plain.blob, false]] as const) {
      const decoded = await decodeGeometryEnvelope(file);
      expect([decoded.envelope.entities, decoded.usedCompression]).toEqual([entities, usedCompression]);
    }
  });

  it('refuse a file of another kind by naming it', async () => {
    const other = new Blob([JSON.stringify({ schemaVersion: 1, kind: 'something-else', entities: [] })]);
    await expect(decodeGeometryEnvelope(other)).rejects.toThrow('Formato asset geometria non riconosciuto (kind: something-else).');
    await expect(decodeGeometryEnvelope(new Blob(['{}']))).rejects.toThrow('(kind: n/d)');
  });

  it('decode off the page when a worker answers, and on the page when it fails', async () => {
    const { blob } = await encodeGeometryEnvelope(entities);
    const { decodeEnvelopeBlob } = await import('./geometryProtocol');
    const viaWorker = await decodeGeometryEnvelopeOffThread(blob, answeringWorker(async (b) => ({ ok: true, ...(await decodeEnvelopeBlob(b)) })));
    expect([viaWorker.offMainThread, viaWorker.envelope.entities]).toEqual([true, entities]);
    for (const failing of [answeringWorker(() => ({ ok: false, error: 'boom' })), answeringWorker(() => Promise.reject(new Error('x'))), () => { throw new Error('no workers'); }]) {
      const fallback = await decodeGeometryEnvelopeOffThread(blob, failing as () => Worker);
      expect([fallback.offMainThread, fallback.envelope.entities]).toEqual([false, entities]);
    }
  });
});

describe('geometry encoded where the plan was made', () => {
  const dxf = ['0', 'SECTION', '2', 'ENTITIES', '0', 'LINE', '8', 'MURI', '10', '0', '20', '0', '30', '0', '11', '100', '21', '50', '31', '0', '0', 'ENDSEC', '0', 'EOF'].join('\n');

  it('a DXF import worker answers with the geometry file, and the page stores that one instead of encoding again', async () => {
    const { createDxfImportHandler } = await import('../../components/DeviceLayout/dxf/dxfImportWorkerMain');
    const replies: DxfImportReply[] = [];
    await createDxfImportHandler((reply) => replies.push(reply))({ data: { type: 'import', id: 1, file: new File([dxf], 'plan.dxf') } });
    const [reply, made] = replies;
    if (reply?.type !== 'done' || made?.type !== 'geometry' || !made.geometry) throw new Error('no geometry after the drawing');
    // The entities travel packed; the page unpacks its own list and remembers the file by it.
    const onPage = await unpackEntities(reply.packed);
    const { envelope } = await decodeGeometryEnvelope(made.geometry.blob);
    expect(envelope.entities).toEqual(onPage);
    rememberEncodedGeometry(onPage, made.geometry);
    expect(await encodeGeometryEnvelope(onPage)).toBe(made.geometry);
    const fresh = await encodeGeometryEnvelope(structuredClone(onPage));
    expect(fresh).not.toBe(made.geometry);
    expect(fresh.contentHash).toBe(made.geometry.contentHash);
  });

  it('the page has the drawing before the geometry file; storing waits for that file, then the worker ends', async () => {
    const { createDxfImportHandler } = await import('../../components/DeviceLayout/dxf/dxfImportWorkerMain');
    const { importDxfFile } = await import('../../components/DeviceLayout/dxf/importDxfFile');
    const held: DxfImportReply[] = [];
    let terminated = false;
    const worker = {
      onmessage: null as ((event: { data: DxfImportReply }) => void) | null,
      onerror: null,
      postMessage(request: unknown) {
        // The drawing goes on at once; the geometry file is held back until the test lets it go.
        void createDxfImportHandler((reply) => (reply.type === 'geometry' ? held.push(reply) : this.onmessage?.({ data: reply })))({ data: request });
      },
      terminate: () => void (terminated = true),
    };
    const drawing = await importDxfFile(new File([dxf], 'plan.dxf'), { createWorker: () => worker as unknown as Worker });
    expect(drawing.vectorEntities).toHaveLength(1);
    expect(terminated).toBe(false);
    const stored = encodeGeometryEnvelope(drawing.vectorEntities);
    await vi.waitFor(() => expect(held).toHaveLength(1), { timeout: 15_000 });
    worker.onmessage?.({ data: held[0] });
    expect(terminated).toBe(true);
    expect(await stored).toBe((held[0] as { geometry: unknown }).geometry);
  });
});

// Vector geometry of a drawing as one stored file: gzip-compressed JSON where the platform offers
// compression streams, plain otherwise, under the same name and type; readers accept both.
import { translate } from '../../i18n';
import { languageWorkerName } from '../../i18n/languageRuntime';
import { sha256Hex } from '../bytes';
import { Sha256Stream } from '../sha256Stream';
import {
  decodeEnvelopeBlob,
  GEOMETRY_KIND,
  GEOMETRY_SCHEMA_VERSION,
  type DecodedGeometry,
  type DecodeReply,
} from './geometryProtocol';

export interface EncodedGeometry {
  blob: Blob;
  compressed: boolean;
  rawBytes: number;
  encodedBytes: number;
  /** SHA-256 hex of the uncompressed envelope: equal geometry gives an equal hash, compressed or not. */
  contentHash: string;
}

const envelopeBytes = (entities: ReadonlyArray<unknown>): Uint8Array<ArrayBuffer> =>
  new TextEncoder().encode(JSON.stringify({ schemaVersion: GEOMETRY_SCHEMA_VERSION, kind: GEOMETRY_KIND, entities }));

/** The content hash an encoding of these entities would carry, without compressing them. */
export const geometryContentHash = (entities: ReadonlyArray<unknown>): Promise<string> => sha256Hex(envelopeBytes(entities));

// Encodings made where the entities were made (the import worker), by the list they encode: the
// page then stores or uploads the file without serialising a large plan on its own thread.
// It may still be on its way: null then means it could not be made there.
const madeElsewhere = new WeakMap<ReadonlyArray<unknown>, EncodedGeometry | Promise<EncodedGeometry | null>>();

export function rememberEncodedGeometry(entities: ReadonlyArray<unknown>, encoded: EncodedGeometry | Promise<EncodedGeometry | null>): void {
  madeElsewhere.set(entities, encoded);
}

export async function encodeGeometryEnvelope(entities: ReadonlyArray<unknown>): Promise<EncodedGeometry> {
  const made = await madeElsewhere.get(entities);
  if (made) return made;
  return encodeEnvelopeBytes(envelopeBytes(entities));
}

/**
 * The same encoding from the envelope's JSON text given in pieces (see packedEnvelopeJson): each
 * piece is hashed and compressed as it comes, so the whole text never sits in memory at once.
 */
export async function encodeEnvelopeText(pieces: Iterable<string>): Promise<EncodedGeometry> {
  const encoder = new TextEncoder();
  const hash = new Sha256Stream();
  let rawBytes = 0;
  const encoded = function* () {
    for (const piece of pieces) {
      const bytes = encoder.encode(piece);
      hash.update(bytes);
      rawBytes += bytes.length;
      yield bytes;
    }
  };
  if (typeof CompressionStream === 'undefined') {
    const blob = new Blob([...encoded()], { type: 'application/json' });
    return { blob, compressed: false, rawBytes, encodedBytes: rawBytes, contentHash: hash.hex() };
  }
  const gzip = new CompressionStream('gzip');
  const output = new Response(gzip.readable).blob();
  const writer = gzip.writable.getWriter();
  for (const bytes of encoded()) await writer.write(bytes);
  await writer.close();
  const blob = new Blob([await output], { type: 'application/json' });
  return { blob, compressed: true, rawBytes, encodedBytes: blob.size, contentHash: hash.hex() };
}

async function encodeEnvelopeBytes(raw: Uint8Array<ArrayBuffer>): Promise<EncodedGeometry> {
  const contentHash = await sha256Hex(raw);
  if (typeof CompressionStream !== 'undefined') {
    const stream = new Blob([raw]).stream().pipeThrough(new CompressionStream('gzip'));
    const gzipped = new Uint8Array(await new Response(stream).arrayBuffer());
    return { blob: new Blob([gzipped], { type: 'application/json' }), compressed: true, rawBytes: raw.length, encodedBytes: gzipped.length, contentHash };
  }
  return { blob: new Blob([raw], { type: 'application/json' }), compressed: false, rawBytes: raw.length, encodedBytes: raw.length, contentHash };
}

function checkKind(decoded: DecodedGeometry): DecodedGeometry {
  const kind = decoded.envelope && typeof decoded.envelope === 'object' ? decoded.envelope.kind : undefined;
  if (kind !== GEOMETRY_KIND) {
    throw new Error(translate('Formato asset geometria non riconosciuto (kind: {0}).', [typeof kind === 'string' && kind !== '' ? kind : 'n/d']));
  }
  return decoded;
}

export async function decodeGeometryEnvelope(blob: Blob): Promise<DecodedGeometry> {
  return checkKind(await decodeEnvelopeBlob(blob));
}

export type DecodeWorkerFactory = () => Worker;

const defaultWorker: DecodeWorkerFactory = () =>
  new Worker(new URL('./geometryDecode.worker.ts', import.meta.url), { type: 'module', name: languageWorkerName() });

function decodeInWorker(blob: Blob, createWorker: DecodeWorkerFactory): Promise<DecodedGeometry> {
  return new Promise((resolve, reject) => {
    const worker = createWorker();
    const finish = (settle: () => void) => {
      worker.terminate();
      settle();
    };
    worker.onmessage = (event: MessageEvent<DecodeReply>) => {
      const reply = event.data;
      finish(() => (reply && reply.ok ? resolve(reply) : reject(new Error(reply?.ok === false ? reply.error : 'no reply'))));
    };
    worker.onerror = (event) => finish(() => reject(new Error(event.message || 'worker failed')));
    worker.postMessage({ blob });
  });
}

/** Decodes in a short-lived worker; any failure there decodes on the page instead. */
export async function decodeGeometryEnvelopeOffThread(blob: Blob, createWorker: DecodeWorkerFactory = defaultWorker): Promise<DecodedGeometry & { offMainThread: boolean }> {
  try {
    return { ...checkKind(await decodeInWorker(blob, createWorker)), offMainThread: true };
  } catch {
    return { ...(await decodeGeometryEnvelope(blob)), offMainThread: false };
  }
}

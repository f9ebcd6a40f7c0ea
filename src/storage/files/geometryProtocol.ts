// The stored form of a drawing's vector geometry and the messages of the worker that decodes it.
// Both sides of the worker import this one module, so the page and the worker never disagree.

export const GEOMETRY_KIND = 'quorl-vector-geometry';
export const GEOMETRY_SCHEMA_VERSION = 1;
export const GEOMETRY_FILE_NAME = 'geometry.json.gz';

export interface GeometryEnvelope {
  schemaVersion: number;
  kind: string;
  entities: unknown[];
  [member: string]: unknown;
}

export interface DecodedGeometry {
  envelope: GeometryEnvelope;
  decompressMs: number;
  parseMs: number;
  usedCompression: boolean;
}

export interface DecodeRequest {
  blob: Blob;
}

export type DecodeReply = ({ ok: true } & DecodedGeometry) | { ok: false; error: string };

const now = () => (typeof performance !== 'undefined' ? performance.now() : Date.now());

async function gunzip(bytes: Uint8Array): Promise<string | null> {
  if (typeof DecompressionStream === 'undefined') return null;
  try {
    const stream = new Blob([bytes as Uint8Array<ArrayBuffer>]).stream().pipeThrough(new DecompressionStream('gzip'));
    return await new Response(stream).text();
  } catch {
    return null;
  }
}

/** Reads gzip-compressed or plain envelope bytes; the caller checks the kind. */
export async function decodeEnvelopeBlob(blob: Blob): Promise<DecodedGeometry> {
  const started = now();
  const bytes = new Uint8Array(await blob.arrayBuffer());
  const unzipped = await gunzip(bytes);
  const text = unzipped ?? new TextDecoder().decode(bytes);
  const decoded = now();
  const envelope = JSON.parse(text) as GeometryEnvelope;
  return { envelope, decompressMs: decoded - started, parseMs: now() - decoded, usedCompression: unzipped !== null };
}

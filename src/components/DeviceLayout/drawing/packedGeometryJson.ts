// The geometry file's JSON written straight from packed entities, text equal to
// JSON.stringify of the envelope holding the same entities as objects (keys in the same order).
import { GEOMETRY_KIND, GEOMETRY_SCHEMA_VERSION } from '../../../storage/files/geometryProtocol';
import { KIND, type PackedEntities } from './packedEntities';

const CHUNK_CHARS = 1 << 16;

/** A number as JSON.stringify writes it: non-finite values become null. */
const json = (value: number) => (Number.isFinite(value) ? String(value) : 'null');

/** The envelope's JSON text in pieces of about 64 K characters. */
export function* packedEnvelopeJson(packed: PackedEntities): Generator<string> {
  const { count, kinds, layers, coords, extras } = packed;
  const strings = packed.strings.map((s) => JSON.stringify(s));
  let out = `{"schemaVersion":${GEOMETRY_SCHEMA_VERSION},"kind":${JSON.stringify(GEOMETRY_KIND)},"entities":[`;
  let c = 0;
  let x = 0;
  for (let i = 0; i < count; i += 1) {
    if (i > 0) out += ',';
    const layer = strings[layers[i]];
    switch (kinds[i]) {
      case KIND.line:
        out += `{"kind":"line","layer":${layer},"x1":${json(coords[c])},"y1":${json(coords[c + 1])},"x2":${json(coords[c + 2])},"y2":${json(coords[c + 3])}}`;
        c += 4;
        break;
      case KIND.polyline:
      case KIND.closedPolyline: {
        const n = extras[x++];
        out += `{"kind":"polyline","layer":${layer},"points":[`;
        for (let k = 0; k < n; k += 1, c += 2) out += `${k > 0 ? ',' : ''}{"x":${json(coords[c])},"y":${json(coords[c + 1])}}`;
        out += `],"closed":${kinds[i] === KIND.closedPolyline}}`;
        break;
      }
      case KIND.circle:
        out += `{"kind":"circle","layer":${layer},"cx":${json(coords[c])},"cy":${json(coords[c + 1])},"r":${json(coords[c + 2])}}`;
        c += 3;
        break;
      case KIND.arc:
        out += `{"kind":"arc","layer":${layer},"cx":${json(coords[c])},"cy":${json(coords[c + 1])},"r":${json(coords[c + 2])},"startAngle":${json(coords[c + 3])},"endAngle":${json(coords[c + 4])}}`;
        c += 5;
        break;
      case KIND.text:
        out += `{"kind":"text","layer":${layer},"x":${json(coords[c])},"y":${json(coords[c + 1])},"value":${strings[extras[x++]]},"height":${json(coords[c + 2])},"rotation":${json(coords[c + 3])}}`;
        c += 4;
        break;
      default:
        throw new Error(`packedEnvelopeJson: unknown kind ${kinds[i]}`);
    }
    if (out.length >= CHUNK_CHARS) {
      yield out;
      out = '';
    }
  }
  yield `${out}]}`;
}

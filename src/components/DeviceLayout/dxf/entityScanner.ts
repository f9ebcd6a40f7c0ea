// The entity section read group by group into the fields the flattening uses, with no reader
// objects in between. It reads what the reader's own handlers read, value by value; where an entity
// holds anything whose reading is less plain (a point without its y, an embedded object, a vertex
// count missing), it answers null and the caller hands that entity to the reader itself.
import type { ByteGroups } from './byteGroups';
import type { RawEntity, RawPoint } from './importDxf';

const DEGREES = Math.PI / 180;

/** Codes whose reading may throw or skip other groups in the reader: left to the reader. */
const readerOnly = (code: number) => code === 101 || (code >= 290 && code <= 299) || Number.isNaN(code);

/**
 * Reads a point at a code c as the reader does: c + 10 must follow, c + 20 may. False when the
 * reader would stop with an error, which the reader itself then reports.
 */
function readPoint(groups: ByteGroups, into: RawPoint | null): boolean {
  const code = groups.code;
  if (into) into.x = groups.float();
  groups.next();
  if (groups.code !== code + 10) return false;
  if (into) into.y = groups.float();
  const beforeZ = groups.pos;
  groups.next();
  // The reader's rewind: the group is read again next, and an EOF group stays read.
  if (groups.code !== code + 20) groups.pos = beforeZ;
  return true;
}

type Reader = (groups: ByteGroups, entity: RawEntity) => boolean;

function readLine(groups: ByteGroups, entity: RawEntity): boolean {
  let start: RawPoint | null = null;
  let end: RawPoint | null = null;
  for (;;) {
    groups.next();
    const code = groups.code;
    if (code === 0) break;
    if (code === 10 || code === 11) {
      // The reader puts a 10 point first and an 11 point last; more than one of either reorders.
      if ((code === 10 && start) || (code === 11 && end)) return false;
      const point: RawPoint = {};
      if (!readPoint(groups, point)) return false;
      if (code === 10) start = point;
      else end = point;
    } else if (code === 210) {
      if (!readPoint(groups, null)) return false;
    } else if (code === 8) entity.layer = groups.name();
    else if (readerOnly(code)) return false;
  }
  entity.vertices = start && end ? [start, end] : start ? [start] : end ? [end] : [];
  return true;
}

function readCircleOrArc(groups: ByteGroups, entity: RawEntity): boolean {
  for (;;) {
    groups.next();
    const code = groups.code;
    if (code === 0) return true;
    if (code === 10) {
      const center: RawPoint = {};
      if (!readPoint(groups, center)) return false;
      entity.center = center;
    } else if (code === 40) entity.radius = groups.float();
    else if (code === 50) entity.startAngle = DEGREES * groups.float();
    else if (code === 51) entity.endAngle = DEGREES * groups.float();
    else if (code === 8) entity.layer = groups.name();
    else if (readerOnly(code)) return false;
  }
}

function readText(groups: ByteGroups, entity: RawEntity): boolean {
  const multiline = entity.type === 'MTEXT';
  for (;;) {
    groups.next();
    const code = groups.code;
    if (code === 0) return true;
    if (code === 10) {
      const at: RawPoint = {};
      if (!readPoint(groups, at)) return false;
      if (multiline) entity.position = at;
      else entity.startPoint = at;
    } else if (code === 11) {
      if (!readPoint(groups, null)) return false;
    } else if (code === 40) {
      if (multiline) entity.height = groups.float();
      else entity.textHeight = groups.float();
    } else if (code === 50) entity.rotation = groups.float();
    else if (code === 1) entity.text = multiline && entity.text ? entity.text + groups.text() : groups.text();
    // A long MTEXT comes in pieces of code 3 before its last piece of code 1.
    else if (code === 3 && multiline) entity.text = entity.text ? entity.text + groups.text() : groups.text();
    else if (code === 8) entity.layer = groups.name();
    else if (readerOnly(code)) return false;
  }
}

function readInsert(groups: ByteGroups, entity: RawEntity): boolean {
  for (;;) {
    groups.next();
    const code = groups.code;
    if (code === 0) return true;
    if (code === 10) {
      const at: RawPoint = {};
      if (!readPoint(groups, at)) return false;
      entity.position = at;
    } else if (code === 210) {
      if (!readPoint(groups, null)) return false;
    } else if (code === 2) entity.name = groups.text();
    else if (code === 41) entity.xScale = groups.float();
    else if (code === 42) entity.yScale = groups.float();
    else if (code === 50) entity.rotation = groups.float();
    else if (code === 8) entity.layer = groups.name();
    else if (readerOnly(code)) return false;
  }
}

const VERTEX_CODES = new Set([20, 30, 40, 41, 42]);

function readLwPolyline(groups: ByteGroups, entity: RawEntity): boolean {
  let count = 0;
  groups.next();
  for (;;) {
    const code = groups.code;
    if (code === 0) {
      entity.vertices ??= [];
      return true;
    }
    if (code === 10) {
      // The vertex run: exactly the announced count, each x then its y and widths, then the end.
      if (!(count > 0) || entity.vertices) return false;
      const vertices: RawPoint[] = [];
      while (groups.code === 10) {
        const vertex: RawPoint = { x: groups.float() };
        groups.next();
        for (let code = groups.code; VERTEX_CODES.has(code); code = groups.code) {
          if (code === 20) vertex.y = groups.float();
          groups.next();
        }
        vertices.push(vertex);
      }
      if (vertices.length !== count || groups.code !== 0) return false;
      entity.vertices = vertices;
      continue;
    }
    if (code === 70) entity.shape = (groups.int() & 1) === 1;
    else if (code === 90) count = groups.int();
    else if (code === 8) entity.layer = groups.name();
    else if (readerOnly(code)) return false;
    groups.next();
  }
}

/** A POLYLINE with its VERTEX run and SEQEND; null vertices left for the caller's error. */
function readPolyline(groups: ByteGroups, entity: RawEntity): boolean {
  for (;;) {
    groups.next();
    const code = groups.code;
    if (code === 0) break;
    if (code === 210) {
      if (!readPoint(groups, null)) return false;
    } else if (code === 70) entity.shape = (groups.int() & 1) !== 0;
    else if (code === 8) entity.layer = groups.name();
    else if (readerOnly(code)) return false;
  }
  const vertices: RawPoint[] = [];
  for (;;) {
    // The reader ends the run at an EOF group and then stops on it.
    if (groups.eof) throw groups.endError();
    if (groups.valueIs('SEQEND')) {
      if (!skipToNextEntity(groups)) return false;
      entity.vertices = vertices;
      return true;
    }
    // The reader waits forever for a SEQEND that does not come: say so instead.
    if (!groups.valueIs('VERTEX')) throw new Error(`POLYLINE without SEQEND before ${groups.text()}`);
    const vertex: RawPoint = {};
    for (;;) {
      groups.next();
      const code = groups.code;
      if (code === 0) break;
      if (code === 10) vertex.x = groups.float();
      else if (code === 20) vertex.y = groups.float();
      else if (readerOnly(code)) return false;
    }
    vertices.push(vertex);
  }
}

/** Reads to the next code 0; false where a group there is one the reader may read otherwise. */
function skipToNextEntity(groups: ByteGroups): boolean {
  for (;;) {
    groups.next();
    if (groups.code === 0) return true;
    if (readerOnly(groups.code)) return false;
  }
}

const READERS = new Map<string, Reader>([
  ['LINE', readLine],
  ['CIRCLE', readCircleOrArc],
  ['ARC', readCircleOrArc],
  ['TEXT', readText],
  ['MTEXT', readText],
  ['INSERT', readInsert],
  ['LWPOLYLINE', readLwPolyline],
  ['POLYLINE', readPolyline],
]);

/** Entity kinds the reader knows but the flattening ignores: their reading may still fail, so the reader reads them. */
export const READER_ONLY_KINDS = new Set(['3DFACE', 'ATTDEF', 'DIMENSION', 'ELLIPSE', 'POINT', 'SOLID', 'SPLINE']);

export const hasPlainReader = (kind: string) => READERS.has(kind);

/**
 * Reads the entity whose code 0 group is current, leaving the cursor on the code 0 group after it.
 * Null when the reader must read it; the cursor is then anywhere inside it.
 */
export function scanEntity(groups: ByteGroups, kind: string): RawEntity | null {
  const entity: RawEntity = { type: kind };
  return READERS.get(kind)!(groups, entity) ? entity : null;
}

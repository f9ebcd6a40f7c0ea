// The worker's DXF reader: it walks the text's group pairs once and hands the ENTITIES section to the
// reader a few thousand entities at a time, flattening each piece as it comes, so the whole file is
// never held as the reader's object tree. The small sections (header, tables, blocks) and each
// piece go through the reader itself, so every entity is read by the same code as `parseSync`
// reads it and the result is the same, errors included.
import DxfParser from 'dxf-parser';
import { readFileText } from '../../files/fileService';
import type { VectorImportResult } from '../drawing/normalize';
import { DxfLimitError, dxfLayers, Flattener, type RawDxf, unreadableDxfError } from './importDxf';

/** Groups read per piece: small enough that each piece's objects die young, large enough that the reader's start-up does not show. */
const PIECE_GROUPS = 4_000;

// The reader's entity kinds: a piece may end only before one of these, where every handler stops.
const ENTITY_STARTS = new Set(['3DFACE', 'ARC', 'ATTDEF', 'CIRCLE', 'DIMENSION', 'ELLIPSE', 'INSERT', 'LINE', 'LWPOLYLINE', 'MTEXT', 'POINT', 'POLYLINE', 'SOLID', 'SPLINE', 'TEXT']);

/** Group pairs of the text, read as the reader splits it: lines end at CR LF, CR or LF. */
class GroupCursor {
  /** Start of the next line; past the end once the last line (without a break) was read. */
  pos = 0;
  eof = false;
  code = NaN;
  value = '';
  /** Where the group just read starts. */
  groupStart = 0;
  private nextLf = -1;
  private nextCr = -1;

  constructor(private readonly text: string) {
    this.nextLf = text.indexOf('\n');
    this.nextCr = text.indexOf('\r');
  }

  /** True when two more lines exist, as the reader's scanner counts them. */
  hasNext(): boolean {
    return !this.eof && this.breakAfter(this.pos) >= 0;
  }

  private breakAfter(from: number): number {
    if (this.nextLf !== -1 && this.nextLf < from) this.nextLf = this.text.indexOf('\n', from);
    if (this.nextCr !== -1 && this.nextCr < from) this.nextCr = this.text.indexOf('\r', from);
    if (this.nextLf === -1) return this.nextCr;
    if (this.nextCr === -1) return this.nextLf;
    return Math.min(this.nextLf, this.nextCr);
  }

  /** Reads one line from `pos`; answers its end and moves `pos` past its break. */
  private line(): number {
    const at = this.breakAfter(this.pos);
    if (at < 0) {
      this.pos = this.text.length + 1;
      return this.text.length;
    }
    const crlf = this.text.charCodeAt(at) === 13 && this.text.charCodeAt(at + 1) === 10;
    this.pos = at + (crlf ? 2 : 1);
    return at;
  }

  /** The reader's error at the end of the lines, naming the line it stopped on. */
  private endError(): Error {
    if (this.eof) return new Error("Cannot call 'next' after EOF group has been read");
    const rest = this.pos <= this.text.length ? this.text.slice(this.pos, this.breakAfter(this.pos) < 0 ? undefined : this.breakAfter(this.pos)) : undefined;
    return new Error('Unexpected end of input: EOF group not read before end of file. Ended on code ' + rest);
  }

  next(): void {
    if (!this.hasNext()) throw this.endError();
    this.groupStart = this.pos;
    const codeStart = this.pos;
    const codeEnd = this.line();
    this.code = parseInt(this.text.slice(codeStart, codeEnd));
    const valueStart = this.pos;
    const valueEnd = this.line();
    // Only the values that steer the walk are needed as text; the reader parses the rest itself.
    this.value = this.code === 0 || this.code === 2 ? this.text.slice(valueStart, valueEnd).trim() : '';
    if (this.code === 0 && this.value === 'EOF') this.eof = true;
  }

  is(code: number, value: string) {
    return this.code === code && this.value === value;
  }
}

interface SectionReader {
  /** The reader's result for a text holding only this section. */
  read(name: string, body: string, closed: boolean): RawDxf;
}

function sectionReader(): SectionReader {
  const parser = new DxfParser();
  return {
    read(name, body, closed) {
      const text = `0\nSECTION\n2\n${name}\n${body}${closed ? '0\nEOF\n' : ''}`;
      return parser.parseSync(text) as unknown as RawDxf;
    },
  };
}

/** Thrown to leave the walk for the whole-file reading when the sections come in an order it does not stream. */
class NotStreamable extends Error {}

function streamText(text: string, maxUnits: number): { flattener: Flattener; dxf: RawDxf } {
  const cursor = new GroupCursor(text);
  const reader = sectionReader();
  const dxf: RawDxf = {};
  let flattener: Flattener | null = null;
  let overBudget = false;
  let entitiesSeen = false;

  const flattenPiece = (entities: RawDxf['entities']) => {
    if (!flattener || overBudget) return;
    try {
      for (const entity of entities ?? []) flattener.convert(entity, null, null, false);
    } catch (error) {
      // The whole-file reading fails on a broken file before it flattens: read on, then tell which.
      if (!(error instanceof DxfLimitError)) throw error;
      overBudget = true;
    }
  };

  /** Reads from the cursor to the section's end (ENDSEC or EOF, included) through the reader. */
  const readSmallSection = (name: string): RawDxf => {
    const start = cursor.pos;
    for (;;) {
      if (!cursor.hasNext()) return reader.read(name, text.slice(start), false);
      cursor.next();
      if (cursor.code === 0 && (cursor.value === 'ENDSEC' || cursor.value === 'EOF')) break;
    }
    return reader.read(name, text.slice(start, cursor.pos), cursor.value === 'ENDSEC');
  };

  const streamEntities = () => {
    if (entitiesSeen) throw new NotStreamable();
    entitiesSeen = true;
    flattener = new Flattener(dxf, maxUnits);
    let pieceStart = cursor.pos;
    let groups = 0;
    let insidePolyline = false;
    const readPiece = (end: number) => {
      if (end > pieceStart) flattenPiece(reader.read('ENTITIES', text.slice(pieceStart, end) + '0\nENDSEC\n', true).entities);
      pieceStart = end;
      groups = 0;
    };
    for (;;) {
      cursor.next();
      groups += 1;
      if (cursor.code !== 0) continue;
      const kind = cursor.value;
      if (insidePolyline) {
        if (kind === 'SEQEND') insidePolyline = false;
        // The reader waits forever for a SEQEND that does not come: say so instead.
        else if (kind !== 'VERTEX') throw new Error(`POLYLINE without SEQEND before ${kind}`);
        continue;
      }
      if (kind === 'ENDSEC') {
        readPiece(cursor.groupStart);
        return;
      }
      // The reader stops with its own error at an EOF group inside the section.
      if (kind === 'EOF') throw new Error("Cannot call 'next' after EOF group has been read");
      if (ENTITY_STARTS.has(kind) && groups >= PIECE_GROUPS) readPiece(cursor.groupStart);
      if (kind === 'POLYLINE') insidePolyline = true;
    }
  };

  if (!cursor.hasNext()) throw new Error('Empty file');
  cursor.next();
  while (!cursor.eof) {
    if (!cursor.is(0, 'SECTION')) {
      cursor.next();
      continue;
    }
    cursor.next();
    if (cursor.code !== 2) {
      cursor.next();
      continue;
    }
    const name = cursor.value;
    if (name === 'HEADER') {
      // Read for its errors only: the flattening uses nothing of the header.
      readSmallSection(name);
    } else if (name === 'TABLES') {
      dxf.tables = readSmallSection(name).tables;
    } else if (name === 'BLOCKS') {
      // Entities already flattened would have been expanded with other blocks.
      if (entitiesSeen) throw new NotStreamable();
      dxf.blocks = readSmallSection(name).blocks;
    } else if (name === 'ENTITIES') {
      streamEntities();
    } else {
      continue;
    }
    if (!cursor.eof) cursor.next();
  }
  if (overBudget) throw new DxfLimitError();
  return { flattener: flattener ?? new Flattener(dxf, maxUnits), dxf };
}

/**
 * Reads and flattens a DXF text in one pass; the result equals `flattenDxf(parseDxfText(...))`.
 * Files whose sections come in an unusual order (entities before blocks, two entity sections) are
 * read whole, as the reader would.
 */
export function streamDxf(text: string, fileName: string, options: { maxUnits?: number } = {}): VectorImportResult {
  const maxUnits = options.maxUnits ?? Infinity;
  let read: { flattener: Flattener; dxf: RawDxf };
  try {
    read = streamText(text, maxUnits);
  } catch (error) {
    if (error instanceof DxfLimitError) throw error;
    if (error instanceof NotStreamable) return wholeFile(text, fileName, maxUnits);
    throw unreadableDxfError(fileName, error);
  }
  const { flattener, dxf } = read;
  return { sourceType: 'dxf', vectorEntities: flattener.entities, layers: dxfLayers(dxf), fileName, unsupportedCount: flattener.unsupportedCount };
}

function wholeFile(text: string, fileName: string, maxUnits: number): VectorImportResult {
  let dxf: RawDxf;
  try {
    dxf = new DxfParser().parseSync(text) as unknown as RawDxf;
  } catch (error) {
    throw unreadableDxfError(fileName, error);
  }
  const flattener = new Flattener(dxf, maxUnits);
  for (const entity of dxf.entities ?? []) flattener.convert(entity, null, null, false);
  return { sourceType: 'dxf', vectorEntities: flattener.entities, layers: dxfLayers(dxf), fileName, unsupportedCount: flattener.unsupportedCount };
}

/** The import worker's reading of a picked or dropped file. */
export async function importDxfStreamed(file: Blob & { name: string }, options: { maxUnits?: number } = {}): Promise<VectorImportResult> {
  return streamDxf(await readFileText(file), file.name, options);
}

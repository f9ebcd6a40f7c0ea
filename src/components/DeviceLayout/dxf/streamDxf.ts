// The worker's DXF reader: it walks the file's bytes once, reads the entity section group by group
// straight into the flattening, and builds none of the reader's objects for the entities it knows.
// The small sections (header, tables, blocks) and any entity whose groups are less plain go through
// the reader itself, so the result is that of `parseSync` plus the flattening, errors included.
import DxfParser from 'dxf-parser';
import { readFileBytes } from '../../files/fileService';
import type { DrawingLayer } from '../drawing/model';
import type { VectorImportResult } from '../drawing/normalize';
import { ByteGroups, decodeBytes } from './byteGroups';
import { hasPlainReader, READER_ONLY_KINDS, scanEntity } from './entityScanner';
import { DxfLimitError, dxfLayers, EntityList, type EntitySink, Flattener, type RawDxf, type RawEntity, unreadableDxfError } from './importDxf';

/** Entities handed to the reader together are read once their text reaches this size. */
const MAX_PIECE_BYTES = 1 << 20;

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

export interface FlattenedDxf<Sink extends EntitySink> {
  sink: Sink;
  layers: DrawingLayer[];
  unsupportedCount: number;
}

const BOM = [0xef, 0xbb, 0xbf];
const startsWithBom = (bytes: Uint8Array) => bytes.length >= 3 && BOM.every((b, i) => bytes[i] === b);

function streamBytes<Sink extends EntitySink>(bytes: Uint8Array, maxUnits: number, sink: Sink): FlattenedDxf<Sink> {
  const groups = new ByteGroups(bytes, startsWithBom(bytes) ? 3 : 0);
  const reader = sectionReader();
  const dxf: RawDxf = {};
  let flattener: Flattener<Sink> | null = null;
  let overBudget = false;
  let entitiesSeen = false;

  const flatten = (entity: RawEntity) => {
    if (!flattener || overBudget) return;
    try {
      flattener.convert(entity, null, null, false);
    } catch (error) {
      // The whole-file reading fails on a broken file before it flattens: read on, then tell which.
      if (!(error instanceof DxfLimitError)) throw error;
      overBudget = true;
    }
  };

  /** Reads from the cursor to the section's end (ENDSEC or EOF, included) through the reader. */
  const readSmallSection = (name: string): RawDxf => {
    const start = groups.pos;
    for (;;) {
      if (!groups.hasNext()) return reader.read(name, decodeBytes(bytes, start, bytes.length), false);
      groups.next();
      if (groups.code === 0 && (groups.valueIs('ENDSEC') || groups.valueIs('EOF'))) break;
    }
    return reader.read(name, decodeBytes(bytes, start, Math.min(groups.pos, bytes.length)), groups.valueIs('ENDSEC'));
  };

  const streamEntities = () => {
    if (entitiesSeen) throw new NotStreamable();
    entitiesSeen = true;
    flattener = new Flattener(dxf, maxUnits, sink);
    // Entities left to the reader, gathered while they follow one another: [pieceStart, pieceEnd).
    let pieceStart = -1;
    let pieceEnd = -1;
    const readPiece = () => {
      if (pieceStart < 0) return;
      const piece = reader.read('ENTITIES', decodeBytes(bytes, pieceStart, pieceEnd) + '0\nENDSEC\n', true);
      pieceStart = -1;
      for (const entity of piece.entities ?? []) flatten(entity);
    };
    const leaveToReader = (start: number, end: number) => {
      if (pieceStart < 0) pieceStart = start;
      pieceEnd = end;
      if (pieceEnd - pieceStart >= MAX_PIECE_BYTES) readPiece();
    };

    try {
      scanSection(readPiece, leaveToReader);
    } catch (error) {
      // An entity before, left to the reader, may hold the error the reader meets first.
      readPiece();
      throw error;
    }
    readPiece();
  };

  /** Walks the entity section: plain entities flattened at once, the others gathered for the reader in file order. */
  const scanSection = (readPiece: () => void, leaveToReader: (start: number, end: number) => void) => {
    groups.next();
    for (;;) {
      if (groups.code !== 0) {
        groups.next();
        continue;
      }
      if (groups.valueIs('ENDSEC')) break;
      // The reader stops with its own error at an EOF group inside the section.
      if (groups.eof) {
        readPiece();
        throw groups.endError();
      }
      const kind = groups.text();
      const start = groups.groupStart;
      if (hasPlainReader(kind)) {
        const entity = scanEntity(groups, kind);
        if (entity) {
          readPiece();
          flatten(entity);
          continue;
        }
        groups.pos = start;
        groups.eof = false;
        groups.next();
        skipEntity(groups, kind === 'POLYLINE');
        leaveToReader(start, groups.groupStart);
      } else if (READER_ONLY_KINDS.has(kind)) {
        skipEntity(groups, false);
        leaveToReader(start, groups.groupStart);
      } else {
        // Kinds the reader has no handler for: it skips their groups, as here.
        groups.next();
      }
    }
  };

  if (!groups.hasNext()) throw new Error('Empty file');
  groups.next();
  while (!groups.eof) {
    if (!groups.is(0, 'SECTION')) {
      groups.next();
      continue;
    }
    groups.next();
    if (groups.code !== 2) {
      groups.next();
      continue;
    }
    const name = groups.text();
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
    if (!groups.eof) groups.next();
  }
  if (overBudget) throw new DxfLimitError();
  const used = flattener ?? new Flattener(dxf, maxUnits, sink);
  return { sink, layers: dxfLayers(dxf), unsupportedCount: used.unsupportedCount };
}

/** Moves past the current entity to the next code 0 group that starts another; a POLYLINE takes its VERTEX run and SEQEND along. */
function skipEntity(groups: ByteGroups, polyline: boolean) {
  let insidePolyline = polyline;
  for (;;) {
    groups.next();
    if (groups.code !== 0) continue;
    if (!insidePolyline || groups.eof) return;
    if (groups.valueIs('SEQEND')) insidePolyline = false;
    // The reader waits forever for a SEQEND that does not come: say so instead.
    else if (!groups.valueIs('VERTEX')) throw new Error(`POLYLINE without SEQEND before ${groups.text()}`);
  }
}

/**
 * Reads and flattens a DXF file's bytes in one pass into `createSink()`'s sink; the entities equal
 * `flattenDxf(parseDxfText(...))`'s. Files whose sections come in an unusual order (entities
 * before blocks, two entity sections) are read whole, as the reader would.
 */
export function flattenDxfBytes<Sink extends EntitySink>(bytes: Uint8Array, fileName: string, createSink: () => Sink, options: { maxUnits?: number } = {}): FlattenedDxf<Sink> {
  const maxUnits = options.maxUnits ?? Infinity;
  try {
    return streamBytes(bytes, maxUnits, createSink());
  } catch (error) {
    if (error instanceof DxfLimitError) throw error;
    if (error instanceof NotStreamable) return wholeFile(new TextDecoder().decode(bytes), fileName, maxUnits, createSink());
    throw unreadableDxfError(fileName, error);
  }
}

function wholeFile<Sink extends EntitySink>(text: string, fileName: string, maxUnits: number, sink: Sink): FlattenedDxf<Sink> {
  let dxf: RawDxf;
  try {
    dxf = new DxfParser().parseSync(text) as unknown as RawDxf;
  } catch (error) {
    throw unreadableDxfError(fileName, error);
  }
  const flattener = new Flattener(dxf, maxUnits, sink);
  for (const entity of dxf.entities ?? []) flattener.convert(entity, null, null, false);
  return { sink, layers: dxfLayers(dxf), unsupportedCount: flattener.unsupportedCount };
}

/** The streamed reading of a text, as objects: what the differential tests hold against the whole-file reading. */
export function streamDxf(text: string, fileName: string, options: { maxUnits?: number } = {}): VectorImportResult {
  const { sink, layers, unsupportedCount } = flattenDxfBytes(new TextEncoder().encode(text), fileName, () => new EntityList(), options);
  return { sourceType: 'dxf', vectorEntities: sink.entities, layers, fileName, unsupportedCount };
}

/** The import worker's reading of a picked or dropped file. */
export async function readDxfFile<Sink extends EntitySink>(file: Blob & { name: string }, createSink: () => Sink, options: { maxUnits?: number } = {}): Promise<FlattenedDxf<Sink>> {
  return flattenDxfBytes(await readFileBytes(file), file.name, createSink, options);
}

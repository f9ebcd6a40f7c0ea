// @vitest-environment node
import { readFileSync } from 'node:fs';
import { describe, expect, it } from 'vitest';
import { block, dxfText, groups, type Groups, insert, joinLines, lineGroups, section } from './dxfTestFiles';
import { normalizeImportResult } from '../drawing/normalize';
import { packEntities, unpackEntities } from '../drawing/packedEntities';
import type { DxfImportReply } from './dxfImportProtocol';
import { createDxfImportHandler } from './dxfImportWorkerMain';
import { flattenDxf, parseDxfText } from './importDxf';
import { streamDxf } from './streamDxf';
import { encodeGeometryEnvelope } from '../../../storage/files/geometryEnvelope';

/** What the whole-file reading gives: the flattened drawing, or the error it stops with. */
function outcome(read: () => unknown) {
  try {
    return { result: read() };
  } catch (error) {
    return { error: `${(error as Error).name}: ${(error as Error).message}` };
  }
}
const reference = (text: string, maxUnits?: number) => outcome(() => flattenDxf(parseDxfText(text, 'x.dxf'), 'x.dxf', { maxUnits }));
const streamed = (text: string, maxUnits?: number) => outcome(() => streamDxf(text, 'x.dxf', { maxUnits }));

/** A small seeded generator, so a failing file can be written again from its seed. */
function random(seed: number) {
  let state = seed >>> 0;
  const next = () => {
    state = (state + 0x6d2b79f5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
  return {
    next,
    int: (n: number) => Math.floor(next() * n),
    coord: () => Number(((next() - 0.5) * 20000).toFixed(next() < 0.3 ? 0 : 4)),
    pick: <T,>(list: readonly T[]) => list[Math.floor(next() * list.length)],
  };
}

const LAYERS = ['0', 'MURI', 'PORTE', 'TESTI', 'ARREDI', 'Quote è'];

/** A plan as CAD programs write it: handles, subclass markers, codes padded, every kind the flattening reads. */
function randomDxf(seed: number, entityCount: number): string {
  const rnd = random(seed);
  const head = (type: string, layer = rnd.pick(LAYERS)): Groups => [[0, type], [5, (0x100 + rnd.int(1e6)).toString(16)], [330, '1F'], [100, 'AcDbEntity'], [8, layer]];
  const point = (code: number): Groups => [[code, rnd.coord()], [code + 10, rnd.coord()], [code + 20, 0]];
  const entity = (inBlock: boolean, blockNames: string[]): string => {
    const kind = rnd.pick(['LINE', 'LWPOLYLINE', 'POLYLINE', 'CIRCLE', 'ARC', 'TEXT', 'MTEXT', 'INSERT', 'HATCH', 'POINT']);
    switch (kind) {
      case 'LINE':
        return groups([...head(kind, inBlock && rnd.next() < 0.5 ? '' : undefined), [100, 'AcDbLine'], ...point(10), ...point(11)]);
      case 'LWPOLYLINE': {
        const n = 1 + rnd.int(6);
        const vertices: Groups = Array.from({ length: n }, (): Groups => [[10, rnd.coord()], [20, rnd.coord()], ...(rnd.next() < 0.2 ? ([[42, 0.5]] as Groups) : [])]).flat();
        return groups([...head(kind), [100, 'AcDbPolyline'], [90, n], [70, rnd.int(2) ? 1 : 128], [43, 0], ...vertices]);
      }
      case 'POLYLINE': {
        const vertices = Array.from({ length: rnd.int(5) }, () => groups([[0, 'VERTEX'], [8, '0'], [100, 'AcDbVertex'], ...point(10), [70, 32]]));
        return joinLines(groups([...head(kind), [66, 1], [10, 0], [20, 0], [30, 0], [70, rnd.int(2) * 9]]), ...vertices, groups([[0, 'SEQEND'], [8, '0']]));
      }
      case 'CIRCLE':
        return groups([...head(kind), [100, 'AcDbCircle'], ...point(10), [40, Math.abs(rnd.coord()) / 10]]);
      case 'ARC':
        return groups([...head(kind), [100, 'AcDbCircle'], ...point(10), [40, Math.abs(rnd.coord()) / 10], [100, 'AcDbArc'], [50, rnd.int(360)], [51, rnd.int(360)]]);
      case 'TEXT':
        return groups([...head(kind), [100, 'AcDbText'], ...point(10), [40, rnd.int(3) ? rnd.int(500) / 10 : 0], [1, rnd.pick(['Ingresso', 'Sala è più', '  spazi  ', 'A'])], ...(rnd.int(2) ? ([[50, rnd.int(360)]] as Groups) : [])]);
      case 'MTEXT':
        return groups([...head(kind), [100, 'AcDbMText'], ...point(10), [40, 2.5], [71, 1], [3, 'prima parte '], [1, 'Quadro\\Pelettrico'], [50, rnd.int(90)]]);
      case 'INSERT': {
        const scale = rnd.pick([[1, 1], [2, 2], [-1, 1], [1, -1], [2, 0.5], [-3, -3]]);
        const extra: Groups = rnd.next() < 0.3 ? [] : [[41, scale[0]], [42, scale[1]], [43, 1], [50, rnd.int(360)]];
        return groups([...head(kind), [100, 'AcDbBlockReference'], [2, rnd.next() < 0.05 ? 'MISSING' : rnd.pick(blockNames)], ...point(10), ...extra]);
      }
      case 'HATCH':
        return groups([...head(kind), [100, 'AcDbHatch'], [10, 0], [20, 0], [30, 0], [2, 'SOLID'], [70, 1]]);
      default:
        return groups([...head(kind), [100, 'AcDbPoint'], ...point(10)]);
    }
  };
  const blockNames = ['PORTA', 'SEDIA', 'NIDO', '*U3'];
  const blocks = blockNames.map((name) => block(name, rnd.coord() / 10, rnd.coord() / 10, joinLines(...Array.from({ length: 1 + rnd.int(6) }, () => entity(true, blockNames)))));
  const layers = LAYERS.map((name) => groups([[0, 'LAYER'], [5, '10'], [100, 'AcDbSymbolTableRecord'], [100, 'AcDbLayerTableRecord'], [2, name], [70, 0], [62, rnd.int(4) ? 7 : -7], [6, 'CONTINUOUS']]));
  const header = section('HEADER', groups([[9, '$ACADVER'], [1, 'AC1015'], [9, '$EXTMIN'], [10, 0], [20, 0], [30, 0], [9, '$INSUNITS'], [70, 4]]));
  return [
    header,
    section('CLASSES', ''),
    section('TABLES', joinLines(groups([[0, 'TABLE'], [2, 'LAYER'], [70, LAYERS.length]]), ...layers, '0\nENDTAB')),
    section('BLOCKS', joinLines(...blocks)),
    section('ENTITIES', joinLines(...Array.from({ length: entityCount }, () => entity(false, blockNames)))),
    section('OBJECTS', groups([[0, 'DICTIONARY'], [5, 'C'], [3, 'ACAD_GROUP']])),
    '0\nEOF\n',
  ].join('\n');
}

const simple = dxfText({ layers: [['MURI', true], ['OFF', false]], entities: groups(lineGroups('MURI', 100, 0, 1100, 50)) });
const blocks = [block('DOOR', 10, 10, groups(lineGroups('', 10, 10, 20, 10))), block('NEST', 0, 0, insert('DOOR', 0, 0))].join('\n');
// The plan the page's import test picks and drops.
const pagePlan = [
  '0', 'SECTION', '2', 'TABLES', '0', 'TABLE', '2', 'LAYER', '70', '2',
  '0', 'LAYER', '2', 'MURI', '70', '0', '62', '7', '6', 'CONTINUOUS', '0', 'LAYER', '2', 'PORTE', '70', '0', '62', '1', '6', 'CONTINUOUS',
  '0', 'ENDTAB', '0', 'ENDSEC', '0', 'SECTION', '2', 'BLOCKS',
  '0', 'BLOCK', '8', '0', '2', 'PORTA', '70', '0', '10', '5', '20', '5', '30', '0', '3', 'PORTA',
  '0', 'LINE', '8', '0', '10', '5', '20', '5', '30', '0', '11', '15', '21', '5', '31', '0', '0', 'ENDBLK', '8', '0', '0', 'ENDSEC',
  '0', 'SECTION', '2', 'ENTITIES',
  '0', 'LINE', '8', 'MURI', '10', '0', '20', '0', '30', '0', '11', '1000', '21', '0', '31', '0',
  '0', 'CIRCLE', '8', 'MURI', '10', '500', '20', '300', '30', '0', '40', '50',
  '0', 'ARC', '8', 'PORTE', '10', '200', '20', '0', '30', '0', '40', '80', '50', '0', '51', '90',
  '0', 'TEXT', '8', 'MURI', '10', '400', '20', '500', '30', '0', '40', '25', '1', 'Ufficio',
  '0', 'INSERT', '8', 'PORTE', '2', 'PORTA', '10', '100', '20', '100', '30', '0', '0', 'ENDSEC', '0', 'EOF',
].join('\n');

const fixtures: Array<[string, string]> = [
  ['the page test plan', pagePlan],
  ['the one-line file', simple],
  ['CR LF and UTF-8', dxfText({ layers: [['T', true]], entities: groups([[0, 'TEXT'], [8, 'T'], [10, 1], [20, 2], [30, 0], [40, 3], [1, 'Perché è così'], [50, 30]]) }, '\r\n')],
  ['lone CR line ends', simple.replace(/\n/g, '\r')],
  [
    'POLYLINE with its VERTEX run',
    dxfText({
      entities: [groups([[0, 'POLYLINE'], [8, 'P'], [66, 1], [70, 1], [10, 0], [20, 0], [30, 0]]), groups([[0, 'VERTEX'], [8, 'P'], [10, 0], [20, 0], [30, 0]]), groups([[0, 'VERTEX'], [8, 'P'], [10, 5], [20, 5], [30, 0]]), groups([[0, 'SEQEND'], [8, 'P']])].join('\n'),
    }),
  ],
  ['blocks with base point, nested reference', dxfText({ blocks, entities: [insert('DOOR', 100, 0), insert('DOOR', 0, 100, [[41, -1], [50, 30]]), insert('NEST', 0, 0)].join('\n') })],
  ['entities before blocks', [section('ENTITIES', insert('DOOR', 5, 5)), section('BLOCKS', blocks), '0\nEOF'].join('\n')],
  ['two entity sections', [section('BLOCKS', blocks), section('ENTITIES', insert('DOOR', 5, 5)), section('ENTITIES', groups(lineGroups('L', 0, 0, 1, 1))), '0\nEOF'].join('\n')],
  ['codes padded with spaces', simple.replace(/^(\d+)$/gm, (code) => code.padStart(3, ' '))],
  ['empty', ''],
  ['one blank line', '\n'],
  ['truncated', simple.slice(0, 200)],
  ['truncated inside the entities', simple.slice(0, simple.indexOf('1100'))],
  ['no EOF group', simple.replace(/0\nEOF$/, '')],
  ['EOF inside the entities', simple.replace('0\nENDSEC\n0\nEOF', '0\nEOF')],
  ['a point without its y', dxfText({ entities: groups([[0, 'CIRCLE'], [8, 'C'], [10, 1], [40, 2]]) })],
  ['a LWPOLYLINE counting no vertices', dxfText({ entities: groups([[0, 'LWPOLYLINE'], [8, 'P'], [90, 0], [10, 1], [20, 1]]) })],
];

describe('the streamed DXF reader against parseSync plus the flattening', () => {
  it.each(fixtures)('gives the same drawing or the same error: %s', (_name, text) => {
    expect(streamed(text)).toEqual(reference(text));
  });

  it.each([1, 2, 3, 4])('gives the same drawing for the seeded plan %i, read across many pieces', (seed) => {
    const text = randomDxf(seed, 9000);
    const expected = reference(text);
    expect(expected.result).toBeDefined();
    expect(streamed(text)).toEqual(expected);
    expect(streamed(text.replace(/\n/g, '\r\n'))).toEqual(reference(text.replace(/\n/g, '\r\n')));
  });

  it('stops at the same work budget as the whole-file reading', () => {
    const text = randomDxf(7, 3000);
    for (const maxUnits of [0, 1, 500, 4000, 4500, 5000, 6000, 1e9]) expect(streamed(text, maxUnits)).toEqual(reference(text, maxUnits));
    // Past the budget early and broken later: the broken file is what the whole-file reading reports.
    const broken = text.slice(0, Math.floor(text.length * 0.8));
    expect(streamed(broken, 10)).toEqual(reference(broken, 10));
    expect(streamed(broken, 10).error).toMatch(/Impossibile leggere/);
  });

  it('says a POLYLINE never closed by SEQEND cannot be read, where the reader would wait forever', () => {
    const text = dxfText({ entities: [groups([[0, 'POLYLINE'], [8, 'P'], [66, 1]]), groups([[0, 'VERTEX'], [8, 'P'], [10, 0], [20, 0]]), groups(lineGroups('L', 0, 0, 1, 1))].join('\n') });
    expect(streamed(text).error).toMatch(/Impossibile leggere il file DXF "x.dxf".*POLYLINE without SEQEND/);
  });
});

// Written by ezdxf (fixtures/write_fixtures.py): R12 and R2000 in their code page, R2018 in UTF-8.
const cadFiles = ['r12', 'r2000', 'r2000-crlf', 'r2018'].map((name) => {
  const bytes = readFileSync(new URL(`./fixtures/${name}.dxf`, import.meta.url));
  return { name, bytes, text: new TextDecoder().decode(bytes) };
});

describe('DXF files written by a CAD library', () => {
  it.each(cadFiles)('$name: the streamed reader gives parseSync plus the flattening', ({ text }) => {
    const expected = reference(text);
    expect(expected.result).toMatchObject({ unsupportedCount: 1, layers: expect.arrayContaining([expect.objectContaining({ name: 'SPENTO', visible: false })]) });
    expect(streamed(text)).toEqual(expected);
  });

  it.each(cadFiles)('$name: the import worker answers the same drawing, normalised', async ({ bytes, text }) => {
    const replies: DxfImportReply[] = [];
    await createDxfImportHandler((reply) => replies.push(reply))({ data: { type: 'import', id: 1, file: new File([bytes], 'plan.dxf') } });
    const reply = replies[0];
    if (reply.type !== 'done') throw new Error(reply.type === 'error' ? reply.message : reply.type);
    const expected = normalizeImportResult(flattenDxf(parseDxfText(text, 'plan.dxf'), 'plan.dxf'));
    expect({ ...reply.drawing, vectorEntities: await unpackEntities(reply.packed), id: '' }).toEqual({ ...expected, id: '' });
    // The geometry file written from the packed arrays is the one the page would write from the objects.
    const onPage = await encodeGeometryEnvelope(expected.vectorEntities);
    expect(replies[1]).toMatchObject({ type: 'geometry', geometry: { contentHash: onPage.contentHash, rawBytes: onPage.rawBytes } });
  });

  it('cut anywhere, gives the same drawing or the same error', () => {
    const { text } = cadFiles[3];
    for (const fraction of [0.05, 0.3, 0.5, 0.62, 0.75, 0.9, 0.99]) {
      const cut = text.slice(0, Math.floor(text.length * fraction));
      expect(streamed(cut)).toEqual(reference(cut));
    }
    const entitiesAt = text.indexOf('ENTITIES');
    for (let at = entitiesAt; at < text.indexOf('ENDSEC', entitiesAt); at += 97) {
      const cut = text.slice(0, at);
      expect(streamed(cut)).toEqual(reference(cut));
    }
  });
});

describe('the answer of the import worker', () => {
  it('unpacks on the page to parseSync plus the flattening, normalised', async () => {
    const text = randomDxf(11, 4000);
    const replies: DxfImportReply[] = [];
    await createDxfImportHandler((reply) => replies.push(reply))({ data: { type: 'import', id: 1, file: new File([text], 'x.dxf') } });
    const reply = replies[0];
    if (reply.type !== 'done') throw new Error(reply.type === 'error' ? reply.message : reply.type);
    expect(reply.drawing.vectorEntities).toEqual([]);
    const expected = normalizeImportResult(flattenDxf(parseDxfText(text, 'x.dxf'), 'x.dxf'));
    let pauses = 0;
    const vectorEntities = await unpackEntities(reply.packed, async () => void (pauses += 1), 1000);
    expect({ ...reply.drawing, vectorEntities, id: '' }).toEqual({ ...expected, id: '' });
    expect(pauses).toBe(Math.ceil(expected.vectorEntities.length / 1000) - 1);
  });

  it('keeps every value through the packed form: negative zero, shared strings, empty polylines', async () => {
    const entities = [
      { kind: 'line', layer: 'A', x1: -0, y1: 1.5, x2: Number.MAX_VALUE, y2: -1e-300 },
      { kind: 'polyline', layer: 'B', points: [], closed: true },
      { kind: 'polyline', layer: 'A', points: [{ x: 1, y: -0 }, { x: 2, y: 3 }], closed: false },
      { kind: 'text', layer: 'A', x: 0, y: 0, value: 'A', height: 2.5, rotation: -0 },
      { kind: 'circle', layer: '', cx: 1, cy: 2, r: 3 },
      { kind: 'arc', layer: 'B', cx: 1, cy: 2, r: 3, startAngle: -Math.PI, endAngle: 0 },
      { kind: 'text', layer: 'B', x: 1, y: 1, value: 'Perché', height: 1, rotation: 30 },
    ] as const;
    const packed = packEntities(entities as never);
    expect(packed.strings).toEqual(['A', 'B', '', 'Perché']);
    expect(await unpackEntities(structuredClone(packed))).toEqual(entities);
  });
});

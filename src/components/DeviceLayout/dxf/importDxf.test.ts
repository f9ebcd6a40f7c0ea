import { describe, expect, it } from 'vitest';
import type { ArcEntity, PolylineEntity } from '../drawing/model';
import type { DxfImportReply, DxfImportRequest } from './dxfImportProtocol';
import { createDxfImportHandler } from './dxfImportWorkerMain';
import { DxfLimitError, flattenDxf, ImportCancelledError, importDxf, parseDxfText, type RawDxf } from './importDxf';
import { importDxfFile } from './importDxfFile';
import { unpackEntities } from '../drawing/packedEntities';

import { block, dxfText, groups, insert, lineGroups } from './dxfTestFiles';

const flatten = (text: string, maxUnits?: number) => flattenDxf(parseDxfText(text, 'x.dxf'), 'x.dxf', { maxUnits });

describe('DXF flattening', () => {
  it('flips y, so an arc from 0° to 90° runs from −π/2 to 0 about the mirrored centre', () => {
    const { vectorEntities } = flatten(dxfText({ entities: groups([[0, 'ARC'], [8, 'A'], [10, 3], [20, 4], [30, 0], [40, 2], [50, 0], [51, 90]]) }));
    const arc = vectorEntities[0] as ArcEntity;
    expect(arc).toMatchObject({ kind: 'arc', layer: 'A', cx: 3, cy: -4, r: 2 });
    expect(arc.startAngle).toBeCloseTo(-Math.PI / 2, 12);
    expect(arc.endAngle).toBeCloseTo(0, 12);
  });

  it('reads CR LF files, UTF-8 texts, POLYLINE vertices and the layer table with layers off', () => {
    const entities = [
      groups([[0, 'TEXT'], [8, 'T'], [10, 1], [20, 2], [30, 0], [40, 3], [1, 'Perché è così'], [50, 30]]),
      groups([[0, 'POLYLINE'], [8, 'P'], [66, 1], [70, 1], [10, 0], [20, 0], [30, 0]]),
      groups([[0, 'VERTEX'], [8, 'P'], [10, 0], [20, 0], [30, 0]]),
      groups([[0, 'VERTEX'], [8, 'P'], [10, 5], [20, 0], [30, 0]]),
      groups([[0, 'VERTEX'], [8, 'P'], [10, 5], [20, 5], [30, 0]]),
      groups([[0, 'SEQEND'], [8, 'P']]),
    ].join('\n');
    const result = flatten(dxfText({ layers: [['T', true], ['OFF', false]], entities }, '\r\n'));
    expect(result.layers).toEqual([
      { name: 'T', visible: true, color: '#38bdf8' },
      { name: 'OFF', visible: false, color: '#f472b6' },
    ]);
    expect(result.vectorEntities[0]).toEqual({ kind: 'text', layer: 'T', x: 1, y: -2, value: 'Perché è così', height: 3, rotation: -30 });
    expect(result.vectorEntities[1]).toEqual({ kind: 'polyline', layer: 'P', closed: true, points: [{ x: 0, y: -0 }, { x: 5, y: -0 }, { x: 5, y: -5 }] });
  });

  it('expands a block at each reference with its base point removed; a reference inside a block is counted, not drawn', () => {
    const blocks = [block('DOOR', 10, 10, groups(lineGroups('', 10, 10, 20, 10))), block('NEST', 0, 0, insert('DOOR', 0, 0))].join('\n');
    const result = flatten(dxfText({ blocks, entities: [insert('DOOR', 100, 0), insert('DOOR', 0, 100), insert('NEST', 0, 0)].join('\n') }));
    expect(result.vectorEntities).toEqual([
      { kind: 'line', layer: 'REF', x1: 100, y1: -0, x2: 110, y2: -0 },
      { kind: 'line', layer: 'REF', x1: 0, y1: -100, x2: 10, y2: -100 },
    ]);
    expect(result.unsupportedCount).toBe(1);
  });

  it('scales and rotates block content: radius by |sx|, angles and texts turned with the reference', () => {
    const body = [
      groups([[0, 'CIRCLE'], [8, 'C'], [10, 1], [20, 0], [30, 0], [40, 1]]),
      groups([[0, 'ARC'], [8, 'C'], [10, 0], [20, 0], [30, 0], [40, 1], [50, 0], [51, 90]]),
      groups([[0, 'TEXT'], [8, 'C'], [10, 0], [20, 0], [30, 0], [40, 2], [1, 'x'], [50, 0]]),
    ].join('\n');
    const uniform = flatten(dxfText({ blocks: block('B', 0, 0, body), entities: insert('B', 0, 0, [[41, 2], [42, 2], [50, 90]]) })).vectorEntities;
    expect(uniform[0]).toMatchObject({ kind: 'circle', r: 2 });
    expect((uniform[0] as { cx: number }).cx).toBeCloseTo(0, 9);
    expect((uniform[0] as { cy: number }).cy).toBeCloseTo(-2, 9);
    const arc = uniform[1] as ArcEntity;
    expect(arc.r).toBe(2);
    expect(arc.startAngle).toBeCloseTo(-Math.PI, 9);
    expect(arc.endAngle).toBeCloseTo(-Math.PI / 2, 9);
    expect(uniform[2]).toMatchObject({ kind: 'text', height: 4, rotation: -90 });

    const stretched = flatten(dxfText({ blocks: block('B', 0, 0, body), entities: insert('B', 0, 0, [[41, 2], [42, 1]]) })).vectorEntities;
    expect(stretched[0]).toMatchObject({ kind: 'polyline', closed: true });
    expect((stretched[0] as PolylineEntity).points).toHaveLength(32);
    expect((stretched[0] as PolylineEntity).points[0]).toEqual({ x: 4, y: -0 });
  });

  it('stops past the work budget, counting polyline vertices and expanded entities', () => {
    const lines = Array.from({ length: 3 }, (_, i) => groups(lineGroups('L', i, 0, i, 1))).join('\n');
    expect(flatten(dxfText({ entities: lines }), 3).vectorEntities).toHaveLength(3);
    expect(() => flatten(dxfText({ entities: lines }), 2)).toThrow(DxfLimitError);
    const polyline = groups([[0, 'LWPOLYLINE'], [8, 'P'], [90, 3], [70, 0], [10, 0], [20, 0], [10, 1], [20, 0], [10, 1], [20, 1]]);
    expect(flatten(dxfText({ entities: polyline }), 4).vectorEntities).toHaveLength(1);
    expect(() => flatten(dxfText({ entities: polyline }), 3)).toThrow(expect.objectContaining({ name: 'DxfLimitError', code: 'limit_expansion' }));
    const twice = [insert('B', 0, 0), insert('B', 5, 5)].join('\n');
    expect(() => flatten(dxfText({ blocks: block('B', 0, 0, lines), entities: twice }), 5)).toThrow(DxfLimitError);
  });
});

describe('a DXF file becoming a drawing', () => {
  const file = (text: string, name = 'plan.dxf') => new File([text], name);
  const simple = dxfText({ layers: [['MURI', true]], entities: groups(lineGroups('MURI', 100, 0, 1100, 50)) });

  it('is normalised the same through the worker protocol and on the calling thread', async () => {
    const replies: DxfImportReply[] = [];
    const handler = createDxfImportHandler((reply) => replies.push(reply));
    const request: DxfImportRequest = { type: 'import', id: 1, file: file(simple) };
    await handler({ data: request });
    const direct = await importDxfFile(file(simple), { createWorker: null });
    expect(replies.map((r) => r.type)).toEqual(['done', 'geometry']);
    const reply = replies[0];
    if (reply.type !== 'done') throw new Error(reply.type === 'error' ? reply.message : reply.type);
    const vectorEntities = await unpackEntities(reply.packed);
    expect({ ...reply.drawing, vectorEntities, id: '' }).toEqual({ ...direct, id: '' });
    expect([direct.width, direct.height, direct.name, direct.sourceType]).toEqual([1040, 90, 'plan.dxf', 'dxf']);
  });

  it('answers the budget overrun with its code, and the page turns it back into the limit error', async () => {
    const replies: DxfImportReply[] = [];
    await createDxfImportHandler((reply) => replies.push(reply))({ data: { type: 'import', id: 1, file: file(simple), maxUnits: 0 } });
    expect(replies[0]).toMatchObject({ type: 'error', id: 1, code: 'limit_expansion' });

    class FakeWorker {
      onmessage: ((event: MessageEvent) => void) | null = null;
      onerror: ((event: ErrorEvent) => void) | null = null;
      terminated = false;
      postMessage() {
        queueMicrotask(() => this.onmessage?.({ data: replies[0] } as MessageEvent));
      }
      terminate() {
        this.terminated = true;
      }
    }
    const worker = new FakeWorker();
    await expect(importDxfFile(file(simple), { createWorker: () => worker as unknown as Worker })).rejects.toBeInstanceOf(DxfLimitError);
    expect(worker.terminated).toBe(true);
  });

  it('is cancelled by an abort, before or during the import', async () => {
    const aborted = new AbortController();
    aborted.abort();
    await expect(importDxfFile(file(simple), { signal: aborted.signal, createWorker: null })).rejects.toBeInstanceOf(ImportCancelledError);
    const silent = { onmessage: null, onerror: null, postMessage() {}, terminate() {} };
    const later = new AbortController();
    const running = importDxfFile(file(simple), { signal: later.signal, createWorker: () => silent as unknown as Worker });
    later.abort();
    await expect(running).rejects.toBeInstanceOf(ImportCancelledError);
  });

  it.each([
    ['empty', ''],
    ['truncated', dxfText({ entities: groups(lineGroups('L', 0, 0, 1, 1)) }).slice(0, 60)],
  ])('names the file when the reader cannot read it (%s)', async (_name, text) => {
    await expect(importDxf(file(text, 'rotto.dxf'))).rejects.toThrow('Impossibile leggere il file DXF "rotto.dxf".');
  });
});

// The raw reader output is what the flattening is written against; keep the type honest.
export type { RawDxf };

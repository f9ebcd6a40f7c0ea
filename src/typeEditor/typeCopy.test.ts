import { describe, expect, it } from 'vitest';
import type { DeviceType, Port } from '../library/types';
import { checkCopyIntent, copyIntentFor, planTypeCopy, DEFAULT_COPY_GROUPS } from './typeCopy';

const port = (id: string, extra: Partial<Port> = {}): Port => ({ id, label: id.toUpperCase(), type: 'lan', side: 'right', offset: 0.5, ...extra });
const type = (id: string, extra: Partial<DeviceType> = {}): DeviceType => ({ id, name: id, category: 'custom', width: 120, height: 60, color: '#334155', ru: 0, ports: [], ...extra });

const source = type('src', {
  width: 200,
  ru: 1,
  physicalWidthMm: 440,
  physicalHeightMm: 44,
  wattsMax: 30,
  ports: [port('p1', { offset: 0.2 }), port('p2', { offset: 0.4 }), port('p3', { offset: 0.6 }), port('p4', { offset: 0.8, side: 'left' })],
});

describe('copy plan', () => {
  it('adds p3 and p4 into a type holding p1 (identical but for offset) and p2 (different type)', () => {
    const target = type('dst', { ports: [port('p1', { offset: 0.9 }), port('p2', { type: 'hdmi' })] });
    const plan = planTypeCopy(source, target, ['ports']);
    expect(plan.addedIds).toEqual(['p3', 'p4']);
    expect(plan.ports.alreadyPresent.map((p) => p.id)).toEqual(['p1']);
    expect(plan.ports.conflicting.map((p) => p.id)).toEqual(['p2']);
    // Existing ports stay as they were, the new ones are placed among them.
    expect(plan.patch.ports?.slice(0, 2)).toEqual(target.ports);
    expect(plan.patch.ports?.[3]).toMatchObject({ id: 'p4', side: 'left', offset: 0.5 });
    expect(plan.patch.ports?.[2].offset).not.toBe(0.6);
  });

  it('keeps the source offsets when the target has no ports', () => {
    const plan = planTypeCopy(source, type('dst'), ['ports']);
    expect(plan.patch.ports?.map((p) => [p.id, p.offset])).toEqual([['p1', 0.2], ['p2', 0.4], ['p3', 0.6], ['p4', 0.8]]);
  });

  it('skips fields the source lacks, leaves equal ones out and never copies names or colours', () => {
    const target = type('dst', { name: 'Mine', color: '#000000', width: 200, physicalDepthMm: 300 });
    const plan = planTypeCopy({ ...source, color: '#ffffff' }, target, DEFAULT_COPY_GROUPS);
    expect(plan.skipped).toEqual([{ group: 'physical', field: 'physicalDepthMm' }]);
    expect(plan.changes.map((c) => [c.field, c.from, c.to])).toEqual([
      ['ru', 0, 1],
      ['physicalWidthMm', undefined, 440],
      ['physicalHeightMm', undefined, 44],
      ['ports', [], plan.patch.ports],
    ]);
    expect(Object.keys(plan.patch)).toEqual(['ru', 'physicalWidthMm', 'physicalHeightMm', 'ports']);
  });

  it('copies power only when its group is chosen', () => {
    expect(planTypeCopy(source, type('dst'), ['power']).patch).toEqual({ wattsMax: 30 });
  });

  const kit = type('kit', { compositeComponents: [{ role: 'TX', deviceTypeId: 'src' }] });
  it.each([
    ['source-missing', null, type('dst')],
    ['source-missing', type('gone', { unresolved: true }), type('dst')],
    ['target-missing', source, undefined],
    ['same-type', source, source],
    ['source-composite', kit, type('dst')],
    ['target-composite', source, kit],
  ])('is blocked as %s', (reason, from, into) => {
    const plan = planTypeCopy(from, into, DEFAULT_COPY_GROUPS);
    expect(plan.blocked).toBe(reason);
    expect(plan.patch).toEqual({});
  });
});

describe('copy intents', () => {
  const target = type('dst');
  const prepared = () => copyIntentFor(source, planTypeCopy(source, target, ['dimensions', 'physical']), 'user:u1', 'dst');
  const library = (live: Record<string, DeviceType>, scope: string | null = 'user:u1') => ({ scope, live: (id: string) => live[id] ?? null });

  it('remembers the source values of the patched fields', () => {
    expect(prepared()).toEqual({ scope: 'user:u1', sourceId: 'src', targetId: 'dst', sourceFields: { width: 200, physicalWidthMm: 440, physicalHeightMm: 44 } });
  });

  it.each([
    ['unchanged source', library({ src: source, dst: target }), { ok: true }],
    ['another library scope', library({ src: source, dst: target }, 'org:o1'), { ok: false, reason: 'scope-changed' }],
    ['source deleted', library({ dst: target }), { ok: false, reason: 'unavailable' }],
    ['target became a kit', library({ src: source, dst: { ...target, compositeComponents: [{ role: 'A', deviceTypeId: 'x' }] } }), { ok: false, reason: 'unavailable' }],
    ['source width changed', library({ src: { ...source, width: 210 }, dst: target }), { ok: false, reason: 'source-changed' }],
    ['an uncopied source field changed', library({ src: { ...source, wattsMax: 99, name: 'Renamed' }, dst: target }), { ok: true }],
  ])('%s', (_name, lib, expected) => {
    expect(checkCopyIntent(prepared(), lib)).toEqual(expected);
  });

  it('accepts a missing intent', () => {
    expect(checkCopyIntent(null, library({}))).toEqual({ ok: true });
  });
});

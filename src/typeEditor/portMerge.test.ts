import { describe, expect, it } from 'vitest';
import type { Port } from '../library/types';
import { mergePortsThreeWay } from './portMerge';

const port = (id: string, label = id.toUpperCase(), extra: Partial<Port> = {}): Port => ({ id, label, type: 'lan', side: 'right', offset: 0.5, ...extra });
const ids = (result: ReturnType<typeof mergePortsThreeWay>) => ('ports' in result ? result.ports.map((p) => `${p.id}:${p.label}`) : `conflict ${result.conflict}`);
const p = (n: number) => port(`p${n}`);

describe('three-way port merge', () => {
  it.each([
    ['both sides add a port: live order first, then the draft-only ids', [p(1)], [p(1), p(9)], [p(1), p(10)], ['p1:P1', 'p10:P10', 'p9:P9']],
    ['the draft deletes a port the live list kept unchanged', [p(1), p(2)], [p(1)], [p(1), p(2)], ['p1:P1']],
    ['the live list deletes a port the draft did not touch', [p(1), p(3)], [p(1), p(3)], [p(1)], ['p1:P1']],
    ['a port deleted on both sides is not visited', [p(1), p(2)], [p(1)], [p(1)], ['p1:P1']],
    ['only the draft relabels', [p(1)], [port('p1', 'IN')], [p(1)], ['p1:IN']],
    ['only the live list relabels', [p(1)], [p(1)], [port('p1', 'INPUT')], ['p1:INPUT']],
    ['both made the same change', [p(1)], [port('p1', 'IN')], [port('p1', 'IN')], ['p1:IN']],
    ['conflicting labels', [p(1)], [port('p1', 'IN')], [port('p1', 'INPUT')], 'conflict p1'],
    ['the draft changed a port the live list deleted', [p(1), p(2)], [p(1), port('p2', 'X')], [p(1)], 'conflict p2'],
    ['duplicate live ids', [p(1)], [p(1)], [p(1), p(1)], 'conflict ?'],
    ['a port without id in the draft', [p(1)], [p(1), { label: 'X' }], [p(1)], 'conflict ?'],
    ['a live list that is not a list counts as empty', [p(1)], [p(1), p(2)], 'junk', ['p2:P2']],
    ['member order and undefined members do not make a change', [p(1)], [{ offset: 0.5, side: 'right', type: 'lan', label: 'P1', id: 'p1', speed: undefined }], [port('p1', 'INPUT')], ['p1:INPUT']],
  ])('%s', (_name, base, draft, live, expected) => {
    expect(ids(mergePortsThreeWay(base, draft, live))).toEqual(expected);
  });
});

// A brute-force reference over small random edits: the merge must keep every port added on
// either side, never bring back a deleted one, and keep a change made on one side only.
describe('three-way port merge against random edits', () => {
  const rng = (seed: number) => () => {
    seed = (seed * 1103515245 + 12345) % 2147483648;
    return seed / 2147483648;
  };
  type Edit = { list: Port[]; added: Set<string>; removed: Set<string>; changed: Map<string, string> };
  const edit = (base: Port[], random: () => number, side: string): Edit => {
    const added = new Set<string>();
    const removed = new Set<string>();
    const changed = new Map<string, string>();
    const list: Port[] = [];
    for (const item of base) {
      const roll = random();
      if (roll < 0.2) removed.add(item.id);
      else if (roll < 0.4) {
        const label = `${side}-${item.id}`;
        changed.set(item.id, label);
        list.push({ ...item, label });
      } else list.push(item);
    }
    const extra = Math.floor(random() * 3);
    for (let i = 0; i < extra; i += 1) {
      const id = `${side}-new-${i}`;
      added.add(id);
      list.push(port(id));
    }
    return { list, added, removed, changed };
  };

  it('agrees with the reference on 500 random pairs of edits', () => {
    const random = rng(42);
    for (let round = 0; round < 500; round += 1) {
      const base = Array.from({ length: 1 + Math.floor(random() * 6) }, (_, i) => p(i + 1));
      const draft = edit(base, random, 'd');
      const live = edit(base, random, 'l');
      const result = mergePortsThreeWay(base, draft.list, live.list);
      const conflicting = base.some(
        (b) => (draft.changed.has(b.id) && (live.removed.has(b.id) || live.changed.has(b.id))) || (live.changed.has(b.id) && draft.removed.has(b.id)),
      );
      if (conflicting) {
        expect('conflict' in result, `round ${round}`).toBe(true);
        continue;
      }
      if (!('ports' in result)) throw new Error(`unexpected conflict in round ${round}`);
      const merged = new Map(result.ports.map((q) => [q.id, q.label]));
      for (const id of [...draft.added, ...live.added]) expect(merged.has(id)).toBe(true);
      for (const id of [...draft.removed, ...live.removed]) expect(merged.has(id)).toBe(false);
      for (const [id, label] of [...draft.changed, ...live.changed]) expect(merged.get(id)).toBe(label);
      for (const b of base) {
        const untouched = ![draft, live].some((e) => e.removed.has(b.id) || e.changed.has(b.id));
        if (untouched) expect(merged.get(b.id)).toBe(b.label);
      }
      expect(result.ports).toHaveLength(merged.size);
    }
  });
});

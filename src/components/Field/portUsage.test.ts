import { describe, expect, it } from 'vitest';
import type { Port } from '../../library/types';
import { cable } from '../../project/testFixtures';
import { devicePortUsage } from './portUsage';

const port = (id: string): Port => ({ id, label: id.toUpperCase(), type: 'lan', side: 'left', offset: 0 });

describe('devicePortUsage', () => {
  // Port p1 of "amp" is the origin of A (to s1, branching to s2) and, through B, a branch end.
  const connections = [
    cable('a', ['amp', 'p1'], ['s1', 'in'], { code: 'A', toEndpoints: [{ id: 'br', deviceId: 's2', portId: 'in' }] }),
    cable('b', ['mix', 'out'], ['x', 'in'], { code: 'B', toEndpoints: [{ id: 'br-b', deviceId: 'amp', portId: 'p1' }] }),
    cable('c', ['amp', 'gone'], ['s3', 'in'], { code: 'C' }),
    cable('d', ['amp', null as never], ['s4', 'in'], { code: 'D' }),
  ];

  it('lists every use of a port with the ends at the other side', () => {
    const { rows } = devicePortUsage('amp', [port('p1'), port('p2')], connections);
    expect(rows.map((r) => [r.port.id, r.occupied, r.uses.length])).toEqual([
      ['p1', true, 2],
      ['p2', false, 0],
    ]);
    const [origin, branch] = rows[0].uses;
    expect(origin).toMatchObject({ code: 'A', role: 'source', branchKey: null });
    expect(origin.remotes).toEqual([
      { deviceId: 's1', portId: 'in', branch: false },
      { deviceId: 's2', portId: 'in', branch: true },
    ]);
    expect(branch).toMatchObject({ code: 'B', role: 'branch', branchKey: 'br-b' });
    expect(branch.remotes).toEqual([{ deviceId: 'mix', portId: 'out', branch: false }]);
  });

  it('keeps cables on ports the type lost apart and ignores ends without a port', () => {
    const { missing, rows } = devicePortUsage('amp', [port('p1')], connections);
    expect(missing.map((m) => [m.portId, m.uses.map((u) => u.code)])).toEqual([['gone', ['C']]]);
    expect(rows.flatMap((r) => r.uses.map((u) => u.code))).not.toContain('D');
  });

  it('a destination sees only the origin, and a device on both ends of one cable gets both uses', () => {
    const loop = [cable('l', ['sw', 'p1'], ['sw', 'p2'], { code: 'L' })];
    const { rows } = devicePortUsage('sw', [port('p1'), port('p2')], loop);
    expect(rows.map((r) => r.uses.map((u) => [u.role, u.remotes.map((x) => x.portId)]))).toEqual([[['source', ['p2']]], [['destination', ['p1']]]]);
  });
});

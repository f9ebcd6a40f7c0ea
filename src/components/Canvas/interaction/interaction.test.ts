import { describe, expect, it, vi } from 'vitest';
import type { Connection } from '../../../project/records';
import { cable as fixtureCable, device as fixtureDevice } from '../../../project/testFixtures';
import { connect, type ConnectDeps } from './connect';
import { distributeOverlaps, overlapGroups, type SpreadItem } from './distributeOverlaps';
import { groupMoves, guestZoneKey, passedDragThreshold } from './dragMath';
import { pickNearestPort } from './hitTest';
import { marqueeSelection } from './marquee';
import { backgroundPointerPolicy, devicePointerPolicy } from './pointerPolicies';
import { routeEdit } from './routeEdit';
import { pickBoundary, snapFraction } from './boundaryPick';

const box = (x1: number, y1: number, x2: number, y2: number) => ({ x1, y1, x2, y2 });
const NO_MODES = { clickConnectMode: false, portEditMode: false, multiSelectMode: false, panMode: false };

describe('drag thresholds', () => {
  it.each([
    [3, 0, false, false],
    [4, 0, false, true],
    [9, 0, true, false],
    [6, 8, true, true],
  ])('a move of (%d, %d) with finger=%s is a drag: %s', (dx, dy, finger, expected) => {
    expect(passedDragThreshold(dx, dy, finger)).toBe(expected);
  });

  it('a dragged group lands displaced, each in its own zone positions', () => {
    expect(groupMoves([{ id: 'a', x: 10, y: 20, zone: null }, { id: 'b', x: 0, y: 0, zone: 'zone-b' }], 5, -5)).toEqual([
      { deviceId: 'a', x: 15, y: 15, zone: null },
      { deviceId: 'b', x: 5, y: -5, zone: 'zone-b' },
    ]);
  });

  it('only a guest of the one filtered zone writes to that zone', () => {
    const guest = fixtureDevice('g', 'speaker-mono', { zone: 'Palco', zoneId: 'z-palco', extraZones: ['z-regia'] });
    expect(guestZoneKey(guest, ['z-regia'])).toBe('z-regia');
    expect(guestZoneKey(guest, ['z-palco'])).toBeNull();
    expect(guestZoneKey(guest, ['z-regia', 'z-palco'])).toBeNull();
  });
});

describe('marquee', () => {
  const devices = [
    { id: 'inside', box: box(10, 10, 30, 30) },
    { id: 'touched', box: box(90, 10, 130, 30) },
    { id: 'dimmed', box: box(40, 10, 60, 30) },
    { id: 'on-edge', box: box(0, 0, 20, 20) },
  ];
  const dimmed = new Set(['dimmed']);

  it('dragged rightwards selects only devices wholly inside (edges count); leftwards also those touched', () => {
    expect(marqueeSelection({ startX: 0, startY: 0, endX: 100, endY: 50 }, devices, dimmed)).toEqual(['inside', 'on-edge']);
    expect(marqueeSelection({ startX: 100, startY: 0, endX: 0, endY: 50 }, devices, dimmed)).toEqual(['inside', 'touched', 'on-edge']);
  });

  it('a rectangle of 4 world units or less selects nothing', () => {
    expect(marqueeSelection({ startX: 10, startY: 10, endX: 14, endY: 13 }, devices, null)).toBeNull();
    expect(marqueeSelection({ startX: 10, startY: 10, endX: 10, endY: 15 }, devices, null)).toEqual([]);
  });
});

describe('pointer policies', () => {
  it('a finger on an unselected device pans, except in the modes that need a press on it', () => {
    expect(devicePointerPolicy('touch', false, NO_MODES)).toBe('select-and-pan');
    expect(devicePointerPolicy('touch', true, NO_MODES)).toBe('armed-drag');
    expect(devicePointerPolicy('mouse', false, NO_MODES)).toBe('armed-drag');
    expect(devicePointerPolicy('touch', false, { ...NO_MODES, clickConnectMode: true })).toBe('armed-drag');
  });

  it('the background pans for fingers and in pan mode, else draws a marquee unless a source is armed', () => {
    expect(backgroundPointerPolicy('mouse', NO_MODES, false)).toEqual({ action: 'marquee' });
    expect(backgroundPointerPolicy('touch', NO_MODES, false)).toEqual({ action: 'pan', clearOnTap: true });
    expect(backgroundPointerPolicy('mouse', { ...NO_MODES, panMode: true }, true)).toEqual({ action: 'pan', clearOnTap: false });
    expect(backgroundPointerPolicy('touch', { ...NO_MODES, multiSelectMode: true }, false)).toEqual({ action: 'marquee' });
    expect(backgroundPointerPolicy('mouse', NO_MODES, true)).toEqual({ action: 'none' });
  });
});

describe('click-to-connect port pick', () => {
  const ports = [
    { port: 'a', x: 0, y: 0 },
    { port: 'b', x: 10, y: 0 },
  ];
  it('takes the nearest port within 14 pixels, but the one under the pointer when at most half a pixel farther', () => {
    expect(pickNearestPort(ports, { x: 4.9, y: 0 }, 'b')).toBe('b');
    expect(pickNearestPort(ports, { x: 4, y: 0 }, 'b')).toBe('a');
    expect(pickNearestPort(ports, { x: 4, y: 0 }, null)).toBe('a');
    expect(pickNearestPort(ports, { x: 30, y: 0 }, null)).toBeNull();
  });
});

describe('connect', () => {
  const existing: Connection[] = [fixtureCable('c1', ['mixer', 'out-1'], ['amp', 'in-l'], { type: 'audio', code: 'AUD-001' })];
  function deps(answer = true): ConnectDeps & { notices: string[] } {
    const notices: string[] = [];
    return {
      notices,
      connections: existing,
      typeLabel: (t) => t.toUpperCase(),
      notice: (m) => notices.push(m),
      ask: vi.fn(async () => answer),
      addConnectionEndpoint: vi.fn(),
      addConnection: vi.fn(() => ({ ok: true })),
    };
  }

  it.each([
    ['the source port itself', { deviceId: 'cam', portId: 'lan', portType: 'lan' }, null],
    ['an incompatible type', { deviceId: 'amp', portId: 'spk-l', portType: 'speaker' }, 'Connessione non valida: LAN non può collegarsi a SPEAKER'],
    ['an occupied target', { deviceId: 'amp', portId: 'in-l', portType: 'lan' }, 'Porta di destinazione già occupata da un altro cavo'],
  ])('refuses %s and makes no cable', async (_, target, message) => {
    const d = deps();
    expect(await connect({ deviceId: 'cam', portId: 'lan', portType: 'lan' }, target, d)).toBe(false);
    expect(d.notices).toEqual(message ? [message] : []);
    expect(d.addConnection).not.toHaveBeenCalled();
  });

  it('from the used start of a cable offers the split; yes adds a branch end, no changes nothing', async () => {
    const yes = deps(true);
    expect(await connect({ deviceId: 'mixer', portId: 'out-1', portType: 'audio' }, { deviceId: 'amp', portId: 'in-r', portType: 'audio' }, yes)).toBe(true);
    expect(yes.ask).toHaveBeenCalledWith('La porta di origine ha già il cavo "AUD-001". Aggiungere questa come seconda destinazione dello stesso cavo (split)?');
    expect(yes.addConnectionEndpoint).toHaveBeenCalledWith('c1', 'amp', 'in-r');
    const no = deps(false);
    expect(await connect({ deviceId: 'mixer', portId: 'out-1', portType: 'audio' }, { deviceId: 'amp', portId: 'in-r', portType: 'audio' }, no)).toBe(false);
    expect(no.addConnectionEndpoint).not.toHaveBeenCalled();
  });

  it('from a port used as the end of a cable refuses', async () => {
    const d = deps();
    expect(await connect({ deviceId: 'amp', portId: 'in-l', portType: 'audio' }, { deviceId: 'mixer', portId: 'out-2', portType: 'audio' }, d)).toBe(false);
    expect(d.notices).toEqual(['Porta di origine già occupata da un altro cavo']);
  });

  it('a refused addition shows its message', async () => {
    const d = { ...deps(), addConnection: vi.fn(() => ({ ok: false, message: 'Codice duplicato' })) };
    expect(await connect({ deviceId: 'cam', portId: 'lan', portType: 'lan' }, { deviceId: 'sw', portId: 'lan-2', portType: 'lan' }, d)).toBe(false);
    expect(d.notices).toEqual(['Codice duplicato']);
  });
});

describe('spreading overlapping devices', () => {
  const item = (id: string, x: number, y: number, w = 80, h = 60): SpreadItem => ({ id, box: box(x, y, x + w, y + h), width: w, height: h });
  const area = (a: SpreadItem['box'], b: SpreadItem['box']) => Math.max(0, Math.min(a.x2, b.x2) - Math.max(a.x1, b.x1)) * Math.max(0, Math.min(a.y2, b.y2) - Math.max(a.y1, b.y1));

  it('touching edges are no overlap; chains join one group, in list order', () => {
    expect(overlapGroups([item('a', 0, 0), item('b', 80, 0)])).toEqual([]);
    expect(overlapGroups([item('a', 0, 0), item('far', 500, 500), item('b', 70, 0), item('c', 140, 0)])).toEqual([[0, 2, 3]]);
  });

  it('leaves no group with a positive-area overlap among its members, whatever the pile', () => {
    for (let seed = 1; seed <= 20; seed += 1) {
      const items = Array.from({ length: 12 }, (_, i) => item(`d${i}`, ((i * 37 * seed) % 90) - 45, ((i * 53 * seed) % 70) - 35, 40 + ((i * seed) % 5) * 20, 30 + ((i + seed) % 4) * 15));
      const groups = overlapGroups(items);
      const { moves } = distributeOverlaps(items);
      const after = (i: number) => {
        const m = moves.find((mv) => mv.id === items[i].id)!;
        return item(items[i].id, m.x, m.y, items[i].width, items[i].height).box;
      };
      for (const group of groups) for (const i of group) for (const j of group) if (i < j) expect(area(after(i), after(j))).toBe(0);
    }
  });

  it('lays a stack of four in a 2 × 2 grid centred on the stack', () => {
    const { moves, groups } = distributeOverlaps([item('a', 0, 0), item('b', 0, 0), item('c', 0, 0), item('d', 0, 0)]);
    expect(groups).toBe(1);
    expect(moves).toEqual([
      { id: 'a', x: -52, y: -42 },
      { id: 'b', x: 52, y: -42 },
      { id: 'c', x: -52, y: 42 },
      { id: 'd', x: 52, y: 42 },
    ]);
  });
});

describe('route edits by double click', () => {
  const route = [
    { x: 0, y: 0 },
    { x: 100, y: 0 },
    { x: 100, y: 100 },
  ];
  it('removes a vertex, never from a two-point route; inserts a point after the nearest run', () => {
    expect(routeEdit(route, { kind: 'vertex-handle', cableId: 'c', index: 1 }, 'c', { x: 0, y: 0 })).toEqual([route[0], route[2]]);
    expect(routeEdit([route[0], route[2]], { kind: 'vertex-handle', cableId: 'c', index: 1 }, 'c', { x: 0, y: 0 })).toBeNull();
    expect(routeEdit(route, { kind: 'cable', cableId: 'c', branchId: null }, 'c', { x: 98, y: 50 })).toEqual([route[0], route[1], { x: 98, y: 50 }, route[2]]);
    expect(routeEdit(route, { kind: 'cable', cableId: 'other', branchId: null }, 'c', { x: 98, y: 50 })).toBeNull();
  });
});

describe('segment boundary pick', () => {
  const cable = fixtureCable('c', ['a', 'p'], ['b', 'q'], { segments: [{ id: 's', startFraction: 0.5, endFraction: 1, overrides: {} }] });
  const renders = [{ connection: cable, points: [{ x: 0, y: 0 }, { x: 1000, y: 0 }], extraPaths: [] }];
  const state = { selection: { kind: 'connection', id: 'c' }, boundaryPickBranchId: null, connections: [cable] };
  const onCable = { kind: 'cable', cableId: 'c', branchId: null } as const;

  it('snaps within 6 units to an existing boundary, and refuses 99.5 % or more and far presses', () => {
    expect(pickBoundary(state, renders, onCable, { x: 505, y: 3 })).toEqual({ kind: 'draft', draft: { cableId: 'c', branchId: null, fraction: 0.5 } });
    expect(pickBoundary(state, renders, onCable, { x: 300, y: 0 })).toEqual({ kind: 'draft', draft: { cableId: 'c', branchId: null, fraction: 0.3 } });
    expect(pickBoundary(state, renders, onCable, { x: 996, y: 0 })).toEqual({ kind: 'refused', message: 'Punto troppo vicino alla fine del cavo.' });
    expect(pickBoundary(state, renders, onCable, { x: 300, y: 20 })).toEqual({ kind: 'refused', message: 'Clic troppo lontano dal cavo selezionato.' });
    expect(pickBoundary(state, renders, { kind: 'cable', cableId: 'c', branchId: 'br' }, { x: 300, y: 0 })).toEqual({
      kind: 'refused',
      message: 'Il cambio tratto si applica solo al percorso principale, non alla diramazione.',
    });
    expect(pickBoundary(state, renders, { kind: 'background' }, { x: 300, y: 0 }).kind).toBe('ignored');
  });

  it('snapping takes the first boundary in reach', () => {
    expect(snapFraction(0.503, [0.5, 0.505], 1000)).toBe(0.5);
    expect(snapFraction(0.52, [0.5], 1000)).toBe(0.52);
  });
});

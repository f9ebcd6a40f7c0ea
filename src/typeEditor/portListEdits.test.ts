import { describe, expect, it } from 'vitest';
import type { Port } from '../library/types';
import { distributeSide, movePortToSide, newPort, offsetFromText, portsBySide, portTypeChoices, setPortField } from './portListEdits';

const port = (id: string, side: string, offset: number, extra: Partial<Port> = {}): Port => ({ id, label: id.toUpperCase(), type: 'lan', side, offset, ...extra });

describe('port list edits', () => {
  it('a new port is a generic right-side port in the widest gap there, labelled after the count', () => {
    const ports = [port('a', 'right', 0.3), port('b', 'left', 0.5)];
    const added = newPort(ports, 1_700_000_000_000, () => 'k3z9');
    expect(added).toEqual({ id: `custom-port-${(1_700_000_000_000).toString(36)}-k3z9`, label: 'P3', type: 'any', side: 'right', offset: (0.3 + 0.92) / 2 });
    expect(newPort([]).id).toMatch(/^custom-port-[0-9a-z]+-[0-9a-z]{4}$/);
  });

  it.each([
    { name: 'top to left gives the middle of the widest gap on the left', from: 'top', to: 'left', others: [port('l1', 'left', 0.3)], offset: (0.3 + 0.92) / 2 },
    { name: 'to an empty side gives its middle', from: 'top', to: 'bottom', others: [port('l1', 'left', 0.3)], offset: 0.5 },
    { name: 'the same side keeps the offset', from: 'top', to: 'top', others: [port('t2', 'top', 0.5)], offset: 0.2 },
  ])('moving a port: $name', ({ from, to, others, offset }) => {
    const moved = movePortToSide([port('m', from, 0.2), ...others], 'm', to).find((p) => p.id === 'm')!;
    expect(moved.side).toBe(to);
    expect(moved.offset).toBeCloseTo(offset, 9);
  });

  it('clearing a choice removes the field; other ports are untouched', () => {
    const ports = [port('a', 'right', 0.5, { speed: '1G', poeClass: 'PoE+' }), port('b', 'right', 0.7, { speed: '10G' })];
    const cleared = setPortField(ports, 'a', 'speed', '');
    expect('speed' in cleared[0]).toBe(false);
    expect(cleared[0].poeClass).toBe('PoE+');
    expect(cleared[1]).toBe(ports[1]);
    expect(setPortField(ports, 'a', 'connector', 'rj45')[0].connector).toBe('rj45');
  });

  it.each([
    ['0.25', 0.25],
    ['0,4', 0.4],
    ['0.333', 0.33],
    ['1.5', 1],
    ['-0.2', 0],
    ['', null],
    ['abc', null],
  ])('a typed offset %j gives %j', (text, expected) => {
    expect(offsetFromText(text)).toBe(expected);
  });

  it('distributing spreads one side evenly and leaves the others', () => {
    const ports = [port('r1', 'right', 0.1), port('l1', 'left', 0.13), port('r2', 'right', 0.15), port('r3', 'right', 0.2)];
    const spread = distributeSide(ports, 'right');
    expect(spread.filter((p) => p.side === 'right').map((p) => p.offset)).toEqual([0.08, 0.5, 0.92]);
    expect(spread[1]).toBe(ports[1]);
  });

  it('groups by side in the order top, right, bottom, left, skipping empty sides', () => {
    const groups = portsBySide([port('l', 'left', 0.5), port('t', 'top', 0.5), port('r', 'right', 0.5), port('t2', 'top', 0.8)]);
    expect(groups.map((g) => [g.side, g.ports.map((p) => p.id)])).toEqual([
      ['top', ['t', 't2']],
      ['right', ['r']],
      ['left', ['l']],
    ]);
  });

  it('offers the port types by the natural order of their short labels', () => {
    const types = ['SDI 12', 'sdi 2', 'AES', 'HDMI'].map((shortLabel, i) => ({ id: `t${i}`, label: shortLabel, shortLabel, connector: '', color: '#000', maxLengthMeters: null }));
    expect(portTypeChoices(types).map((t) => t.shortLabel)).toEqual(['AES', 'HDMI', 'sdi 2', 'SDI 12']);
  });
});

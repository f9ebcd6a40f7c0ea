import { describe, expect, it } from 'vitest';
import type { Rect } from '../../../routing/types';
import { bandZoneContainers, guestZoneGroups, homeZoneFrame, layoutZoneBands, type ZoneContainer } from './zoneContainers';

interface TestDevice {
  id: string;
  x: number;
  y: number;
  home: string;
  guest: boolean;
}

const type = { width: 100, height: 50, ports: [] };
const at = (id: string, x: number, y: number, home = 'zone-b', guest = true): TestDevice => ({ id, x, y, home, guest });
const groups = (devices: TestDevice[]) =>
  guestZoneGroups(
    devices,
    (d) => d.guest,
    () => type,
    (d) => d.home,
    (key) => `Zona ${key}`,
  );
const inside = (outer: Rect, inner: Rect) => inner.x1 >= outer.x1 && inner.y1 >= outer.y1 && inner.x2 <= outer.x2 && inner.y2 <= outer.y2;

describe('guest groups', () => {
  it.each([
    ['90 apart form one group (reach 48 each)', 90, [['g1', 'g2']]],
    ['96 apart still touch', 96, [['g1', 'g2']]],
    ['100 apart form two', 100, [['g1'], ['g2']]],
  ])('two guests of one home zone %s', (_name, gap, expected) => {
    const result = groups([at('g1', 0, 0), at('g2', 100 + gap, 0)]);
    expect(result.map((c) => c.deviceIds)).toEqual(expected);
  });

  it('guests of different home zones never share a frame; members and captions lie inside the frame', () => {
    const result = groups([at('a1', 0, 0, 'zone-a'), at('b1', 120, 0, 'zone-b'), at('a2', 0, 80, 'zone-a'), at('home', 500, 500, 'zone-x', false)]);
    expect(result.map((c) => [c.zoneKey, c.deviceIds])).toEqual([
      ['zone-a', ['a1', 'a2']],
      ['zone-b', ['b1']],
    ]);
    const [a] = result;
    expect(inside(a.box, { x1: 0, y1: 0, x2: 100, y2: 130 })).toBe(true);
    expect(a.label.text).toBe('Zona zone-a');
  });
});

describe('the home frame', () => {
  const devices = [at('h1', 0, 0, 'zone-a', false), at('h2', 200, 0, 'zone-a', false), at('g1', 600, 0)];
  const frame = (filter: string[], hasGuestGroups: boolean, zoneHasColor: boolean, list = devices) =>
    homeZoneFrame(list, filter, { isGuest: (d) => d.guest, resolveType: () => type, labelOf: () => 'Sala', hasGuestGroups, zoneHasColor });

  it.each([
    ['one guest group and no colour: drawn', ['zone-a'], true, false, true],
    ['no guests and no colour: not drawn', ['zone-a'], false, false, false],
    ['a zone colour: drawn even without guests', ['zone-a'], false, true, true],
    ['two zones filtered: never', ['zone-a', 'zone-b'], true, true, false],
  ])('%s', (_name, filter, guests, colour, drawn) => {
    expect(frame(filter, guests, colour) !== null).toBe(drawn);
  });

  it('frames only the devices that are not guests, and none when all are guests', () => {
    expect(frame(['zone-a'], true, false)).toMatchObject({ kind: 'home', zoneKey: 'zone-a', deviceIds: ['h1', 'h2'] });
    expect(frame(['zone-a'], true, true, [at('g1', 0, 0)])).toBeNull();
  });
});

describe('bands for sheets', () => {
  const container = (zoneKey: string, x1: number, x2: number, y1: number, kind?: 'home'): ZoneContainer => ({
    ...(kind ? { kind } : {}),
    zoneKey,
    deviceIds: [`${zoneKey}-${x1}-${y1}`],
    box: { x1, y1, x2, y2: y1 + 100 },
    label: { text: zoneKey, x: (x1 + x2) / 2, y: y1 - 5, anchor: 'middle', baseline: 'alphabetic' },
  });

  it('containers of two different zones overlapping in x are not banded', () => {
    const input = [container('a', 0, 200, 0), container('b', 150, 300, 300)];
    expect(bandZoneContainers(input)).toEqual(input);
  });

  it('one zone stacked in a column becomes one band: topmost label, all members, widened by 58', () => {
    const [band, other] = bandZoneContainers([container('a', 0, 200, 300), container('a', 50, 250, 0), container('b', 400, 500, 0)]);
    expect(band).toMatchObject({ zoneKey: 'a', deviceIds: ['a-0-300', 'a-50-0'], core: { x1: 0, y1: 0, x2: 250, y2: 400 }, labelRef: { y1: 0, y2: 100 } });
    expect(band.box).toEqual({ x1: -58, y1: 0, x2: 308, y2: 400 });
    expect(band.label.text).toBe('a');
    expect(other.zoneKey).toBe('b');
  });

  it('laid over a view, bands span its height and meet halfway between cores far enough apart', () => {
    const bands = bandZoneContainers([container('a', 0, 100, 0), container('b', 300, 400, 50), container('c', 404, 500, 50)]);
    const laid = layoutZoneBands(bands, { x: -100, y: -20, width: 700, height: 300 }, 8, 2);
    expect(laid.map((b) => [b.box.x1, b.box.x2])).toEqual([
      [-98, 196],
      [204, 400],
      [404, 598],
    ]);
    expect(laid.every((b) => b.box.y1 === -18 && b.box.y2 === 278)).toBe(true);
    // The labels sat above their members: they move with the band's top.
    expect(laid[0].label.y).toBe(-5 + (-18 - 0));
  });
});

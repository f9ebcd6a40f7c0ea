import { describe, expect, it } from 'vitest';
import { portKey } from '../portUse';
import { PortMap } from './portLinks';

describe('PortMap', () => {
  it('reads like a map keyed by port key, and by device and port', () => {
    const map = new PortMap<string>();
    map.set('sw', 'p1', 'a');
    map.set('cam', 'p1', 'b');
    map.set('sw', 'p2', 'c');
    map.set('sw', 'p1', 'd');
    expect(map.size).toBe(3);
    expect([map.get(portKey('sw', 'p1')), map.at('cam', 'p1'), map.get(portKey('cam', 'p2')), map.get('sw')]).toEqual(['d', 'b', undefined, undefined]);
    expect([map.has(portKey('sw', 'p2')), map.has(portKey('cam', 'p2')), map.has('sw')]).toEqual([true, false, false]);
    expect([...map]).toEqual([[portKey('sw', 'p1'), 'd'], [portKey('sw', 'p2'), 'c'], [portKey('cam', 'p1'), 'b']]);
    expect([...map.keys()]).toEqual([...map].map(([key]) => key));
    expect([...map.values()]).toEqual(['d', 'c', 'b']);
    const seen: string[] = [];
    map.forEach((value, key) => seen.push(`${key}=${value}`));
    expect(seen).toEqual([...map].map(([key, value]) => `${key}=${value}`));
  });
});

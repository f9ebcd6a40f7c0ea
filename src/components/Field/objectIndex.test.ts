import { describe, expect, it } from 'vitest';
import { cable } from '../../project/testFixtures';
import { filterIssues } from '../Commissioning/issues';
import { connectionsTouchingDevices } from '../Commissioning/objectRefs';
import { cablesOfDevice, issuesOfObject } from './objectIndex';

// "amp" is on both ends of "loop", the origin of "a" and a branch end of "b"; "x" has no cable.
const connections = [
  cable('a', ['amp', 'p1'], ['s1', 'in'], { toEndpoints: [{ id: 'br', deviceId: 's2', portId: 'in' }] }),
  cable('b', ['mix', 'out'], ['s1', 'aux'], { toEndpoints: [{ id: 'br-b', deviceId: 'amp', portId: 'p2' }] }),
  cable('loop', ['amp', 'p3'], ['amp', 'p4']),
  cable('half', ['s2', 'out'], [null as never, null as never]),
];

const issues = [
  { id: 'i1', links: [{ type: 'device', id: 'amp' }, { type: 'device', id: 'amp' }, { type: 'zone', id: 'z1' }] },
  { id: 'i2', links: [{ type: 'connection', id: 'a' }, { type: 'device', id: 's1' }] },
  { id: 'i3', links: 'not a list' },
  { id: 'i4', links: [{ type: 'device', id: '' }, { type: 'spaceship', id: 'amp' }, { type: 'device', id: 'amp' }] },
];

describe('the object index', () => {
  it.each(['amp', 's1', 's2', 'mix', 'x'])('gives %s the same cables, in the same order, as a pass over every cable', (deviceId) => {
    expect(cablesOfDevice(connections, deviceId)).toEqual(connectionsTouchingDevices(connections, [deviceId]));
  });

  it.each(['device:amp', 'device:s1', 'connection:a', 'zone:z1', 'device:x', 'device:'])('gives %s the same issues as filtering every issue', (key) => {
    expect(issuesOfObject(issues, key)).toEqual(filterIssues(issues, { status: 'all', objectKey: key }));
  });

  it('lists a cable with both ends on one device once, and an issue linking it twice once', () => {
    expect(cablesOfDevice(connections, 'amp').map((c) => c.id)).toEqual(['a', 'b', 'loop']);
    expect(issuesOfObject(issues, 'device:amp').map((i) => i.id)).toEqual(['i1', 'i4']);
  });

  it('follows a changed list instead of answering from the one before', () => {
    expect(cablesOfDevice(connections, 'x')).toEqual([]);
    const added = [...connections, cable('new', ['x', 'p1'], ['amp', 'p5'])];
    expect(cablesOfDevice(added, 'x').map((c) => c.id)).toEqual(['new']);
    expect(cablesOfDevice(added, 'amp').map((c) => c.id)).toEqual(['a', 'b', 'loop', 'new']);
    const relinked = [{ id: 'i5', links: [{ type: 'device', id: 'x' }] }, ...issues];
    expect(issuesOfObject(relinked, 'device:x').map((i) => i.id)).toEqual(['i5']);
  });
});

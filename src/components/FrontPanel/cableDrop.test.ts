import { beforeEach, describe, expect, it } from 'vitest';
import { resetLibraryEntries } from '../../library/libraryEntries';
import type { DeviceType, Port } from '../../library/types';
import type { Connection, DetachedCable } from '../../project/records';
import { cable, device, installSyntheticTypes } from '../../project/testFixtures';
import { planPortDrop, type DragPort, type DropPlan } from './cableDrop';

const port = (id: string, type = 'lan'): Port => ({ id, label: id, type, side: 'top', offset: 0.5 });
const TYPES: DeviceType[] = [
  { id: 'sw', name: 'Switch', category: 'networking', width: 100, height: 40, color: '#1e3a8a', ru: 1, isSwitch: true, ports: [port('1'), port('2'), port('3'), port('4')] },
  { id: 'cam', name: 'Camera', category: 'av', width: 60, height: 40, color: '#065f46', ru: 0, ports: [port('lan'), port('hdmi', 'video')] },
];

beforeEach(() => {
  resetLibraryEntries();
  installSyntheticTypes(TYPES);
});

const at = (deviceId: string, portId: string, type = 'lan'): DragPort => ({ deviceId, portId, type });
const camCable = cable('c-cam', ['cam', 'lan'], ['sw', '1'], { code: 'NET-01' });
// The camera's cable taken off the switch, kept for the camera's port.
const detached: DetachedCable[] = [{ deviceId: 'cam', portId: 'lan', connection: camCable }];

describe('dropping a dragged port on another', () => {
  const devices = () => [device('sw', 'sw'), device('cam', 'cam')];
  const cases: Array<[string, DragPort, DragPort, Connection[], DetachedCable[], DropPlan]> = [
    ['a cabled switch port moves its end of the same cable', at('sw', '1'), at('sw', '2'), [camCable], [], { kind: 'repatch', cableId: 'c-cam', end: 'to', signalType: 'lan' }],
    ['the camera end moves from its own side too', at('cam', 'lan'), at('sw', '3'), [camCable], [], { kind: 'repatch', cableId: 'c-cam', end: 'from', signalType: 'lan' }],
    ['an occupied target does nothing', at('sw', '2'), at('sw', '1'), [camCable], [], { kind: 'none' }],
    ['the same port does nothing', at('sw', '2'), at('sw', '2'), [], [], { kind: 'none' }],
    ['an incompatible port does nothing', at('sw', '2'), at('cam', 'hdmi', 'video'), [], [], { kind: 'none' }],
    ['a disconnected camera dragged back brings its cable and code back', at('cam', 'lan'), at('sw', '3'), [], detached, { kind: 'reattach', connection: expect.objectContaining({ id: 'c-cam', code: 'NET-01', toPortId: '3' }) as Connection }],
    ['its code given to another cable meanwhile refuses it', at('sw', '3'), at('cam', 'lan'), [cable('other', ['sw', '4'], ['sw', '2'], { code: 'NET-01' })], detached, { kind: 'refused', message: 'Impossibile creare il cavo: la sigla "NET-01" è già utilizzata.' }],
    ['two free ports with nothing to bring back make a new cable', at('sw', '2'), at('cam', 'lan'), [], [], { kind: 'create' }],
  ];
  it.each(cases)('%s', (_name, origin, target, connections, kept, expected) => {
    expect(planPortDrop(origin, target, connections, devices(), kept)).toEqual(expected);
  });
});

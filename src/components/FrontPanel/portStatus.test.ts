import { beforeEach, describe, expect, it } from 'vitest';
import type { DeviceType, Port } from '../../library/types';
import { cable, device, installSyntheticTypes } from '../../project/testFixtures';
import { cascadeLinks, devicesWithFreeLanPorts, freeLanPorts, getNetworkDevices, portPeer, portStatus, type PortStatus, type StatusPort } from './portStatus';

const lan = (id: string, fields: Partial<Port> = {}): Port => ({ id, label: id, type: 'lan', side: 'top', offset: 0.5, ...fields });
const TYPES: DeviceType[] = [
  { id: 'sw-poe', name: 'PoE switch', category: 'networking', width: 100, height: 40, color: '#1e3a8a', ru: 1, isSwitch: true, poeSupplyWatts: 120, ports: [lan('1'), lan('2'), lan('3'), lan('4', { poeDirection: 'in' }), lan('5', { type: 'video' })] },
  { id: 'sw-plain', name: 'Plain switch', category: 'networking', width: 100, height: 40, color: '#1e3a8a', ru: 1, isSwitch: true, ports: [lan('1'), lan('2'), lan('3', { poeDirection: 'out' })] },
  { id: 'cam', name: 'Camera', category: 'av', width: 60, height: 40, color: '#065f46', ru: 0, ports: [lan('lan'), lan('hdmi', { type: 'video' })] },
];

beforeEach(() => installSyntheticTypes(TYPES));

const sw = device('sw', 'sw-poe', { label: 'Core' });
const plain = device('plain', 'sw-plain', { label: 'Edge' });
const cam = device('cam', 'cam', { label: 'Camera 1' });
const cam2 = device('cam2', 'cam', { label: 'Camera 2' });
const devices = [sw, plain, cam, cam2];

describe('port status', () => {
  const connections = [
    cable('c-cam', ['cam', 'lan'], ['sw', '1']),
    cable('c-up', ['sw', '2'], ['plain', '1']),
    cable('c-in', ['sw', '4'], ['cam2', 'lan']),
    cable('c-plain', ['plain', '2'], ['cam2', 'hdmi']),
    cable('c-out', ['plain', '3'], ['cam', 'hdmi'], { toEndpoints: [{ deviceId: 'sw', portId: '3' }] }),
  ];
  const cases: Array<[string, typeof sw, StatusPort, PortStatus]> = [
    ['a free port', sw, lan('3'), 'free'],
    ['a free port ignores its override', sw, lan('5', { statusOverride: 'poe' } as Partial<StatusPort>), 'free'],
    ['a camera on a switch with a PoE budget draws power', sw, lan('1'), 'poe'],
    ['a link to another switch is a cascade even on a PoE port', sw, lan('2'), 'uplink'],
    ['a port that takes power in only carries data', sw, lan('4', { poeDirection: 'in' }), 'occupied'],
    ['a switch without PoE budget only carries data', plain, lan('2'), 'occupied'],
    ['a port that says it supplies power does so without a budget', plain, lan('3', { poeDirection: 'out' }), 'poe'],
    ['the override wins over the rule', sw, lan('1', { statusOverride: 'occupied' } as Partial<StatusPort>), 'occupied'],
    ['an override of PoE shows PoE whatever the peer', plain, lan('2', { statusOverride: 'poe' } as Partial<StatusPort>), 'poe'],
    ['a branch end has no peer', sw, lan('3'), 'free'],
  ];
  it.each(cases)('%s', (_name, owner, port, expected) => {
    expect(portStatus(owner, port, connections, devices)).toBe(expected);
  });

  it('names the peer at the other end, and none when the peer device is gone', () => {
    const peer = portPeer(sw, lan('1'), connections, devices);
    expect([peer?.device.id, peer?.port.id, peer?.cable.id]).toEqual(['cam', 'lan', 'c-cam']);
    expect(portPeer(sw, lan('1'), connections, [sw])).toBeNull();
  });
});

describe('switches and free LAN ports', () => {
  const connections = [cable('a', ['cam', 'lan'], ['sw', '1']), cable('b', ['sw', '2'], ['plain', '1']), cable('c', ['sw', '3'], ['plain', '2'])];

  it('lists switches, their cascade links and the devices still to assign', () => {
    expect(getNetworkDevices(devices).map((d) => d.id)).toEqual(['sw', 'plain']);
    expect(cascadeLinks(sw, devices, connections).map((l) => [l.device.id, l.links])).toEqual([['plain', 2]]);
    expect(freeLanPorts(sw, connections).map((p) => p.id)).toEqual(['4']);
    expect(devicesWithFreeLanPorts(devices, connections).map((d) => d.id)).toEqual(['cam2']);
  });
});

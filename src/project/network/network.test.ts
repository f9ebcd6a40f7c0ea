import { beforeEach, describe, expect, it } from 'vitest';
import { resetLibraryEntries } from '../../library/libraryEntries';
import type { NetworkInterface, Subnet } from '../records';
import { reduceProjectStep as step } from '../reducer';
import { device, installSyntheticTypes, project } from '../testFixtures';
import { nextAvailableIpv4, parseCidr, parseIpv4 } from './ipv4';
import { migrateLegacyNetworkData } from './migrateLegacy';

beforeEach(() => {
  resetLibraryEntries();
  installSyntheticTypes();
});

describe('IPv4', () => {
  it.each([
    ['192.168.001.10', null],
    ['192.168.1', null],
    ['0.0.0.0', 0],
    [' 10.0.0.1 ', 167772161],
  ])('%s parses to %s', (text, value) => expect(parseIpv4(text)).toBe(value));

  it('parses CIDRs, including the two-host and one-host forms', () => {
    expect(parseCidr('10.0.0.5/24')).toMatchObject({ hostBitsSet: true, text: '10.0.0.0/24' });
    expect(parseCidr('10.0.0.0/33')).toBeNull();
    expect(parseCidr('10.0.0.0/8/1')).toBeNull();
    expect(parseCidr('10.0.0.0/31')).toMatchObject({ hostCount: 2, broadcast: null, firstHost: 167772160 });
    expect(parseCidr('10.0.0.7/32')).toMatchObject({ hostCount: 1, firstHost: 167772167 });
  });

  const iface = (fields: Partial<NetworkInterface>) => ({ id: Math.random().toString(), deviceId: 'd', mode: 'unassigned', ipv4: '', observedIp: '', ...fields }) as NetworkInterface;
  const subnet = (fields: Partial<Subnet>) => ({ id: 's', cidr: '10.0.0.0/29', gateway: '10.0.0.1', dhcpStart: '10.0.0.4', dhcpEnd: '10.0.0.5', ...fields }) as Subnet;
  it('skips the gateway, taken and observed addresses and the DHCP range', () => {
    const taken = [iface({ mode: 'static', ipv4: '10.0.0.2' }), iface({ observedIp: '10.0.0.3' })];
    expect(nextAvailableIpv4(subnet({}), taken)).toBe('10.0.0.6');
    expect(nextAvailableIpv4(subnet({}), [...taken, iface({ mode: 'static', ipv4: '10.0.0.6' })])).toBeNull();
    expect(nextAvailableIpv4(subnet({ dhcpEnd: '' }), taken)).toBe('10.0.0.4');
  });

  it('searches past the first 65,536 hosts of a large subnet', () => {
    const taken = Array.from({ length: 70000 }, (_, i) => iface({ mode: 'static', ipv4: `10.${Math.floor((i + 1) / 65536)}.${Math.floor((i + 1) / 256) % 256}.${(i + 1) % 256}` }));
    expect(nextAvailableIpv4(subnet({ cidr: '10.0.0.0/8', gateway: '', dhcpStart: '', dhcpEnd: '' }), taken)).toBe('10.1.17.113');
  });
});

describe('network reducer', () => {
  const s = project({
    devices: [device('sw', 'test-box-2u'), device('cam', 'test-box-0u')],
    networkInterfaces: [{ id: 'n1', deviceId: 'sw', ipv4: '10.0.0.9', mode: 'static' } as NetworkInterface],
  });
  it('ignores unknown keys and equal values without a new state', () => {
    expect(step(s, { type: 'UPDATE_NETWORK_INTERFACE', id: 'n1', patch: { deviceId: 'cam', foo: 1 } })).toBe(s);
    expect(step(s, { type: 'UPDATE_NETWORK_INTERFACE', id: 'n1', patch: { ipv4: '10.0.0.9' } })).toBe(s);
  });
  it('documents switch ports only on network ports of existing devices and empties tagged VLANs in access mode', () => {
    expect(step(s, { type: 'SET_SWITCH_PORT', deviceId: 'cam', portId: 'a', patch: { mode: 'trunk' } })).toBe(s);
    expect(step(s, { type: 'SET_SWITCH_PORT', deviceId: 'gone', portId: 'p1', patch: { mode: 'trunk' } })).toBe(s);
    const trunk = step(s, { type: 'SET_SWITCH_PORT', deviceId: 'sw', portId: 'p1', patch: { mode: 'trunk', taggedVlanIds: ['v2', 'v3', 'v2'] } });
    expect(trunk.switchPorts[0]).toMatchObject({ id: 'swp:sw:p1', taggedVlanIds: ['v2', 'v3'] });
    const access = step(trunk, { type: 'SET_SWITCH_PORT', deviceId: 'sw', portId: 'p1', patch: { mode: 'access' } });
    expect(access.switchPorts[0].taggedVlanIds).toEqual([]);
  });
});

describe('legacy network data', () => {
  it('turns two MACs and an IP into three ambiguous interfaces', () => {
    const d = device('d1', 'test-box-1u', { fieldData: { macAddresses: ['aa', 'bb'], ipAddresses: ['10.0.0.1/24'], hostname: 'h', serialNumber: 'S' } });
    const out = migrateLegacyNetworkData(project({ devices: [d] }));
    expect(out.networkInterfaces.map((i) => [i.id, i.name, i.legacy?.ambiguous])).toEqual([
      ['nif-m-d1-1', 'Importata 1', true],
      ['nif-m-d1-2', 'Importata 2', true],
      ['nif-m-d1-3', 'Importata 3', true],
    ]);
    expect(out.networkInterfaces[2]).toMatchObject({ observedIp: '10.0.0.1', notes: 'Valore di campo originale: 10.0.0.1/24' });
    expect(out.networkInterfaces[0].hostname).toBe('h');
    expect(out.devices[0].fieldData).toEqual({ serialNumber: 'S' });
  });
  it.each([
    ['a VLAN id', 'vlan-5', 'vlan-5', false],
    ['a VLAN number', 5, '5', false],
    ['an empty value', '', null, false],
    ['a value no record can hold', { id: 5 }, null, true],
  ])('turns %s on an own port into an access record, never losing it', (_what, vlan, untagged, keptOnPort) => {
    const d = device('d1', 'test-box-1u', { customPorts: [{ id: 'p1', label: '1', type: 'lan', side: 'top', offset: 0.5, vlan } as never] });
    const out = migrateLegacyNetworkData(project({ devices: [d] }));
    expect(out.switchPorts.map((r) => [r.mode, r.untaggedVlanId])).toEqual(untagged === null ? [] : [['access', untagged]]);
    expect('vlan' in out.devices[0].customPorts![0]).toBe(keptOnPort);
  });
});

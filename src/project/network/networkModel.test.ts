import { beforeAll, describe, expect, it } from 'vitest';
import { resetLibraryEntries } from '../../library/libraryEntries';
import type { NetworkInterface, Subnet, SwitchPort } from '../records';
import { cable, device, installSyntheticTypes } from '../testFixtures';
import { defaultInterface, switchPortId } from './records';
import { buildNetworkModel, interfaceLabel, vlanUsage, type NetworkSources } from './networkModel';
import { networkSearchEntries } from './searchEntries';

// A switch (sw) with an access port to a patch panel that a camera reaches, and a trunk to a
// recorder (nvr); the recorder also feeds a branched cable and a cable to a deleted device, and
// one camera port carries two cables.
const iface = (id: string, deviceId: string, portId: string | null, fields: Partial<NetworkInterface> = {}): NetworkInterface => ({
  ...defaultInterface(id, deviceId),
  portId,
  ...fields,
});
const subnet = (id: string, fields: Partial<Subnet>): Subnet => ({ id, name: '', cidr: '', vlanId: null, gateway: '', dnsServers: [], dhcpStart: '', dhcpEnd: '', purpose: '', notes: '', ...fields });
const swPort = (portId: string, fields: Partial<SwitchPort>): SwitchPort => ({
  id: switchPortId('sw', portId), deviceId: 'sw', portId, mode: '', untaggedVlanId: null, taggedVlanIds: [], notes: '', ...fields,
});

const sources: NetworkSources = {
  devices: [device('sw', 'test-box-2u'), device('patch'), device('cam'), device('nvr')],
  connections: [
    cable('c1', ['cam', 'p1'], ['patch', 'p1']),
    cable('c2', ['patch', 'p2'], ['sw', 'p1']),
    cable('c3', ['nvr', 'p1'], ['sw', 'p2']),
    cable('c4', ['nvr', 'p2'], ['cam', 'p2'], { toEndpoints: [{ deviceId: 'patch', portId: 'p3' }] }),
    cable('c5', ['nvr', 'p3'], ['gone', 'p1']),
    cable('c6', ['cam', 'p4'], ['nvr', 'p4']),
    cable('c7', ['patch', 'p4'], ['cam', 'p4']),
  ],
  networkInterfaces: [
    iface('i-cam', 'cam', 'p1', { name: 'Cam LAN', mode: 'static', ipv4: '10.0.1.10', subnetId: 's1', hostname: 'cam-01', mac: 'aa-bb-cc-dd-ee-ff' }),
    iface('i-nvr', 'nvr', 'p1', { mode: 'static', ipv4: '10.0.1.20', subnetId: 's1', vlanId: 'v20' }),
    iface('i-nvr2', 'nvr', 'p2', { observedIp: 'fe80::1' }),
    iface('i-nvr3', 'nvr', 'p3'),
    iface('i-cam4', 'cam', 'p4'),
    iface('i-cam3', 'cam', 'p3', { vlanId: 'v10', mode: 'dhcp', ipv4: '10.0.1.99', observedIp: ' 10.0.1.30 ' }),
    iface('i-log', 'cam', null, { mode: 'static', ipv4: ' 10.0.1.10 ' }),
    iface('i-old', 'cam', 'zz', { mac: 'AABB.CCDD.EEFF', subnetId: 's2' }),
    iface('i-ghost', 'gone', 'p1', { hostname: 'ghost' }),
  ],
  subnets: [subnet('s1', { name: 'CCTV', cidr: '10.0.1.0/24', vlanId: 'v10' }), subnet('s2', { cidr: '192.168.5.7/24' })],
  switchPorts: [swPort('p1', { mode: 'access', untaggedVlanId: 'v10' }), swPort('p2', { mode: 'trunk', untaggedVlanId: 'v1', taggedVlanIds: ['v10', 'v20'] })],
  vlans: [
    { id: 'v1', number: 1, name: 'Default', color: '#64748b' },
    { id: 'v10', number: 10, name: 'Cameras', color: '#38bdf8', description: 'CCTV' },
    { id: 'v20', number: 20, name: 'Recorders', color: '#10b981' },
  ],
};

beforeAll(() => {
  resetLibraryEntries();
  installSyntheticTypes();
});

const byId = (id: string) => sources.networkInterfaces.find((i) => i.id === id)!;
const ids = (list: readonly { id: string }[] | undefined) => (list ?? []).map((x) => x.id);

describe('the network model', () => {
  it.each([
    ['i-cam', { kind: 'linked', connection: 'c1', peer: { deviceId: 'patch', portId: 'p1' }, peerIsSwitch: false, switchPort: null }],
    ['i-nvr', { kind: 'linked', connection: 'c3', peer: { deviceId: 'sw', portId: 'p2' }, peerIsSwitch: true, switchPort: 'swp:sw:p2' }],
    ['i-nvr2', { kind: 'ambiguous', reason: 'Cavo diramato: più destinazioni', connection: 'c4' }],
    ['i-nvr3', { kind: 'ambiguous', reason: 'Dispositivo remoto mancante', connection: 'c5' }],
    ['i-cam4', { kind: 'ambiguous', reason: 'Porta usata da più cavi' }],
    ['i-cam3', { kind: 'none' }],
    ['i-log', { kind: 'no-port' }],
    ['i-old', { kind: 'missing-port' }],
  ])('links %s as %j', (id, expected) => {
    const link = buildNetworkModel(sources).interfaceLink(byId(id)) as Record<string, unknown>;
    const shown = { ...link } as Record<string, unknown>;
    if (link.connection) shown.connection = (link.connection as { id: string }).id;
    if (link.switchPort) shown.switchPort = (link.switchPort as { id: string }).id;
    expect(shown).toEqual(expected);
  });

  it.each([
    ['i-nvr', 'v20'],
    ['i-cam', 'v10'],
    ['i-cam3', 'v10'],
    ['i-old', null],
    ['i-log', null],
  ])('gives %s the effective VLAN %s: its own, else its subnet\'s', (id, vlan) => {
    expect(buildNetworkModel(sources).effectiveVlanId(byId(id))).toBe(vlan);
  });

  it('indexes designed and observed addresses, MACs, interfaces and switch ports', () => {
    const model = buildNetworkModel(sources);
    expect(Object.fromEntries([...model.staticByIp].map(([ip, list]) => [ip, ids(list)]))).toEqual({ '10.0.1.10': ['i-cam', 'i-log'], '10.0.1.20': ['i-nvr'] });
    expect(Object.fromEntries([...model.observedByIp].map(([ip, list]) => [ip, ids(list)]))).toEqual({ 'fe80::1': ['i-nvr2'], '10.0.1.30': ['i-cam3'] });
    expect(Object.fromEntries([...model.byMac].map(([mac, list]) => [mac, ids(list)]))).toEqual({ 'AA:BB:CC:DD:EE:FF': ['i-cam', 'i-old'] });
    expect(ids(model.interfacesByDevice.get('nvr'))).toEqual(['i-nvr', 'i-nvr2', 'i-nvr3']);
    expect(model.switchPortByKey.get('sw\u0000p1')?.mode).toBe('access');
    expect([model.cidrBySubnet.get('s2')?.text, model.typeByDevice.get('sw')?.isSwitch, model.portsByDevice.get('sw')?.map((p) => p.id)]).toEqual(['192.168.5.0/24', true, ['p1', 'p2']]);
    expect(model.portUseIndex.get('patch\u0000p3')?.map((use) => [use.role, use.remotes])).toEqual([['branch', [{ deviceId: 'nvr', portId: 'p2', branch: false }]]]);
    expect(model.portUseIndex.get('nvr\u0000p2')?.[0].remotes.map((r) => `${r.deviceId}.${r.portId}:${r.branch}`)).toEqual(['cam.p2:false', 'patch.p3:true']);
  });

  it('finds what names a VLAN', () => {
    const usage = vlanUsage('v10', sources);
    expect([ids(usage.interfaces), ids(usage.subnets), ids(usage.switchPorts)]).toEqual([['i-cam3'], ['s1'], ['swp:sw:p1', 'swp:sw:p2']]);
  });

  it.each([
    [{ name: 'Cam LAN' }, { label: 'Telecamera 1' }, 'Telecamera 1 · Cam LAN'],
    [{ name: '' }, undefined, '(dispositivo eliminato) · interfaccia'],
  ])('labels the interface %j of %j as "%s"', (named, owner, label) => {
    expect(interfaceLabel(named, owner)).toBe(label);
  });

  it('gives the project search its network entries', () => {
    const devicesById = new Map(sources.devices.map((d) => [d.id, d]));
    const entries = networkSearchEntries(sources.networkInterfaces, sources.subnets, sources.vlans, devicesById);
    expect(entries.filter((e) => e.type === 'device').map((e) => [e.id, e.subtitle, e.texts])).toEqual([
      ['cam', 'Cam LAN · 10.0.1.10 · cam-01', ['10.0.1.10', 'cam-01', 'aa-bb-cc-dd-ee-ff', 'AA:BB:CC:DD:EE:FF']],
      ['nvr', '10.0.1.20', ['10.0.1.20']],
      ['nvr', 'fe80::1', ['fe80::1']],
      ['cam', '10.0.1.99', ['10.0.1.99', ' 10.0.1.30 ']],
      ['cam', ' 10.0.1.10 ', [' 10.0.1.10 ']],
      ['cam', '', ['AABB.CCDD.EEFF', 'AA:BB:CC:DD:EE:FF']],
    ]);
    expect(entries.filter((e) => e.type !== 'device').map((e) => [e.type, e.title, e.subtitle, e.texts])).toEqual([
      ['subnet', 'CCTV', '10.0.1.0/24', ['CCTV', '10.0.1.0/24', '10.0.1.0/24']],
      ['subnet', '192.168.5.7/24', '192.168.5.7/24', ['192.168.5.7/24', '192.168.5.0/24']],
      ['vlan', 'VLAN 1 · Default', '', ['VLAN 1', '1', 'Default']],
      ['vlan', 'VLAN 10 · Cameras', 'CCTV', ['VLAN 10', '10', 'Cameras']],
      ['vlan', 'VLAN 20 · Recorders', '', ['VLAN 20', '20', 'Recorders']],
    ]);
  });
});

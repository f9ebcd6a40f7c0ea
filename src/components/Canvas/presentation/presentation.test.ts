import { afterEach, describe, expect, it } from 'vitest';
import { device } from '../../../project/testFixtures';
import type { NetworkInterface } from '../../../project/records';
import { cableTypeToggles, openSavedView } from './applySavedView';
import { ALL_LAYERS, normalizeLayers } from './layers';
import { attenuatedDeviceIds, deviceFacetValues, EMPTY_FILTERS, facetOptions, matchesPresentationFilters, NONE_VALUE } from './presentationFilters';
import { buildSavedView, parseSavedViews, readSavedViews, saveView, SAVED_VIEWS_PREFIX, withSavedView, type SavedView } from './savedViews';

const iface = (deviceId: string, fields: Partial<NetworkInterface>): NetworkInterface => ({ id: `i-${deviceId}`, deviceId, portId: null, name: '', role: '', mac: '', hostname: '', mode: 'dhcp', ipv4: '', subnetId: null, vlanId: null, gateway: '', dnsServers: [], observedIp: '', notes: '', updatedAt: null, updatedBy: null, ...fields });

describe('presentation filters', () => {
  const devices = [
    device('in-rack-vlan', 'x', { rackId: 'r1' }),
    device('in-rack-no-vlan', 'x', { rackId: 'r1' }),
    device('no-rack', 'x', { rackId: null }),
    device('in-container', 'x', { rackId: null, containerId: 'in-rack-vlan' }),
  ];
  const interfaces = [iface('in-rack-vlan', { vlanId: 'v10' }), iface('in-container', { subnetId: 's1' })];
  const subnets = [{ id: 's1', name: '', cidr: '', vlanId: 'v20', gateway: '', dnsServers: [], dhcpStart: '', dhcpEnd: '', purpose: '', notes: '' }];
  const issues = [
    { id: 'i1', status: 'open', links: [{ type: 'device', id: 'no-rack' }] },
    { id: 'i2', status: 'closed', links: [{ type: 'device', id: 'in-rack-vlan' }] },
  ];
  const values = deviceFacetValues(devices, issues, interfaces, subnets, (d) => (d.id === 'no-rack' ? ' Acme ' : ''));

  it('reads racks through containers, VLANs through subnets, open issues only, and "none" where missing', () => {
    expect(values.get('in-container')).toEqual({ racks: ['r1'], manufacturers: [NONE_VALUE], commissioning: [''], issues: ['none'], vlans: ['v20'] });
    expect(values.get('no-rack')).toMatchObject({ racks: [NONE_VALUE], manufacturers: ['Acme'], issues: ['open'], vlans: [NONE_VALUE] });
  });

  it('a rack filter plus a VLAN filter keeps only devices in both; "none" matches devices without VLAN', () => {
    const filters = { ...EMPTY_FILTERS, racks: ['r1'], vlans: ['v10', NONE_VALUE] };
    expect(devices.filter((d) => matchesPresentationFilters(values.get(d.id), filters)).map((d) => d.id)).toEqual(['in-rack-vlan', 'in-rack-no-vlan']);
    expect([...attenuatedDeviceIds(devices, filters, values)!]).toEqual(['no-rack', 'in-container']);
    expect(attenuatedDeviceIds(devices, EMPTY_FILTERS, values)).toBeNull();
  });

  it('labels options, deleted racks and VLANs included, with "none" last', () => {
    const options = facetOptions(devices, values, [], [{ id: 'v10', number: 10, name: 'Video' }]);
    expect(options.racks.map((o) => [o.label, o.count])).toEqual([
      ['(rack eliminato)', 3],
      ['Non in rack', 1],
    ]);
    expect(options.vlans.map((o) => o.label)).toEqual(['(VLAN eliminata)', 'VLAN 10 · Video', 'Nessuna VLAN']);
    expect(options.issues.map((o) => o.label)).toEqual(['Con issue aperte', 'Senza issue aperte']);
  });
});

describe('saved views', () => {
  afterEach(() => localStorage.clear());
  const draft = { viewport: { x: 1, y: 2, scale: 1 }, zoneFilter: ['z1'], hiddenCableTypes: [], dimmedCategories: [], filters: EMPTY_FILTERS, layers: ALL_LAYERS };
  const view = (id: string, savedAt = 0): SavedView => buildSavedView(`Vista ${id}`, draft, savedAt, id)!;

  it('a 51st view is kept and the oldest dropped; the same id replaces and moves to the end', () => {
    const fifty = Array.from({ length: 50 }, (_, i) => view(`v${i}`));
    const next = withSavedView(fifty, view('v50'));
    expect(next).toHaveLength(50);
    expect(next[0].id).toBe('v1');
    expect(next.at(-1)!.id).toBe('v50');
    const replaced = withSavedView([view('a'), view('b')], { ...view('a'), name: 'Nuova' });
    expect(replaced.map((v) => [v.id, v.name])).toEqual([
      ['b', 'Vista b'],
      ['a', 'Nuova'],
    ]);
  });

  it('reading keeps the first of repeated ids, skips a zero scale and blank names, and never throws on junk', () => {
    const stored = JSON.stringify([
      { ...view('a'), name: 'Prima' },
      { ...view('a'), name: 'Seconda' },
      { ...view('b'), viewport: { x: 0, y: 0, scale: 0 } },
      { ...view('c'), name: '   ' },
      { id: 'd', name: 'Minima', viewport: { x: 0, y: 0, scale: 2 } },
      null,
      7,
    ]);
    const read = parseSavedViews(stored);
    expect(read.map((v) => v.name)).toEqual(['Prima', 'Minima']);
    expect(read[1]).toMatchObject({ view: 'schematic', savedAt: 0, zoneFilter: [], layers: ALL_LAYERS });
    for (const junk of ['{', '"text"', '{"a":1}', 'null', '[[1,2]]', '[{"id":1}]']) expect(parseSavedViews(junk)).toEqual([]);
  });

  it('a name of 100 characters is stored with its first 80; a blank name or no project saves nothing', () => {
    const saved = saveView('p1', 'x'.repeat(100), draft, 1000)!;
    expect(saved.name).toHaveLength(80);
    expect(saved.id).toMatch(/^sv-rs-\d+$/);
    expect(saveView('p1', '   ', draft)).toBeNull();
    expect(saveView(null, 'Nome', draft)).toBeNull();
    expect(readSavedViews('p1').map((v) => v.id)).toEqual([saved.id]);
    expect(JSON.parse(localStorage.getItem(SAVED_VIEWS_PREFIX + 'p1')!)).toHaveLength(1);
  });

  it('opening a view keeps the zones, racks and VLANs that still exist and counts the dropped zones', () => {
    const saved = { ...view('a'), viewport: { x: 0, y: 0, scale: 9 }, zoneFilter: ['gone-1', 'gone-2'], filters: { ...EMPTY_FILTERS, racks: ['r1', 'r-gone', NONE_VALUE] } };
    const opened = openSavedView(saved, new Set(['z1']), new Set(['r1']), new Set());
    expect(opened.zoneFilter).toBeNull();
    expect(opened.droppedZones).toBe(2);
    expect(opened.viewport.scale).toBe(2.5);
    expect(opened.filters.racks).toEqual(['r1', NONE_VALUE]);
    expect(cableTypeToggles(['lan', 'audio'], ['audio', 'video'])).toEqual(['lan', 'video']);
    expect(normalizeLayers({ cables: false, portNumbers: 'no' })).toEqual({ ...ALL_LAYERS, cables: false });
  });
});

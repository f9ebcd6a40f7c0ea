// The comparison of two project snapshots: what lands in which group, how values read, and the
// order items keep.
import { describe, expect, it } from 'vitest';
import { cable, device } from '../../project/testFixtures';
import { diffDisplayValue, diffProjectSnapshots, type ProjectDiff } from './projectDiff';

type Row = Record<string, unknown>;

const json = <T>(value: T): T => JSON.parse(JSON.stringify(value)) as T;

/** Project A: a small installation with a record in every compared list. */
function projectA(): Row {
  return json({
    lifecycle: { state: 'engineering', since: null, by: null, note: null },
    titleBlock: { projectName: 'Sede Nord', client: 'ACME', location: '', revision: 'A', drawingNumber: '', scale: '1:50' },
    cableNumberingMode: 'zone',
    codeFormat: [],
    devices: [
      device('sw', 'switch-24', { label: 'Switch', x: 10, y: 20, zone: 'Piano 1' }),
      device('cam', 'camera', {
        label: 'Camera',
        commissioningStatus: 'todo',
        commissioning: { installed: false, updatedAt: '2026-01-01', updatedBy: 'Ada' },
        customPorts: [
          { id: 'p1', label: 'LAN 1', type: 'rj45', side: 'left', offset: 0 },
          { id: 'p2', label: 'LAN 2', type: 'rj45', side: 'left', offset: 1 },
        ],
      }),
      device('old', 'sensor', { label: 'Sensore' }),
    ],
    connections: [
      cable('c1', ['sw', 'p1'], ['cam', 'p1'], { code: 'W1' }),
      cable('c2', ['sw', 'p2'], ['old', 'p1'], { code: 'W2' }),
    ],
    zones: [{ id: 'z1', name: 'Piano 1' }],
    racks: [{ id: 'r1', name: 'Rack A', totalU: 42, zone: 'Piano 1' }],
    networkInterfaces: [{ id: 'n1', deviceId: 'cam', portId: 'p1', name: 'eth0', ipv4: '10.0.0.5', mode: 'static' }],
    subnets: [{ id: 's1', name: 'TVCC', cidr: '10.0.0.0/24' }],
    switchPorts: [],
    vlans: [{ id: 'v1', number: 20, name: 'Ospiti' }],
    issues: [{ id: 'i1', title: 'Cavo corto', status: 'open', priority: 'high', comments: [] }],
  });
}

type Edited = { lifecycle: Row; titleBlock: Row } & Record<'devices' | 'connections' | 'zones' | 'racks' | 'networkInterfaces' | 'switchPorts' | 'vlans' | 'issues', Row[]>;

/** Project B: A after one edit of each kind. */
function projectB(): Row {
  const b = projectA() as Edited;
  b.lifecycle.state = 'installation';
  b.titleBlock.projectName = 'Sede Nord 2';
  const [sw, cam] = b.devices;
  sw.x = 99; // moved on the schematic only
  cam.label = 'Telecamera';
  cam.rackId = 'r1';
  cam.rackPosition = 12;
  cam.customPorts = [
    { id: 'p1', label: 'LAN 1', type: 'sfp', side: 'left', offset: 0 },
    { id: 'p3', label: 'Uplink', type: 'sfp', side: 'right', offset: 0 },
  ];
  cam.commissioningStatus = 'done';
  cam.commissioning = { installed: false, updatedAt: '2026-02-02', updatedBy: 'Bruno' };
  b.devices = [sw, cam, json(device('nvr', 'recorder', { label: 'NVR' }))];
  const [c1] = b.connections;
  c1.code = 'W1A';
  c1.toPortId = 'p2';
  c1.manualPoints = [{ x: 1, y: 2 }];
  c1.testRecords = [{ id: 't1', result: 'pass' }];
  b.connections = [
    c1,
    json(cable('c3', ['nvr', 'p1'], ['sw', 'p3'], { code: 'W3', toEndpoints: [{ id: 'b1', deviceId: 'cam', portId: 'p2' }] })),
    json(cable('c4', ['nvr', 'p2'], ['', ''], { code: 'W4', toDeviceId: null, toPortId: null, toEndpoints: [{ deviceId: 'sw', portId: 'p4' }, { deviceId: 'sw', portId: 'p5' }] })),
  ];
  b.zones[0].name = 'Primo piano';
  b.racks.push({ id: 'r2', name: 'Rack B', totalU: 12, zone: 'Piano 1' });
  b.networkInterfaces[0].ipv4 = '10.0.0.6';
  b.switchPorts = [{ id: 'sp1', deviceId: 'sw', portId: 'p1', mode: 'access', untaggedVlanId: 'v1', taggedVlanIds: [], notes: '' }];
  b.vlans = [];
  b.issues[0].status = 'resolved';
  b.issues[0].comments = [{ id: 'k1', text: 'Sostituito' }];
  b.issues.push({ id: 'i2', title: '', status: 'open' });
  return b;
}

/** Every item of a diff as one line, group by group: marker, type, label, then detail or changes. */
function lines(diff: ProjectDiff): string[] {
  return diff.groups.flatMap((group) => [
    ...group.added.map((item) => `${group.key} + ${item.targetType} ${item.label}${item.detail ? ` (${item.detail})` : ''}`),
    ...group.removed.map((item) => `${group.key} − ${item.targetType} ${item.label}`),
    ...group.changed.flatMap((item) => item.changes.map((c) => `${group.key} ~ ${item.targetType} ${item.label} · ${c.label}: ${c.before} → ${c.after}`)),
  ]);
}

describe('diffProjectSnapshots', () => {
  it('puts each edit in its group, with display texts', () => {
    expect(lines(diffProjectSnapshots(projectA(), projectB()))).toEqual([
      'project ~ project Sede Nord 2 · Ciclo di vita: Progettazione → Installazione',
      'project ~ project Sede Nord 2 · Nome progetto: Sede Nord → Sede Nord 2',
      'devices + device NVR',
      'devices − device Sensore',
      'devices ~ device Telecamera · Nome: Camera → Telecamera',
      'devices ~ device Telecamera · Rack: — → r1 U12',
      'devices ~ device Telecamera · Porte (istanza): LAN 1: type=rj45 · LAN 2 → LAN 1: type=sfp · Uplink',
      'connections + connection W3 (NVR / p1 → Switch / p3 + 1 diramazione)',
      'connections + connection W4 (NVR / p2 → — + 2 diramazioni)',
      'connections − connection W2',
      'connections ~ connection W1A · Sigla: W1 → W1A',
      'connections ~ connection W1A · Destinazione: Telecamera / p1 → Telecamera / p2',
      'layout + rack Rack: Rack B',
      'layout ~ device Switch · Posizione schema: {"extraPositions":{},"rotation":0,"x":10,"y":20} → {"extraPositions":{},"rotation":0,"x":99,"y":20}',
      'layout ~ connection W1A · Percorso manuale: automatico → manuale',
      'layout ~ zone Zona: Primo piano · Nome: Piano 1 → Primo piano',
      'commissioning ~ device Telecamera · Stato collaudo: todo → done',
      'commissioning ~ connection W1A · Prove registrate: 0 → 1',
      'network + switch_port Switch porta p1',
      'network − vlan VLAN 20 Ospiti',
      'network ~ network_interface Telecamera eth0 · IPv4: 10.0.0.5 → 10.0.0.6',
      'issues + issue i2',
      'issues ~ issue Cavo corto · Stato: open → resolved',
      'issues ~ issue Cavo corto · Commenti: 0 → 1',
    ]);
  });

  it('gives seven groups in their order, with counts and totals over them', () => {
    const diff = diffProjectSnapshots(projectA(), projectB());
    expect(diff.groups.map((g) => [g.key, g.label, g.counts])).toEqual([
      ['project', 'Progetto', { added: 0, removed: 0, changed: 1 }],
      ['devices', 'Dispositivi', { added: 1, removed: 1, changed: 1 }],
      ['connections', 'Cavi e collegamenti', { added: 2, removed: 1, changed: 1 }],
      ['layout', 'Layout e percorsi', { added: 1, removed: 0, changed: 3 }],
      ['commissioning', 'Collaudo', { added: 0, removed: 0, changed: 2 }],
      ['network', 'Rete', { added: 1, removed: 1, changed: 1 }],
      ['issues', 'Segnalazioni', { added: 1, removed: 0, changed: 1 }],
    ]);
    expect(diff.totals).toEqual({ added: 6, removed: 3, changed: 10 });
    const devices = diff.groups[1];
    expect(devices.changed[0]).toMatchObject({ id: 'cam', targetType: 'device' });
    expect(devices.changed[0].changes.map((c) => c.field)).toEqual(['label', 'rack', 'customPorts']);
    expect(diff.groups[2].changed[0].changes.map((c) => c.field)).toEqual(['code', 'endpoint:to']);
  });

  it('finds no difference between a project and itself, nor in stamps alone', () => {
    const stamped = projectA();
    ((stamped.devices as Row[])[1].commissioning as Row).updatedAt = '2027-01-01';
    for (const [a, b] of [
      [projectA(), projectA()],
      [projectB(), projectB()],
      [projectA(), stamped],
      [null, undefined],
    ]) {
      const diff = diffProjectSnapshots(a, b);
      expect(diff.totals).toEqual({ added: 0, removed: 0, changed: 0 });
      expect(diff.groups).toHaveLength(7);
    }
  });

  it('counts a missing side as an empty project', () => {
    const created = diffProjectSnapshots(null, projectA());
    expect(created.totals).toEqual({ added: 11, removed: 0, changed: 1 });
    expect(created.groups[0].changed[0].changes.find((c) => c.field === 'lifecycle')).toMatchObject({ before: '—', after: 'Progettazione' });
    const gone = diffProjectSnapshots(projectA(), undefined);
    expect(gone.totals).toEqual({ added: 0, removed: 11, changed: 1 });
    expect(gone.groups[0].changed[0].label).toBe('Progetto');
    expect(gone.groups[2].removed.map((c) => c.label)).toEqual(['W1', 'W2']);
  });

  it("lists added and changed items in B's order and removed ones in A's", () => {
    const a = { devices: ['d1', 'd2', 'd3', 'd4'].map((id) => json(device(id, 't', { label: id.toUpperCase() }))) };
    const renamed = (id: string) => json(device(id, 't', { label: `${id.toUpperCase()}!` }));
    const b = { devices: [renamed('d4'), json(device('n2', 't')), renamed('d2'), json(device('n1', 't'))] };
    const devices = diffProjectSnapshots(a, b).groups[1];
    expect(devices.added.map((d) => d.id)).toEqual(['n2', 'n1']);
    expect(devices.changed.map((d) => d.id)).toEqual(['d4', 'd2']);
    expect(devices.removed.map((d) => d.id)).toEqual(['d1', 'd3']);
  });

  it('names a device by B, else by A, else by its id', () => {
    const a = { devices: [json(device('d1', 't', { label: 'Vecchio' })), json(device('d2', 't', { label: 'Uscente' }))], connections: [json(cable('c1', ['d1', 'p'], ['d2', 'p']))] };
    const b = { devices: [json(device('d1', 't', { label: 'Nuovo' }))], connections: [json(cable('c1', ['d1', 'p'], ['d9', 'q']))] };
    const [change] = diffProjectSnapshots(a, b).groups[2].changed[0].changes;
    expect(change).toEqual({ field: 'endpoint:to', label: 'Destinazione', before: 'Uscente / p', after: 'd9 / q' });
  });

  it('marks the project changed by any title block field, listing only the labelled ones', () => {
    const a = projectA();
    const b = projectA();
    (b.titleBlock as Row).scale = '1:100';
    expect(diffProjectSnapshots(a, b).groups[0].changed).toEqual([{ id: 'project', label: 'Sede Nord', targetType: 'project', changes: [] }]);
  });

  it.each([
    ['a device leaving its rack', { rackId: 'r1', rackPosition: 4 }, { rackId: null, rackPosition: null }, 'r1 U4', '—'],
    ['a device put in a container', { rackId: 'r1', rackPosition: null }, { rackId: 'r1', rackPosition: 7, containerId: 'box' }, 'r1', 'r1 U7 in box'],
  ])('shows the rack place of %s', (_name, before, after, shownBefore, shownAfter) => {
    const placed = (fields: Row) => ({ devices: [json(device('d1', 't', fields))] });
    const [change] = diffProjectSnapshots(placed(before), placed(after)).groups[1].changed[0].changes;
    expect(change).toEqual({ field: 'rack', label: 'Rack', before: shownBefore, after: shownAfter });
  });

  it('lists a branch end that changed device or port under its key', () => {
    const branch = (deviceId: string, portId: string) => ({ deviceId, portId });
    const a = { connections: [json(cable('c1', ['x', 'p'], ['y', 'p'], { toEndpoints: [{ id: 'b1', ...branch('y', 'p2') }, branch('z', 'p1')] }))] };
    const b = { connections: [json(cable('c1', ['x', 'p'], ['y', 'p'], { toEndpoints: [{ id: 'b1', ...branch('y', 'p3') }] }))] };
    expect(diffProjectSnapshots(a, b).groups[2].changed[0].changes).toEqual([
      { field: 'endpoint:b1', label: 'Diramazione b1', before: 'y / p2', after: 'y / p3' },
      { field: 'endpoint:z:p1', label: 'Diramazione z:p1', before: 'z / p1', after: '—' },
    ]);
  });
});

describe('diffDisplayValue', () => {
  const long = 'x'.repeat(100);
  it.each([
    ['null', null, '—'],
    ['undefined', undefined, '—'],
    ['empty text', '', '—'],
    ['zero', 0, '0'],
    ['false', false, 'false'],
    ['text of 100 characters', long, 'x'.repeat(80)],
    ['an object, as canonical JSON', { b: 1, a: [true, 'é'] }, '{"a":[true,"é"],"b":1}'],
    ['a long object, cut', { note: long }, `{"note":"${long}`.slice(0, 80)],
  ])('%s', (_name, value, shown) => expect(diffDisplayValue(value)).toBe(shown));

  it('cuts a changed value to 80 characters in the comparison', () => {
    const note = (notes: string) => ({ devices: [json(device('d1', 't', { notes }))] });
    const [change] = diffProjectSnapshots(note(''), note(long)).groups[1].changed[0].changes;
    expect(change).toMatchObject({ field: 'notes', label: 'Note', before: '—', after: 'x'.repeat(80) });
  });
});

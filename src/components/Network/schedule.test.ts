// @vitest-environment node
import ExcelJS from 'exceljs';
import { beforeAll, describe, expect, it } from 'vitest';
import { resetLibraryEntries } from '../../library/libraryEntries';
import { defaultInterface, defaultSubnet } from '../../project/network/records';
import type { NetworkInterface, Subnet } from '../../project/records';
import { analyzePoeGraph, effectivePowerType } from '../../project/power';
import { cable, device, installSyntheticTypes } from '../../project/testFixtures';
import { computeNetworkView } from './networkView';
import { networkScheduleCsv, networkScheduleFileName, networkScheduleXlsx, NETWORK_SCHEDULE_WIDTHS } from './scheduleExport';
import { groupNetworkScheduleRows, sortNetworkScheduleRows, stripInterfacePrefix, vlanLabel, type NetworkScheduleRow } from './scheduleRows';

const iface = (id: string, deviceId: string, fields: Partial<NetworkInterface>): NetworkInterface => ({ ...defaultInterface(id, deviceId), ...fields });
const subnet = (id: string, fields: Partial<Subnet>): Subnet => ({ ...defaultSubnet(id), ...fields });

beforeAll(() => {
  resetLibraryEntries();
  installSyntheticTypes();
});

// Two cameras on subnet "A", one on no subnet, a switch without interface, a 0U box without ports.
function view() {
  return computeNetworkView(
    {
      devices: [device('cam1', 'test-box-1u', { label: 'Cam 1', uniqueCode: 'TV01' }), device('cam2', 'test-box-1u', { label: 'Cam 2' }), device('cam3', 'test-box-1u', { label: 'Cam 3' }), device('sw', 'test-box-2u', { label: 'Core' }), device('box', 'test-box-0u')],
      connections: [cable('c1', ['cam1', 'p1'], ['sw', 'p2'])],
      networkInterfaces: [
        iface('i1', 'cam1', { name: 'LAN', portId: 'p1', mode: 'static', ipv4: '10.0.0.20', subnetId: 's1', vlanId: 'v10', mac: 'aabbccddeeff' }),
        iface('i2', 'cam2', { name: 'LAN; "main"', portId: 'zz', mode: 'dhcp', observedIp: '10.0.0.9', subnetId: 's1' }),
        iface('i3', 'cam3', { name: '=cmd', mode: 'unassigned' }),
      ],
      subnets: [subnet('s1', { name: 'A', cidr: '10.0.0.0/24', gateway: '10.0.0.1' })],
      switchPorts: [],
      vlans: [{ id: 'v10', number: 10, name: 'Cam', color: '#38bdf8' }],
    },
    [],
    (s) => analyzePoeGraph(s.devices, s.connections, effectivePowerType),
  );
}

const withInterface = (rows: readonly NetworkScheduleRow[]) => rows.filter((r) => r.iface);

describe('the Network Schedule rows', () => {
  it('gives one row per interface and one per network device without interface', () => {
    const rows = view().rows;
    expect(rows.map((r) => [r.key, r.device, r.modeLabel, r.port, r.mac, r.ipv4, r.subnet, r.vlan, r.switch, r.switchPort, r.link])).toEqual([
      ['i1', 'Cam 1', 'Statico', 'P1', 'AA:BB:CC:DD:EE:FF', '10.0.0.20', 'A', '10 Cam', 'Core', 'P2', 'linked'],
      ['i2', 'Cam 2', 'DHCP', 'zz (mancante)', '', '', 'A', '', '', '', 'missing-port'],
      ['i3', 'Cam 3', 'Non configurato', '', '', '', '', '', '', '', 'no-port'],
      ['dev:sw', 'Core', 'Nessuna interfaccia', '', '', '', '', '', '', '', null],
    ]);
    expect(rows[0]).toMatchObject({ code: 'TV01', switchId: 'sw', vlanId: 'v10', ipSort: 10 * 2 ** 24 + 20 });
    expect(rows[1].problems.map((p) => [p.level, p.code])).toEqual([['warning', 'interface-port-missing']]);
  });

  it('sorts by address, observed when none is designed, rows without address last', () => {
    const rows = view().rows;
    expect(sortNetworkScheduleRows(rows).map((r) => r.key)).toEqual(['i2', 'i1', 'i3', 'dev:sw']);
    expect(sortNetworkScheduleRows(rows, 'device', 'desc').map((r) => r.device)).toEqual(['Core', 'Cam 3', 'Cam 2', 'Cam 1']);
  });

  it('groups by subnet: "A" with two rows, then "(nessuno)" with one', () => {
    const groups = groupNetworkScheduleRows(sortNetworkScheduleRows(withInterface(view().rows)), 'subnet');
    expect(groups.map((g) => [g.label, g.rows.map((r) => r.key)])).toEqual([
      ['A', ['i2', 'i1']],
      ['(nessuno)', ['i3']],
    ]);
    expect(groupNetworkScheduleRows(view().rows, 'none').map((g) => [g.label, g.rows.length])).toEqual([[null, 4]]);
  });

  it.each([
    [{ number: 10, name: 'Cam' }, 'VLAN 10 · Cam'],
    [{ number: 20, name: '' }, 'VLAN 20'],
    [null, '—'],
  ])('labels the VLAN %j as "%s"', (vlan, label) => {
    expect(vlanLabel(vlan)).toBe(label);
  });

  it('strips the interface label from an issue of that interface only', () => {
    const cam = { label: 'Cam 1' };
    expect(stripInterfacePrefix({ message: 'Cam 1 · LAN: statica senza indirizzo' }, cam, { name: 'LAN' })).toBe('statica senza indirizzo');
    expect(stripInterfacePrefix({ message: 'Cam 1 · WAN: statica senza indirizzo' }, cam, { name: 'LAN' })).toBe('Cam 1 · WAN: statica senza indirizzo');
  });
});

describe('the Network Schedule files', () => {
  const groups = () => groupNetworkScheduleRows(sortNetworkScheduleRows(withInterface(view().rows)), 'subnet');

  it('writes the CSV with a byte-order mark, ";" and quotes, CR LF after every line', () => {
    const header = 'Dispositivo;Codice;Zona;Interfaccia;Ruolo;Porta;MAC;Hostname;Modo;IPv4;IP rilevato;Subnet;CIDR;VLAN;Switch / remoto;Porta switch';
    expect(networkScheduleCsv(groups())).toBe(
      '\uFEFF' +
        [
          header,
          '— A —',
          'Cam 2;;;"LAN; ""main""";Altro;zz (mancante);;;DHCP;;10.0.0.9;A;10.0.0.0/24;;;',
          'Cam 1;TV01;;LAN;Altro;P1;AA:BB:CC:DD:EE:FF;;Statico;10.0.0.20;;A;10.0.0.0/24;10 Cam;Core;P2',
          '— (nessuno) —',
          "Cam 3;;;'=cmd;Altro;;;;Non configurato;;;;;;;",
        ].join('\r\n') +
        '\r\n',
    );
  });

  it('writes the XLSX: sheet, title, header and group fills, 16 widths, frozen below row 3', async () => {
    const bytes = await networkScheduleXlsx(groups(), 'Sala Regia 2');
    const workbook = new ExcelJS.Workbook();
    await workbook.xlsx.load(bytes as unknown as ArrayBuffer);
    const sheet = workbook.getWorksheet('Network Schedule')!;
    expect(sheet).toBeDefined();
    expect([sheet.getCell('A1').value, sheet.getCell('A1').font?.bold, sheet.getCell('A1').font?.size]).toEqual(['Network Schedule — Sala Regia 2', true, 14]);
    expect(sheet.getRow(2).cellCount).toBe(0);
    const head = sheet.getCell('P3');
    expect([sheet.getCell('A3').value, head.value, head.font?.bold, head.font?.color?.argb, (head.fill as ExcelJS.FillPattern).fgColor?.argb]).toEqual(['Dispositivo', 'Porta switch', true, 'FFFFFFFF', 'FF1D4ED8']);
    const group = sheet.getCell('A4');
    expect([group.value, group.font?.bold, (group.fill as ExcelJS.FillPattern).fgColor?.argb, sheet.getCell('B4').value]).toEqual(['A', true, 'FFCBD5E1', null]);
    expect([sheet.getCell('A5').value, sheet.getCell('B5').value, sheet.getCell('A7').value, sheet.getCell('A8').value]).toEqual(['Cam 2', '', '(nessuno)', 'Cam 3']);
    expect(sheet.columns.map((c) => c.width)).toEqual([...NETWORK_SCHEDULE_WIDTHS]);
    expect(sheet.views[0]).toMatchObject({ state: 'frozen', ySplit: 3 });
  });

  it.each([
    ['Sala Regia 2', 'csv', 'Sala-Regia-2_network-schedule.csv'],
    ['  ', 'csv', 'progetto_network-schedule.csv'],
    ['Auditorium  Nord', 'xlsx', 'Auditorium-Nord_network-schedule.xlsx'],
  ] as const)('names the export of "%s" (%s) %s', (name, extension, file) => {
    expect(networkScheduleFileName(name, extension)).toBe(file);
  });
});

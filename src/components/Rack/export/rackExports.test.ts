import { beforeEach, describe, expect, it } from 'vitest';
import { readDxfTexts } from '../../../../tests/support/dxfReadBack';
import { resetLibraryEntries } from '../../../library/libraryEntries';
import type { Rack } from '../../../project/catalogue/stores';
import type { RackAccessory } from '../../../project/records';
import { device, installSyntheticTypes } from '../../../project/testFixtures';
import { rackElevationShapes, writeRackElevationsDxf } from './rackElevationDxf';
import { rackListCsv } from './rackListCsv';

beforeEach(() => {
  resetLibraryEntries();
  installSyntheticTypes();
});

const rack = (id: string, name: string, totalU: number, zone = ''): Rack => ({ id, name, totalU, zone });
const accessory = (id: string, typeId: string, rackId: string, rackPosition: number | null, ru: number, label = ''): RackAccessory => ({
  id, typeId, rackId, rackPosition, rackColumn: 'full', ru, label, customText: '', logoDataUrl: null, logoFileId: null,
});

const racks = [rack('r42', 'Rack A', 42, 'Regia'), rack('r12', 'Rack B', 12)];
const devices = [
  device('sw', 'test-box-2u', { label: 'Switch', rackId: 'r12', rackPosition: 10, uniqueCode: 'SW-01' }),
  device('in-drawer', 'test-box-0u', { label: 'Player', rackId: 'r12', rackPosition: null, containerId: 'drawer' }),
  device('top', 'test-box-1u', { label: 'Patch; "A"', rackId: 'r12', rackPosition: 1 }),
  device('high', 'test-box-1u', { label: 'Router', rackId: 'r42', rackPosition: 41, rackColumn: 'left' }),
];
const accessories = [accessory('drawer', 'drawer', 'r12', 3, 2, 'Cassetto media'), accessory('blank', 'blank-panel', 'r12', 6, 1), accessory('odd', 'no-such-type', 'r42', 5, 1)];

describe('rack bill of materials', () => {
  it('writes the exact bytes: header, accessories and devices by unit, contained devices last', () => {
    const csv = rackListCsv(racks, devices, accessories);
    expect(csv).toBe(
      '\uFEFFRack;U;Altezza (U);Tipo;Nome;Marca;Modello;Codice prodotto;Codice univoco;Watt\r\n' +
        'Rack A;5;1;Accessorio;no-such-type;;;;;\r\n' +
        'Rack A;41;1;Dispositivo;Router;;;;;\r\n' +
        'Rack B;1;1;Dispositivo;"Patch; ""A""";;;;;\r\n' +
        'Rack B;3-4;2;Accessorio;Cassetto media;;;;;\r\n' +
        'Rack B;6;1;Accessorio;Pannello cieco;;;;;\r\n' +
        'Rack B;10-11;2;Dispositivo;Switch;;;;SW-01;\r\n' +
        'Rack B;In Cassetto media;;Dispositivo;Player;;;;;\r\n',
    );
  });

  it('is the header alone without racks', () => {
    expect(rackListCsv([], devices, accessories).split('\r\n')).toHaveLength(2);
  });
});

describe('rack elevations', () => {
  const headers = (list: Rack[]) =>
    rackElevationShapes(list, devices, accessories)
      .shapes.filter((s) => s.kind === 'text' && s.layer === 'TEXT-RACK-HEADER')
      .map((s) => (s.kind === 'text' ? s.value : ''));

  it.each([
    ['a 42U rack gives three columns', [racks[0]], ['Rack A (U1-U20) — 42U totali — Zona: Regia', 'Rack A (U21-U40) — 42U totali — Zona: Regia', 'Rack A (U41-U42) — 42U totali — Zona: Regia']],
    ['a 12U rack without zone has one column', [racks[1]], ['Rack B — 12U']],
    ['a single column with a zone names it', [rack('r8', 'Rack C', 8, 'Sala')], ['Rack C — 8U — Zona: Sala']],
  ])('%s', (_name, list, expected) => {
    expect(headers(list)).toEqual(expected);
  });

  it('reads back cleanly, with one layer per item colour and the title block', () => {
    const [read] = readDxfTexts([writeRackElevationsDxf(racks, devices, accessories, { projectName: 'Teatro' })]);
    expect(read.errors + read.fixes, read.messages.join('; ')).toBe(0);
    expect(read.layers).toMatchObject({ 'RACK-SCHEMA-FRAME': expect.any(Number), 'RACK-CAD-FRAME': expect.any(Number), 'TEXT-RACK-HEADER': 7, 'RACK-ITEM-773355': expect.any(Number), 'RACK-ITEM-57534E': expect.any(Number), '0_CARTIGLIO_LINEE': 7 });
    // Three columns of the 42U rack and one of the 12U: a schema frame each, five CAD frame rectangles each.
    expect(read.byLayer['POLYLINE@RACK-SCHEMA-FRAME']).toBe(4);
    expect(read.byLayer['POLYLINE@RACK-CAD-FRAME']).toBe(20);
    const schemaTexts = read.texts.filter((t) => t.layer === 'TEXT-RACK-SCHEMA').map((t) => t.text);
    expect(schemaTexts).toEqual(expect.arrayContaining(['U10 Switch', 'U3 Cassetto media', 'U41 Router']));
    expect(read.texts.map((t) => t.text)).toContain('Teatro');
  });

  it('cuts a long schema label to its block and keeps a half-width item in its half', () => {
    const long = device('long', 'test-box-1u', { label: 'Un nome di dispositivo molto lungo che non entra', rackId: 'r12', rackPosition: 2, rackColumn: 'right' });
    const { shapes } = rackElevationShapes([racks[1]], [long], []);
    const label = shapes.find((s) => s.kind === 'text' && s.layer === 'TEXT-RACK-SCHEMA');
    expect(label?.kind === 'text' && label.value.endsWith('…')).toBe(true);
    const block = shapes.find((s) => s.kind === 'rect' && s.color === '#335577');
    expect(block?.kind === 'rect' && [block.x, block.width]).toEqual([50, 50]);
  });
});

import { afterEach, describe, expect, it } from 'vitest';
import { resetLibraryEntries, setCustomDeviceTypes, setDeviceTypeOverrides } from '../../../library/libraryEntries';
import type { DeviceType } from '../../../library/types';
import { buildCodeIndex, planExcelImport, type CatalogEntry } from './importPlan';
import type { ImportItem, ImportSheet } from './importSheet';
import { guessImportCategory, guessNewDeviceType } from './newDeviceTypes';
import type { PriceRow } from './partnerOffer';

const sala = { name: 'Sala', floor: 'P1', code: 'S' };
const item = (productCode: string): ImportItem => ({ productCode, uniqueCode: '', description: '', brand: '', zoneName: sala.name, zone: sala });
const sheetOf = (...codes: string[]): ImportSheet => ({ zones: [sala], items: codes.map((code) => item(code)) });
const custom = (id: string, partNumber: string): DeviceType => ({ id, name: `Tipo ${id}`, category: 'custom', partNumber, width: 100, height: 60, color: '#000', ru: 0, ports: [] });
const entry = (entry_kind: string, entry_id: string, partNumber: string, name = ''): CatalogEntry => ({ entry_kind, entry_id, partNumber, name });

const matches = (sheet: ImportSheet, codeIndex?: ReturnType<typeof buildCodeIndex>) =>
  planExcelImport(sheet, null, [], { codeIndex }).deviceInstances.map((d) => [d.typeId, d.label, d.isNewType, d.matchedBy]);

afterEach(resetLibraryEntries);

describe('type resolution against the library in use', () => {
  it('matches part numbers in any case, an override\'s part number replacing the built-in one, built-in types before custom ones', () => {
    setDeviceTypeOverrides(new Map([['switch-48p', { partNumber: 'MY-48', name: 'Switch reparto' }]]));
    setCustomDeviceTypes([custom('cust-1', 'CUST-1'), custom('cust-dup', 'qrl-net-0176')]);
    expect(matches(sheetOf('qrl-net-0176', 'my-48', 'QRL-NET-0177', 'CUST-1'))).toEqual([
      ['switch-24p', 'Switch 24 porte PoE', false, 'library'],
      ['switch-48p', 'Switch reparto', false, 'library'],
      ['imp-xls-qrl-net-0177', 'QRL-NET-0177', true, undefined],
      ['cust-1', 'Tipo cust-1', false, 'library'],
    ]);
  });

  it('with an organization\'s codes, matches only through them; a code only the built-in catalogue knows becomes new', () => {
    setCustomDeviceTypes([custom('cust-1', 'CUST-1')]);
    const index = buildCodeIndex([entry('custom_device', 'switch-24p', ' SW-ORG ', ' Switch di sede '), entry('custom_device', 'org-only', 'ORG-9')]);
    expect(matches(sheetOf('sw-org', 'ORG-9', 'QRL-NET-0176', 'CUST-1'), index)).toEqual([
      ['switch-24p', 'Switch di sede', false, 'organization'],
      ['org-only', 'ORG-9', false, 'organization'],
      ['imp-xls-qrl-net-0176', 'QRL-NET-0176', true, undefined],
      ['imp-xls-cust-1', 'CUST-1', true, undefined],
    ]);
  });

  it('one unmatched code in two cases makes one new type, with the part number as first written', () => {
    const plan = planExcelImport(sheetOf('ab-1', 'AB-1', 'Ab-1'), null);
    expect(plan.newDeviceTypes.map((t) => [t.id, t.partNumber])).toEqual([['imp-xls-ab-1', 'ab-1']]);
    expect(plan.deviceInstances.map((d) => d.typeId)).toEqual(['imp-xls-ab-1', 'imp-xls-ab-1', 'imp-xls-ab-1']);
  });

  it('plans every zone row the project lacks, compared as zone and floor against the zones already there', () => {
    const sheet: ImportSheet = {
      zones: [{ name: 'A', floor: 'B C', code: '1' }, { name: 'A B', floor: 'C', code: '2' }, { name: 'A', floor: 'B C', code: '3' }, { name: 'Hall', floor: '', code: '4' }],
      items: [],
    };
    expect(planExcelImport(sheet, null, [{ name: 'Hall', floor: null }, { name: 'A B C', floor: '' }]).newZones.map((z) => z.code)).toEqual(['1', '2', '3']);
  });
});

describe('buildCodeIndex', () => {
  it.each<[string, CatalogEntry[], string | undefined]>([
    ['an override after a custom device replaces it', [entry('custom_device', 'c', 'X-1'), entry('device_type_override', 'o', 'x-1')], 'o'],
    ['a custom device after an override does not', [entry('device_type_override', 'o', 'X-1'), entry('custom_device', 'c', 'X-1')], 'o'],
    ['of two custom devices the first stays', [entry('custom_device', 'c1', 'X-1'), entry('custom_device', 'c2', 'X-1')], 'c1'],
    ['an entry without an id is skipped', [entry('custom_device', '', 'X-1'), entry('custom_device', 'c2', 'X-1')], 'c2'],
    ['a blank part number is no code', [entry('custom_device', 'c', '   ')], undefined],
  ])('%s', (_name, entries, typeId) => {
    expect(buildCodeIndex(entries).get('x-1')?.typeId).toBe(typeId);
  });
});

describe('new device types', () => {
  const price = (fields: Partial<PriceRow>): PriceRow => ({ nameIta: '', descrizioneIta: '', categoria: '', dimensioni: '', brand: '', btu: '', consumo: '', ...fields });

  it.each<[string, Partial<PriceRow>, Partial<DeviceType>]>([
    ['a size with a decimal comma', { dimensioni: '60,5 x 40' }, { width: 60.5, height: 40 }],
    ['a single number', { dimensioni: '60' }, { width: 100, height: 60 }],
    ['a zero width', { dimensioni: '0 x 45' }, { width: 100, height: 45 }],
    ['consumption in watts', { consumo: '25,5 W', btu: '999' }, { wattsMax: 25.5 }],
    ['heat in BTU/h turned into watts', { btu: '341,2 BTU/h' }, { wattsMax: 100 }],
    ['a consumption without a number', { consumo: 'n.d.', btu: '500' }, { wattsMax: 0 }],
    ['the price row\'s texts', { nameIta: 'Diffusore', descrizioneIta: 'Da incasso', brand: 'Acme', categoria: 'Audio / Video' }, { name: 'Diffusore', description: 'Da incasso', manufacturer: 'Acme', category: 'av' }],
  ])('%s', (_name, fields, expected) => {
    expect(guessNewDeviceType('SPK-10', price(fields))).toMatchObject(expected);
  });

  it('without a price row is named by its code, without ports', () => {
    expect(guessNewDeviceType('SPK-10')).toEqual({
      id: 'imp-xls-spk-10', name: 'SPK-10', category: 'custom', manufacturer: '', partNumber: 'SPK-10',
      width: 100, height: 60, color: '#475569', ru: 0, description: '', wattsMax: 0, ports: [],
    });
  });

  it.each([
    ['Network switch', 'networking'],
    ['HOME AUTOMATION', 'home-automation'],
    ['TVCC / CCTV', 'security'],
    ['Comunicazione', 'communications'],
    ['Video wall', 'av'],
    ['Networked audio', 'networking'],
    ['Arredo', 'custom'],
  ])('the category of %j is %s', (text, category) => {
    expect(guessImportCategory(text)).toBe(category);
  });
});

import { describe, expect, it } from 'vitest';
import {
  cablesCsvFileName,
  currentViewPdfFileName,
  exportFileStem,
  multiSheetPdfFileName,
  printAreaPdfFileName,
  projectJsonFileName,
  schematicDxfFileName,
  schematicPdfFileName,
} from './printFileNames';

describe('schematic PDF file names', () => {
  it.each([
    ['allZones', 'Teatro', 'Teatro_tutte-le-zone.pdf'],
    ['allZones', '', 'schema_tutte-le-zone.pdf'],
    ['selectedZones', null, 'schema_zone-selezionate.pdf'],
    ['fullProject', undefined, 'progetto_completo.pdf'],
    ['fullProject', 'Sala/B', 'Sala_B_completo.pdf'],
  ] as const)('%s of %j is %s', (scope, name, expected) => {
    expect(schematicPdfFileName(scope, name)).toBe(expected);
  });
});

describe('export menu file names', () => {
  it.each([
    ['current view', () => currentViewPdfFileName(''), 'schema.pdf'],
    ['current view of a named project', () => currentViewPdfFileName(' Teatro Comunale '), 'Teatro Comunale.pdf'],
    ['a print area', () => printAreaPdfFileName('Teatro', ' Palco  nord '), 'Teatro_Palco-nord.pdf'],
    ['a print area without project name', () => printAreaPdfFileName(null, 'Regia'), 'schema_Regia.pdf'],
    ['multi-sheet schematic without a name', () => multiSheetPdfFileName('', 'schematic'), 'schema_multi-foglio.pdf'],
    ['multi-sheet floor plans', () => multiSheetPdfFileName(undefined, 'deviceLayout'), 'device-layout_multi-foglio.pdf'],
    ['multi-sheet racks', () => multiSheetPdfFileName('', 'rack'), 'rack_multi-foglio.pdf'],
    ['multi-sheet of a named project', () => multiSheetPdfFileName('Teatro Comunale', 'schematic'), 'Teatro-Comunale_multi-foglio.pdf'],
    ['cables of a zone', () => cablesCsvFileName('Teatro Comunale', 'Piano terra'), 'Teatro-Comunale_cavi_Piano-terra.csv'],
    ['cables without filter', () => cablesCsvFileName('', null), 'schema_cavi.csv'],
    ['schematic DXF of a zone', () => schematicDxfFileName('Teatro', 'Sala Regia'), 'Teatro_Sala Regia.dxf'],
    ['schematic DXF without name or filter', () => schematicDxfFileName('  ', ''), 'schema.dxf'],
    ['project JSON', () => projectJsonFileName(' Teatro '), 'Teatro.json'],
    ['project JSON without name', () => projectJsonFileName(''), 'progetto.json'],
    // Names that would leave the download folder, name a device or hide control characters.
    ['separators', () => schematicDxfFileName('../../etc/passwd', 'a\\b'), '_.._etc_passwd_a_b.dxf'],
    ['a reserved device name', () => projectJsonFileName('CON'), '_CON.json'],
    ['control characters', () => currentViewPdfFileName('Sala\u0000\u0007 A'), 'Sala__ A.pdf'],
    ['a zone label with a colon', () => cablesCsvFileName('P', 'Zona: A|B'), 'P_cavi_Zona_-A_B.csv'],
  ])('%s', (_case, make, expected) => {
    expect(make()).toBe(expected);
  });

  it('turns every run of white space into one "-"', () => {
    expect(exportFileStem('  Piano \t terra\n1 ')).toBe('Piano-terra-1');
  });
});

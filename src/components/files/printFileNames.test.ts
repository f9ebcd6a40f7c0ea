import { describe, expect, it } from 'vitest';
import { schematicPdfFileName } from './printFileNames';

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

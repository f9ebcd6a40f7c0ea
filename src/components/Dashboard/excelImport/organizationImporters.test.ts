import { describe, expect, it } from 'vitest';
import { isBrelvonOrganization } from './organizationImporters';

describe('isBrelvonOrganization', () => {
  it.each([
    ['Studio Brelvon', true],
    ['BRELVON', true],
    ['brelvon-impianti', true],
    ['Brelvon2', true],
    ['Brelvonia', false],
    ['XBrelvon', false],
    ['Brel von', false],
    ['', false],
  ])('%j: %s', (name, expected) => {
    expect(isBrelvonOrganization({ name })).toBe(expected);
  });
});

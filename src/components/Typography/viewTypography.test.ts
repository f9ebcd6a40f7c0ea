import { describe, expect, it } from 'vitest';
import { seededRandom } from '../../utils/seededRandom';
import { resetViewTypography, resolveViewTypography, schematicScaleOf, setTypographyRole, storedSchematicScale, typographyColorRgb } from './viewTypography';

describe('view typography', () => {
  it.each([
    ['a comma is a decimal point, rounded to 0.5', '12,26', { size: 12.5 }],
    ['above the maximum is the maximum', 25, { size: 20 }],
    ['below the minimum is the minimum', '1', { size: 6 }],
    ['zero removes the size', '0', undefined],
    ['a text that is no number removes the size', 'grande', undefined],
    ['the default removes the size', 11, undefined],
  ])('%s', (_name, size, stored) => {
    const typography = setTypographyRole({ rack: { deviceLabel: { size: 14 } } }, 'rack', 'deviceLabel', { size });
    expect(typography.rack?.deviceLabel).toEqual(stored);
  });

  it('stores colours in lower case, refuses short forms, and drops what is left empty', () => {
    const coloured = setTypographyRole({}, 'ioMapping', 'portLabel', { color: '#ABCDEF' });
    expect(coloured).toEqual({ ioMapping: { portLabel: { color: '#abcdef' } } });
    expect(setTypographyRole(coloured, 'ioMapping', 'portLabel', { color: '#abc' })).toEqual({});
    expect(typographyColorRgb('#abcdef')).toEqual([171, 205, 239]);
    expect(typographyColorRgb('#abc')).toBeNull();
  });

  it('an unknown role or view leaves the typography as it is; a view reset drops only that view', () => {
    const typography = { rack: { unitNumber: { size: 12 } }, dinPanel: { rowNumber: { color: '#112233' } } };
    expect(setTypographyRole(typography, 'rack', 'nope', { size: 9 })).toEqual(typography);
    expect(setTypographyRole(typography, 'elsewhere', 'unitNumber', { size: 9 })).toEqual(typography);
    expect(resetViewTypography(typography, 'rack')).toEqual({ dinPanel: { rowNumber: { color: '#112233' } } });
  });

  it('resolves stored entries with defaults, and setting the default size makes a role default again', () => {
    const titleBlock = { typography: { deviceLayout: { zoneName: { size: 20 }, floorName: { size: 'x', color: '#ff0000' } } } };
    const resolved = resolveViewTypography(titleBlock, 'deviceLayout');
    expect(resolved.zoneName).toEqual({ size: 20, color: null, scale: 20 / 13, isDefault: false });
    expect(resolved.floorName).toEqual({ size: 12, color: '#ff0000', scale: 1, isDefault: false });
    expect(resolved.rackName.isDefault).toBe(true);
    const back = setTypographyRole(titleBlock.typography, 'deviceLayout', 'zoneName', { size: 13 });
    expect(resolveViewTypography({ typography: back }, 'deviceLayout').zoneName.isDefault).toBe(true);
  });

  it('never throws on junk stored in the title block', () => {
    const rnd = seededRandom(8);
    const junk = [null, undefined, 3, 'text', [], [1, 2], { rack: 'x' }, { rack: { deviceLabel: 7 } }, { rack: { deviceLabel: { size: {}, color: 5 } } }];
    for (let i = 0; i < 50; i += 1) {
      const value = junk[Math.floor(rnd() * junk.length)];
      expect(() => resolveViewTypography({ typography: value }, 'rack')).not.toThrow();
      expect(() => setTypographyRole(value, 'rack', 'deviceLabel', { size: rnd() * 30, color: value })).not.toThrow();
    }
  });

  it.each([
    ['1.96 raised by 0.1 is stored as 2', 1.96 + 0.1, 2],
    ['0.53 lowered by 0.1 is stored as 0.5', 0.53 - 0.1, 0.5],
    ['steps of 0.05', 1.12, 1.1],
  ])('schematic scales: %s', (_name, value, stored) => {
    expect(storedSchematicScale(value)).toBe(stored);
  });

  it('a stored schematic scale that is no usable number draws at 1', () => {
    for (const value of [undefined, null, 'big', Number.NaN, 0, -2]) expect(schematicScaleOf(value)).toBe(1);
    expect(schematicScaleOf(7)).toBe(2);
  });
});

import { describe, expect, it } from 'vitest';
import { getEffectiveDeviceType } from '../../../library/deviceTypes';
import { device } from '../../../project/testFixtures';
import { customTypeFrom, customTypeId, overrideFromText, rackUnitsFor, sideFromText } from './devicePropertyRules';

describe('device property rules', () => {
  it.each([
    ['12', 30],
    ['120.6', 121],
    ['abc', null],
    ['', null],
  ])('a typed side of %s stores %s', (text, stored) => {
    expect(sideFromText(text)).toBe(stored);
  });

  it('an emptied size removes its override; negative values become 0; junk is refused', () => {
    expect(overrideFromText('')).toEqual({ value: null });
    expect(overrideFromText('-4')).toEqual({ value: 0 });
    expect(overrideFromText('x')).toBeNull();
  });

  it('"A rack" keeps the rack units a device has, else gives one; "Libero" gives none', () => {
    expect(rackUnitsFor('rack', 3)).toBe(3);
    expect(rackUnitsFor('rack', 0)).toBe(1);
    expect(rackUnitsFor('free', 3)).toBe(0);
  });

  it('a library id is made of the name reduced to a slug and the time', () => {
    const now = 1_700_000_000_000;
    expect(customTypeId('Sala / 1 / Switch', now)).toBe(`custom-sala-1-switch-${now.toString(36)}`);
    expect(customTypeId('  --Ärger!  ', now)).toBe(`custom-rger-${now.toString(36)}`);
  });

  it('saves the effective type, with optional fields only when set', () => {
    const type = getEffectiveDeviceType(device('d', 'speaker-mono', { customManufacturer: '', customPhysicalDepthMm: 120 }));
    const saved = customTypeFrom('Diffusore sala', type, 0);
    expect(saved).toMatchObject({ name: 'Diffusore sala', category: 'custom', manufacturer: 'Personalizzato', physicalDepthMm: 120 });
    expect('poeSupplyWatts' in saved).toBe(type.poeSupplyWatts !== undefined && type.poeSupplyWatts !== null);
    expect(saved.ports).toEqual(type.ports);
    expect(saved.ports[0]).not.toBe(type.ports[0]);
  });
});

import { describe, expect, it } from 'vitest';
import { borderWidthFrom, nonNegativeFrom, optionalMeasureFrom, portRowsFrom, rackUnitsFrom, schematicSizeFrom } from './typeFormFields';

describe('committed type form fields', () => {
  it.each([
    ['width "abc" is ignored', () => schematicSizeFrom('abc'), null],
    ['width is rounded', () => schematicSizeFrom('120.6'), 121],
    ['width is at least 30', () => schematicSizeFrom('12'), 30],
    ['a decimal comma is read', () => schematicSizeFrom('44,4'), 44],
    ['the same RU is no change', () => rackUnitsFrom('1', 1), null],
    ['RU rounding to the current value is no change', () => rackUnitsFrom('1.4', 1), null],
    ['a new RU', () => rackUnitsFrom('2', 1), 2],
    ['a negative RU becomes 0', () => rackUnitsFrom('-3', 1), 0],
    ['RU junk', () => rackUnitsFrom('x', 1), null],
    ['an empty measure removes it', () => optionalMeasureFrom('  '), 'remove'],
    ['a negative measure is 0', () => optionalMeasureFrom('-5'), 0],
    ['a measure of junk is ignored', () => optionalMeasureFrom('5mm'), null],
    ['power cannot be emptied', () => nonNegativeFrom(''), null],
    ['rows must be whole', () => portRowsFrom('1.5'), null],
    ['rows at least 1', () => portRowsFrom('0'), null],
    ['rows at most 8', () => portRowsFrom('12'), 8],
    ['border width in half steps up to 8', () => [borderWidthFrom('1.3'), borderWidthFrom('20'), borderWidthFrom('-1')], [1.5, 8, 0]],
  ])('%s', (_name, read, expected) => {
    expect(read()).toEqual(expected);
  });
});

import { describe, expect, it } from 'vitest';
import { seededRandom } from '../../../utils/seededRandom';
import { parseTintColor, tintDeviceColor } from './tint';

describe('device tint', () => {
  it.each([
    ['print: red is 0.16 red on white with dark text', '#ff0000', 'print', 'dark', '#f8fafc', { fill: '#ffd6d6', outline: '#b30000', text: '#0f172a' }],
    ['dark screen: half the colour on the dark background, a light outline', '#1e3a8a', 'screen', 'dark', '#f8fafc', { fill: '#102051', outline: '#8393bf', text: '#f8fafc' }],
    ['light screen: 0.3 of the colour on the light background', '#1e3a8a', 'screen', 'light', '#f8fafc', { fill: '#b7c0da', outline: '#152961', text: '#0f172a' }],
    ['a preferred text far enough from the fill is kept', '#000000', 'screen', 'dark', '#ffffff', { fill: '#01030c', outline: '#737373', text: '#ffffff' }],
    ['three digits and no "#" parse', 'F00', 'print', 'dark', null, { fill: '#ffd6d6', outline: '#b30000', text: '#0f172a' }],
  ] as const)('%s', (_name, color, medium, theme, text, expected) => {
    expect(tintDeviceColor(color, medium, theme, text)).toEqual(expected);
  });

  it('a colour that does not parse is used as it is, with no outline', () => {
    expect(tintDeviceColor('rebeccapurple', 'screen', 'dark', '#f8fafc')).toEqual({ fill: 'rebeccapurple', outline: null, text: '#f8fafc' });
    expect(tintDeviceColor(undefined, 'print', 'light', null)).toEqual({ fill: '', outline: null, text: '#0f172a' });
  });

  it('never throws and always gives text and fill strings for junk colours', () => {
    const rnd = seededRandom(11);
    const alphabet = '#0123456789abcdefxyzABCDEF(), .%';
    for (let i = 0; i < 400; i += 1) {
      const color = Array.from({ length: Math.floor(rnd() * 9) }, () => alphabet[Math.floor(rnd() * alphabet.length)]).join('');
      const tint = tintDeviceColor(color, rnd() < 0.5 ? 'print' : 'screen', rnd() < 0.5 ? 'dark' : 'light', rnd() < 0.5 ? color : null);
      expect(typeof tint.fill).toBe('string');
      expect(typeof tint.text).toBe('string');
      if (parseTintColor(color)) expect(tint.fill).toMatch(/^#[0-9a-f]{6}$/);
    }
  });
});

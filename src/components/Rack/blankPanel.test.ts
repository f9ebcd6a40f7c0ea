import { describe, expect, it } from 'vitest';
import { blankPanelLayout, readableTextColor } from './blankPanel';
import { contrastColour, isLightSurface, logoTone, recolour } from './logoTone';

describe('custom blank panel layout', () => {
  const box = { x: 0, y: 0, w: 200, h: 20 };

  it.each([
    ['text and logo', 'VUOTO', true, { x: 8, w: 50 }, 8 + 50 + 6],
    ['logo alone is centred', '', true, { x: 60, w: 80 }, null],
    ['text alone starts at 4% of the width', 'VUOTO', false, null, 8],
  ])('%s', (_name, text, hasLogo, logo, textStart) => {
    const layout = blankPanelLayout(box, text, 17.78, hasLogo);
    if (logo) expect(layout.logo).toMatchObject({ ...logo, h: 14, y: 3 });
    else expect(layout.logo).toBeNull();
    if (textStart === null) expect(layout.text).toBeNull();
    else expect(layout.text!.x - layout.text!.span / 2).toBeCloseTo(textStart, 9);
  });

  it('sizes the text by its millimetres, the panel height and the room for its characters', () => {
    expect(blankPanelLayout(box, 'AB', 17.78, false).text!.size).toBeCloseTo(8.001, 3);
    expect(blankPanelLayout(box, 'AB', 40, false).text!.size).toBe(16);
    expect(blankPanelLayout(box, 'X'.repeat(100), 40, false).text!.size).toBeCloseTo(184 / 60, 9);
  });

  it('swaps white text on paper and black text on the dark screen', () => {
    expect(readableTextColor('#f1f5f9', true)).toBe('#0f172a');
    expect(readableTextColor('#000000', false)).toBe('#f1f5f9');
    expect(readableTextColor('#ef4444', true)).toBe('#ef4444');
  });
});

describe('logo tone', () => {
  const pixels = (...list: Array<[number, number, number, number]>) => Uint8ClampedArray.from(list.flat());
  const clear: [number, number, number, number] = [0, 0, 0, 0];
  const black: [number, number, number, number] = [0, 0, 0, 255];
  const white: [number, number, number, number] = [255, 255, 255, 255];
  const red: [number, number, number, number] = [220, 20, 20, 255];

  it.each([
    ['a black mark on transparency', pixels(black, black, black, clear), 'dark'],
    ['a white mark on transparency', pixels(white, white, clear, clear), 'light'],
    ['a colourful logo', pixels(red, red, black, clear), null],
    ['a photo without transparency', pixels(black, black, black, black, black, black), null],
    ['nothing opaque', pixels(clear, clear), null],
  ])('%s', (_name, data, tone) => {
    expect(logoTone(data)).toBe(tone);
  });

  it('recolours a black logo to the light tone on the dark screen and keeps it on white paper', () => {
    expect(contrastColour('dark', '#0b1120')).toEqual([248, 250, 252]);
    expect(contrastColour('dark', '#ffffff')).toBeNull();
    expect(contrastColour('light', '#ffffff')).toEqual([15, 23, 42]);
    expect(isLightSurface('not a colour')).toBe(true);
    expect([...recolour(pixels([0, 0, 0, 128], clear), [248, 250, 252])]).toEqual([248, 250, 252, 128, 0, 0, 0, 0]);
  });
});

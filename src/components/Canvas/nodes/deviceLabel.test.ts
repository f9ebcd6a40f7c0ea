import { describe, expect, it } from 'vitest';
import type { EffectiveDeviceType } from '../../../library/deviceTypes';
import type { Port } from '../../../library/types';
import { deviceLabelArea, ellipsize, fitDeviceLabel, growNodeToFitLabel, placeDeviceLabel, withLabelFitSize, wrapText } from './deviceLabel';
import type { TextMeasurer } from './labelFonts';

/** Every character 0.55 em wide: widths are easy to reason about. */
const measure: TextMeasurer = { width: (text, size) => [...text].length * size * 0.55 };
const name13 = { size: 13, weight: 600 };
const code10 = { size: 10, weight: 400 };
const fonts = { nameFont: name13, nameLineHeight: 15, codeFont: code10, codeLineHeight: 12, gap: 4 };
const box = (width: number, height: number, ports: Port[] = []) => ({ width, height, ports });
const port = (id: string, side: string, offset: number, label = id): Port => ({ id, label, type: 'lan', side, offset });

describe('wrapping', () => {
  it.each([
    ['an empty text is one empty line', '', 100, ['']],
    ['words go greedily onto lines', 'uno due tre quattro', 61, ['uno due tre', 'quattro']],
    ['a word too wide alone breaks after its hyphens', 'ab CAT-6A-SFTP-LSZH', 6 * 5.5, ['ab', 'CAT-', '6A-', 'SFTP-', 'LSZH']],
    ['a part still too wide breaks between characters', 'ABCDEFGHIJ', 4 * 5.5, ['ABCD', 'EFGH', 'IJ']],
  ])('%s', (_name, text, width, lines) => {
    expect(wrapText(text, width, { size: 10, weight: 400 }, measure)).toEqual(lines);
  });

  it('ellipsizes from the end and keeps at least one character', () => {
    expect(ellipsize('Amplificatore', 6 * 5.5, { size: 10, weight: 400 }, measure)).toBe('Ampli…');
    expect(ellipsize('Amplificatore', 1, { size: 10, weight: 400 }, measure)).toBe('A…');
  });
});

describe('fitting a label', () => {
  it('a 160-wide box without ports wraps a three-word name wider than 124 onto two lines at 13', () => {
    expect(deviceLabelArea(box(160, 90), 0, 1).maxTextWidth).toBe(124);
    const placed = placeDeviceLabel(box(160, 90), 0, 'Matrice video principale', 'QRL-1', 1, measure);
    expect(placed.fit.nameLines).toEqual(['Matrice video', 'principale']);
    expect(placed.nameFontSize).toBe(13);
    expect(placed.fit.truncated).toBe(false);
  });

  it('a code that needs 4 lines at size 10 fits in fewer at 0.9 before anything is truncated', () => {
    const code = 'ABCDEFGHIJK LMNOPQRSTUV WXYZABCDEFG HIJKLMNOPQR';
    const fit = fitDeviceLabel({ label: 'Router', code, maxWidth: 124, availHeight: 100, relaxedHeight: 114, ...fonts }, measure);
    expect(wrapText(code, 124, code10, measure)).toHaveLength(4);
    expect(fit).toMatchObject({ codeScale: 0.9, codeFontSize: 9, truncated: false });
    expect(fit.codeLines).toHaveLength(2);
  });

  it('with no room even at 0.8 and no gap, the code is cut with "…"', () => {
    const code = 'ABCDEFGHIJK LMNOPQRSTUV WXYZABCDEFG HIJKLMNOPQR';
    const fit = fitDeviceLabel({ label: 'Router', code, maxWidth: 124, availHeight: 27, relaxedHeight: 34, ...fonts }, measure);
    expect(fit.truncated).toBe(true);
    expect(fit.codeLines).toHaveLength(1);
    expect(fit.codeLines[0].endsWith('…')).toBe(true);
    expect(fit.borrowed).toBe(true);
  });

  it('borrows height before it shrinks the code', () => {
    // Two name lines and one code line need 42 with no gap: 2 more than the 40 available.
    const fit = fitDeviceLabel({ label: 'Telecamera dome esterna', code: 'CAM-01', maxWidth: 124, availHeight: 40, relaxedHeight: 54, ...fonts }, measure);
    expect(fit.nameLines).toHaveLength(2);
    expect(fit).toMatchObject({ codeScale: 1, gap: 0, borrowed: true, truncated: false, usedHeight: 42 });
  });

  it('narrows the side inset to the ports beside the text', () => {
    const ports = [port('a', 'left', 0.1, 'PORTA-LUNGA-1'), port('b', 'right', 0.1, 'PORTA-LUNGA-2')];
    const wide = deviceLabelArea(box(200, 160, ports), 0, 1);
    const beside = deviceLabelArea(box(200, 160, ports), 0, 1, { top: 70, bottom: 90 });
    expect(wide.inset).toBeGreaterThan(4);
    expect(beside.inset).toBe(4);
    expect(beside.maxTextWidth).toBeGreaterThan(wide.maxTextWidth);
  });
});

describe('growing printed nodes', () => {
  // Three lines in the 84 a 120-wide box leaves, two in the 90 of a 126-wide one.
  const threeLineName = 'Ripetitore A Principale';

  it('a 120 × 60 node whose label does not fit grows to 120 × 66 before 126 × 60', () => {
    expect(growNodeToFitLabel({ ...box(120, 60), partNumber: 'QRL-1' }, { label: threeLineName }, measure)).toEqual({ width: 120, height: 66 });
  });

  it('a 20-high node cannot grow in height; a label that fits keeps the size', () => {
    expect(growNodeToFitLabel({ ...box(126, 60), partNumber: 'QRL-1' }, { label: threeLineName }, measure)).toEqual({ width: 126, height: 60 });
    expect(growNodeToFitLabel({ ...box(200, 20), partNumber: '' }, { label: threeLineName }, measure)).toEqual({ width: 206, height: 20 });
    expect(growNodeToFitLabel({ ...box(160, 90), partNumber: 'X' }, { label: 'Hub' }, measure)).toEqual({ width: 160, height: 90 });
    expect(growNodeToFitLabel({ ...box(20, 20), partNumber: '' }, { label: '' }, measure)).toEqual({ width: 20, height: 20 });
  });

  it('the print resolver returns the very type when nothing grows, a copy when it does, and leaves rear images alone', () => {
    const type = (id: string, extra: Partial<EffectiveDeviceType> = {}) =>
      ({ id, name: id, category: 'av', width: 120, height: 60, color: '#333333', ru: 0, ports: [], partNumber: 'QRL-1', rearImage: null, ...extra }) as EffectiveDeviceType;
    const short = type('short');
    const long = type('long');
    const rear = type('rear', { rearImage: { assetId: 'a', aspect: 2 } });
    const types: Record<string, EffectiveDeviceType> = { short, long, rear };
    const resolve = withLabelFitSize((d: { typeId: string; label: string }) => types[d.typeId], measure);
    expect(resolve({ typeId: 'short', label: 'Hub' })).toBe(short);
    expect(resolve({ typeId: 'long', label: threeLineName })).toMatchObject({ id: 'long', width: 120, height: 66 });
    expect(resolve({ typeId: 'rear', label: threeLineName })).toBe(rear);
  });
});

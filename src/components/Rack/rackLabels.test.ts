import { describe, expect, it } from 'vitest';
import { containerLabelFonts, rackLabelText, schemaElevationWidth, stackedRackLabels } from './rackLabels';

describe('rack labels', () => {
  it.each([
    ['name mode shows the label', { label: 'Switch', uniqueCode: 'SW-01' }, 'name', 'P-1', 'Switch'],
    ['code mode shows the unique code', { label: 'Switch', uniqueCode: 'SW-01' }, 'code', 'P-1', 'SW-01'],
    ['code mode without code shows the part number', { label: 'Switch', uniqueCode: '' }, 'code', 'P-1', 'P-1'],
    ['code mode without either shows the label', { label: 'Switch' }, 'code', null, 'Switch'],
  ] as const)('%s', (_name, device, mode, part, text) => {
    expect(rackLabelText(device, mode, part)).toBe(text);
  });

  it.each([
    // 1U: floor(20.0025 / 9) − 1 = 1 line; 2U: floor(40.005 / 9) − 1 = 3 lines
    [1, ['a'], true],
    [1, ['a', 'b'], false],
    [2, ['a', 'b', 'c'], true],
    [2, ['a', 'b', 'c', 'd'], false],
  ])('a %iU container with %j stacks them: %s', (ru, contents, stacked) => {
    const result = stackedRackLabels(ru, contents);
    expect(result.stacked).toBe(stacked);
    expect(result.lines).toEqual(stacked ? contents : [contents.join(', ')]);
  });

  it('sizes a container label from its share of the block', () => {
    expect(containerLabelFonts(20.0025, 3, 1, 1)).toEqual({ name: 8.5, contents: 8 });
    expect(containerLabelFonts(80.01, 1, 1, 1)).toEqual({ name: 11, contents: 10 });
  });

  it('is at least 240 px wide and grows with the longest line', () => {
    expect(schemaElevationWidth([{ text: 'Switch', ru: 1 }], { nameScale: 1, contentsScale: 1 })).toBe(240);
    const long = 'x'.repeat(50);
    expect(schemaElevationWidth([{ text: long, ru: 1 }], { nameScale: 1, contentsScale: 1 })).toBe(Math.ceil(50 * 5.2 + 34));
    expect(schemaElevationWidth([{ text: 'Drawer', ru: 1, contents: [long, 'y'.repeat(10)] }], { nameScale: 1, contentsScale: 1 })).toBe(Math.ceil(62 * 5.2 + 34));
  });
});

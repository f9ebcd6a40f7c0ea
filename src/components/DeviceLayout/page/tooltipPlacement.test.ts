import { describe, expect, it } from 'vitest';
import { placeTooltip } from './tooltipPlacement';

const WINDOW = { width: 1000, height: 800 };
const BOX = { width: 100, height: 30 };

describe('where a tooltip goes', () => {
  it.each([
    ['centred 8 px under its element', { left: 450, top: 100, width: 100, height: 20 }, { left: 450, top: 128, above: false }],
    ['kept 8 px inside the left edge', { left: 0, top: 100, width: 20, height: 20 }, { left: 8, top: 128, above: false }],
    ['kept 8 px inside the right edge', { left: 980, top: 100, width: 20, height: 20 }, { left: 892, top: 128, above: false }],
    ['above an element near the bottom', { left: 450, top: 760, width: 100, height: 20 }, { left: 450, top: 722, above: true }],
  ])('%s', (_case, anchor, expected) => {
    expect(placeTooltip(anchor, BOX, WINDOW)).toEqual(expected);
  });
});

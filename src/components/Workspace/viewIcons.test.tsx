import { describe, expect, it } from 'vitest';
import { buildIconSprite } from '../../../scripts/icon-sprite.mjs';
import { VIEW_IDS } from './views';
import { ICON_OF_VIEW } from './viewIcons';

describe('view icons', () => {
  it('finds a drawn symbol in the shipped sprite for every view', () => {
    const sprite = buildIconSprite();
    for (const view of VIEW_IDS) {
      const symbol = new RegExp(`<symbol id="${ICON_OF_VIEW[view]}" viewBox="0 0 24 24"[^>]*>(.*?)</symbol>`).exec(sprite);
      expect(symbol?.[1], view).toMatch(/<(path|rect|circle|line|polyline)\b/);
    }
  });
});

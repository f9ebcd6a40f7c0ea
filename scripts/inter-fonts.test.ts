import { describe, expect, it } from 'vitest';
import { interFontFiles } from './inter-fonts.mjs';

const tableTags = (ttf: Buffer) => Array.from({ length: ttf.readUInt16BE(4) }, (_, i) => ttf.toString('latin1', 12 + i * 16, 16 + i * 16));

describe('the Inter files of the build', () => {
  it('turns each web font into a TrueType file with glyph outlines, beside the licence', () => {
    const files = interFontFiles();
    expect([...files.keys()].sort()).toEqual(['fonts/Inter-Bold.ttf', 'fonts/Inter-Bold.woff2', 'fonts/Inter-Regular.ttf', 'fonts/Inter-Regular.woff2', 'fonts/OFL.txt']);
    for (const face of ['Inter-Regular', 'Inter-Bold']) {
      const ttf = files.get(`fonts/${face}.ttf`)!;
      expect(ttf.readUInt32BE(0), face).toBe(0x00010000);
      expect(tableTags(ttf), face).toEqual(expect.arrayContaining(['glyf', 'loca', 'cmap', 'name']));
      expect(files.get(`fonts/${face}.woff2`)!.toString('latin1', 0, 4)).toBe('wOF2');
    }
    expect(files.get('fonts/OFL.txt')!.toString()).toContain('SIL Open Font License');
  });
});

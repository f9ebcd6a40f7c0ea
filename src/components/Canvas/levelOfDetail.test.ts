import { describe, expect, it } from 'vitest';
import { levelOfDetail, lodFlags, type DetailLevel } from './levelOfDetail';
import type { RenderQuality } from './renderQuality';

describe('level of detail', () => {
  it.each<[string, number, DetailLevel | null, RenderQuality, number, DetailLevel]>([
    ['0.36 from near falls to medium (below 0.56)', 0.36, 'near', 'auto', 10, 'medium'],
    ['0.36 from far stays far (it rises only from 0.39)', 0.36, 'far', 'auto', 10, 'far'],
    ['0.39 from far rises to medium', 0.39, 'far', 'auto', 10, 'medium'],
    ['0.58 from near stays near', 0.58, 'near', 'auto', 10, 'near'],
    ['0.55 from near becomes medium', 0.55, 'near', 'auto', 10, 'medium'],
    ['0.31 from near drops straight to far', 0.31, 'near', 'auto', 10, 'far'],
    ['0.62 from medium stays medium (rises only from 0.64)', 0.62, 'medium', 'auto', 10, 'medium'],
    ['0.64 from medium rises to near', 0.64, 'medium', 'auto', 10, 'near'],
    ['0.32 from medium stays medium (falls only below 0.31)', 0.32, 'medium', 'auto', 10, 'medium'],
    ['with 251 visible devices 0.42 is far', 0.42, null, 'auto', 251, 'far'],
    ['with 250 visible devices 0.42 is medium', 0.42, null, 'auto', 250, 'medium'],
    ['performance: 0.9 is medium', 0.9, null, 'performance', 10, 'medium'],
    ['performance: 0.5 is far', 0.5, null, 'performance', 10, 'far'],
    ['performance ignores the device count', 0.96, null, 'performance', 900, 'near'],
    ['full is near at the smallest scale', 0.3, 'far', 'full', 900, 'near'],
  ])('%s', (_name, scale, previous, quality, count, expected) => {
    expect(levelOfDetail(scale, previous, quality, count)).toBe(expected);
  });

  it('drops port numbers first, then dots, captions and codes; while connecting, far reads as medium', () => {
    expect(lodFlags('near', false)).toEqual({ portDots: true, portNumbers: true, portCaptions: true, cableCodes: true });
    expect(lodFlags('medium', false)).toEqual({ portDots: true, portNumbers: false, portCaptions: true, cableCodes: true });
    expect(lodFlags('far', false)).toEqual({ portDots: false, portNumbers: false, portCaptions: false, cableCodes: false });
    expect(lodFlags('far', true)).toEqual(lodFlags('medium', false));
  });
});

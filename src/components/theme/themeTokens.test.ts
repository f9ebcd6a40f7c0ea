// @vitest-environment node
import { readFileSync } from 'node:fs';
import { describe, expect, it } from 'vitest';

const css = readFileSync(new URL('../../App/theme.css', import.meta.url), 'utf8');
const block = (selector: string) => {
  const start = css.indexOf(`${selector} {`);
  const body = css.slice(start, css.indexOf('}', start));
  return new Map([...body.matchAll(/(--[\w-]+):\s*([^;]+);/g)].map(([, name, value]) => [name, value.trim()]));
};
const RAMPS = /^--(slate|blue|amber|red|emerald|sky|orange|violet|purple)-\d+$/;

describe('colour tokens', () => {
  const dark = block(':root');
  const light = new Map([...dark, ...block(":root[data-theme='light']")]);

  it('gives both themes the 36 semantic tokens and the 62 ramp entries', () => {
    for (const theme of [dark, light]) {
      expect([...theme.keys()].filter((k) => RAMPS.test(k))).toHaveLength(62);
      expect([...theme.keys()].filter((k) => k.startsWith('--color-'))).toHaveLength(36);
    }
    expect([...light.keys()].sort()).toEqual([...dark.keys()].sort());
  });

  it('inverts the slate ramp in the light theme', () => {
    const steps = ['100', '200', '300', '400', '500', '600', '700', '800', '900'];
    expect(steps.map((s) => light.get(`--slate-${s}`))).toEqual(steps.reverse().map((s) => dark.get(`--slate-${s}`)));
  });
});

import { describe, expect, it } from 'vitest';
import { seededRandom } from '../../utils/seededRandom';
import { AsciiOutput, fixedText } from './asciiOutput';

const written = (write: (out: AsciiOutput) => void) => {
  const out = new AsciiOutput();
  write(out);
  return out.toString();
};

describe('numbers written with fixed decimals', () => {
  it.each<[number, number, string]>([
    [3.456, 2, '3.46'],
    [-4, 2, '-4.00'],
    [0, 2, '0.00'],
    [-0, 2, '0.00'],
    [-0.004, 2, '0.00'],
    [-0.005, 2, '-0.01'],
    [0.125, 2, '0.13'],
    [1.005, 2, '1.00'],
    [8.345, 2, '8.35'],
    [-8.345, 2, '-8.35'],
    [0.4142135624, 6, '0.414214'],
    [-0.4142135624, 6, '-0.414214'],
    [90, 1, '90.0'],
    [12345678.9, 2, '12345678.90'],
    [1e21, 2, '1e+21'],
    [Number.NaN, 2, '0.00'],
    [Number.POSITIVE_INFINITY, 2, '0.00'],
    [7, 0, '7'],
  ])('%d with %i decimals is %s', (value, decimals, expected) => {
    expect(written((out) => out.fixed(value, decimals))).toBe(expected);
    expect(fixedText(value, decimals)).toBe(expected);
  });

  it('writes what toFixed writes for values of every size, halves and near-halves included', () => {
    const rnd = seededRandom(7);
    const values: number[] = [];
    for (let i = 0; i < 20_000; i += 1) {
      const magnitude = 10 ** Math.floor(rnd() * 20 - 4);
      values.push((rnd() - 0.5) * magnitude);
      // Decimal halves sit on ties in the written value and a hair either side of them in binary.
      values.push(Math.round(rnd() * 1e6) / 1000 + 0.005, Math.round(rnd() * 1e6) / 200);
    }
    for (const decimals of [1, 2, 6]) {
      const out = new AsciiOutput();
      for (const value of values) {
        out.fixed(value, decimals);
        out.text('\n');
      }
      expect(out.toString()).toBe(values.map((value) => `${fixedText(value, decimals)}\n`).join(''));
    }
  });
});

describe('the written text', () => {
  it('keeps its order across blocks, long values included, and can be read twice', () => {
    const long = 'x'.repeat(3 << 20);
    const parts = ['0\r\nLINE\r\n', long, 'y'.repeat(1000), long];
    const out = new AsciiOutput();
    for (const part of parts) out.text(part);
    expect(out.toString()).toBe(parts.join(''));
    out.text('z');
    expect(out.toString()).toBe(`${parts.join('')}z`);
  });

  it('writes "?" for a character that is not ASCII, so every character stays one byte', () => {
    expect(written((out) => out.text('Sala è 📡'))).toBe('Sala ? ??');
  });
});

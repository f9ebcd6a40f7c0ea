// The codes in use kept as a plain list and searched from the start at every question, the way
// numbering first read them. Tests and the benchmark hold the shipped index to these answers.
import { TRICICLO_PREFIX, type UsedCodes } from '../codeIndex';

export class ListedCodes implements UsedCodes {
  private readonly codes: unknown[] = [];

  constructor(codes: Iterable<unknown> = []) {
    for (const code of codes) this.add(code);
  }

  add(code: unknown): void {
    this.codes.push(code);
  }

  has(code: string): boolean {
    return new Set(this.codes).has(code);
  }

  highestNumber(prefix: string): number | null {
    const used: number[] = [];
    for (const code of this.codes) {
      if (typeof code !== 'string') continue;
      let rest: string | null = null;
      if (code.startsWith(`${prefix}-S-`)) rest = code.slice(prefix.length + 3);
      else if (code.startsWith(`${prefix}-`)) rest = code.slice(prefix.length + 1);
      if (rest === null) continue;
      const digits = /^\d+/.exec(rest);
      if (digits) used.push(parseInt(digits[0], 10));
    }
    return used.length > 0 ? Math.max(...used) : null;
  }

  prefixOrder(prefix: string): number {
    const prefixes: string[] = [];
    for (const code of this.codes) {
      const m = typeof code === 'string' ? TRICICLO_PREFIX.exec(code) : null;
      if (m && !prefixes.includes(m[1])) prefixes.push(m[1]);
    }
    const i = prefixes.indexOf(prefix);
    return i < 0 ? prefixes.length : i;
  }

  highestProgressive(before: string, after: string): number {
    let max = 0;
    for (const code of this.codes) {
      if (typeof code !== 'string' || code.length <= before.length + after.length) continue;
      if (!code.startsWith(before) || !code.endsWith(after)) continue;
      const middle = code.slice(before.length, code.length - after.length);
      if (/^\d+$/.test(middle)) max = Math.max(max, parseInt(middle, 10));
    }
    return max;
  }
}
